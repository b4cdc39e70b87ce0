// IMA ADPCM decoding checked against sox: files that sox encodes decode to exactly the samples sox
// decodes from them, the last partial block included.
#include "sound/engine/wave/MeImaAdpcm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/sound/engine/SoxTools.h"
#include "tests/support/TestSupport.h"

using sample_tools::FindWaveParts;
using sample_tools::RunTool;
using sample_tools::SoxDecode;
using sample_tools::WaveParts;

namespace {

struct Encoded {
  std::string file;
  WaveParts parts;
  std::vector<int16_t> reference;  // what sox decodes
};

// A tone with loud square edges (to drive the predictor into saturation), encoded by sox.
Encoded EncodeWithSox(const testing_support::TempDir& dir, int channels, const char* seconds) {
  Encoded e;
  const std::string source = dir.File("source.wav");
  const std::string encoded = dir.File("ima.wav");
  EXPECT_TRUE(RunTool({"sox", "-V1", "-D", "-n", "-r", "22050", "-c", std::to_string(channels), "-b", "16", source,
                       "synth", seconds, "square", "440", "sine", "1250", "vol", "0.98"}));
  EXPECT_TRUE(RunTool({"sox", "-D", source, "-e", "ima-adpcm", encoded}));
  e.file = testing_support::ReadFileBytes(encoded);
  e.parts = FindWaveParts(e.file);
  e.reference = SoxDecode(encoded, dir.File("ref.raw"));
  return e;
}

MeImaState WavState(const WaveParts& parts, int bits) {
  MeImaState state;
  me_ima_state_init(&state);
  state.compression = ME_FOURCC_IMAW;
  state.channels = parts.channels;
  state.blockBytes = parts.blockAlign;
  state.bits = bits;
  EXPECT_EQ(me_ima_state_configure(&state), 0);
  return state;
}

const uint8_t* Data(const Encoded& e) { return reinterpret_cast<const uint8_t*>(e.file.data()) + e.parts.dataOffset; }

class ImaSoxTest : public ::testing::TestWithParam<int> {};

TEST_P(ImaSoxTest, DecodesEveryFrameOfTheFactCountAsSoxDoes) {
  testing_support::TempDir dir;
  const int channels = GetParam();
  const Encoded e = EncodeWithSox(dir, channels, "0.1");
  ASSERT_EQ(e.parts.formatTag, 0x11);
  ASSERT_EQ(e.parts.channels, channels);
  const int32_t frames = e.parts.factFrames;
  ASSERT_EQ(frames, 2205);
  MeImaState state = WavState(e.parts, 16);
  ASSERT_EQ(state.framesPerBlock, e.parts.blockAlign / channels * 2 - 7);
  // The tone does not fill its last block: that block must still give its frames.
  ASSERT_NE(frames % state.framesPerBlock, 0);
  ASSERT_GE(e.reference.size(), static_cast<size_t>(frames) * channels);

  std::vector<int16_t> out(static_cast<size_t>(frames) * channels + 8, 0x5A5A);
  int32_t inBytes = static_cast<int32_t>(e.parts.dataSize);
  int32_t outFrames = frames;
  ASSERT_EQ(me_ima_decode(&state, Data(e), &inBytes, out.data(), &outFrames), 0);
  EXPECT_EQ(outFrames, frames);
  EXPECT_EQ(inBytes, static_cast<int32_t>(e.parts.dataSize));
  for (int32_t i = 0; i < frames * channels; ++i) {
    ASSERT_EQ(out[i], e.reference[i]) << "sample " << i;
  }
  EXPECT_EQ(out[frames * channels], 0x5A5A) << "wrote past the frames asked for";

  // 8-bit output is the top byte made unsigned.
  MeImaState narrow = WavState(e.parts, 8);
  std::vector<uint8_t> bytes(static_cast<size_t>(frames) * channels);
  inBytes = static_cast<int32_t>(e.parts.dataSize);
  outFrames = frames;
  ASSERT_EQ(me_ima_decode(&narrow, Data(e), &inBytes, bytes.data(), &outFrames), 0);
  ASSERT_EQ(outFrames, frames);
  for (int32_t i = 0; i < frames * channels; ++i) {
    ASSERT_EQ(bytes[i], static_cast<uint8_t>((e.reference[i] >> 8) + 128)) << "sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(MonoAndStereo, ImaSoxTest, ::testing::Values(1, 2));

TEST(ImaAdpcm, DecodesBlockByBlockAsInOneCall) {
  testing_support::TempDir dir;
  const Encoded e = EncodeWithSox(dir, 2, "0.1");
  MeImaState state = WavState(e.parts, 16);
  const int32_t block = e.parts.blockAlign;
  std::vector<int16_t> out(static_cast<size_t>(e.parts.factFrames) * 2);
  int32_t done = 0;
  int32_t offset = 0;
  // Fed in pieces of a block and a half: only whole blocks go until the end of the data.
  while (done < e.parts.factFrames) {
    const int32_t left = static_cast<int32_t>(e.parts.dataSize) - offset;
    int32_t inBytes = left < block * 3 / 2 ? left : block * 3 / 2;
    int32_t outFrames = e.parts.factFrames - done;
    ASSERT_EQ(me_ima_decode(&state, Data(e) + offset, &inBytes, out.data() + done * 2, &outFrames), 0);
    ASSERT_GT(outFrames, 0);
    if (done + outFrames < e.parts.factFrames) {
      ASSERT_EQ(inBytes % block, 0);
    }
    offset += inBytes;
    done += outFrames;
  }
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], e.reference[i]) << "sample " << i;
}

TEST(ImaAdpcm, ShortFinalBlockIsDecodedWhenItHoldsTheFramesAsked) {
  testing_support::TempDir dir;
  const Encoded e = EncodeWithSox(dir, 2, "0.1");
  MeImaState state = WavState(e.parts, 16);
  const int32_t fpb = state.framesPerBlock;
  const int32_t fullBlocks = e.parts.factFrames / fpb;
  const int32_t tail = e.parts.factFrames - fullBlocks * fpb;  // frames in the last block
  // Stereo: frame k >= 1 of a block needs the byte 8 + ((k-1)/8*2 + 1)*4 + (k-1)%8/2.
  const int32_t k = tail - 1;
  const int32_t needed = 8 + (((k - 1) / 8) * 2 + 1) * 4 + ((k - 1) % 8) / 2 + 1;
  struct Case {
    int32_t tailBytes;
    int32_t frames;
  } cases[] = {{needed, e.parts.factFrames}, {needed - 1, fullBlocks * fpb}};
  for (const Case& c : cases) {
    std::vector<int16_t> out(static_cast<size_t>(e.parts.factFrames) * 2);
    int32_t inBytes = fullBlocks * e.parts.blockAlign + c.tailBytes;
    const std::vector<uint8_t> copy(Data(e), Data(e) + inBytes);  // nothing past the short block
    int32_t outFrames = e.parts.factFrames;
    ASSERT_EQ(me_ima_decode(&state, copy.data(), &inBytes, out.data(), &outFrames), 0);
    EXPECT_EQ(outFrames, c.frames) << "tail bytes " << c.tailBytes;
    for (int32_t i = 0; i < outFrames * 2; ++i) ASSERT_EQ(out[i], e.reference[i]);
  }
}

TEST(ImaAdpcm, StepIndexAbove88EndsTheDecodeAtThatBlock) {
  testing_support::TempDir dir;
  const Encoded e = EncodeWithSox(dir, 1, "0.1");
  std::string data = e.file.substr(e.parts.dataOffset, e.parts.dataSize);
  data[2 * e.parts.blockAlign + 2] = 89;  // third block's step index
  MeImaState state = WavState(e.parts, 16);
  std::vector<int16_t> out(static_cast<size_t>(e.parts.factFrames));
  int32_t inBytes = static_cast<int32_t>(data.size());
  int32_t outFrames = e.parts.factFrames;
  ASSERT_EQ(me_ima_decode(&state, reinterpret_cast<const uint8_t*>(data.data()), &inBytes, out.data(), &outFrames), 0);
  EXPECT_EQ(outFrames, 2 * state.framesPerBlock);
  EXPECT_EQ(inBytes, 2 * e.parts.blockAlign);
}

TEST(ImaAdpcm, SetUpErrors) {
  MeImaState state;
  me_ima_state_init(&state);
  uint8_t in[68] = {};
  int16_t out[128];
  int32_t inBytes = sizeof in;
  int32_t outFrames = 64;
  EXPECT_EQ(me_ima_decode(&state, in, &inBytes, out, &outFrames), ME_DEC_NOT_READY);  // no bits
  EXPECT_EQ(inBytes, 0);
  EXPECT_EQ(outFrames, 0);

  state.compression = 0x6E6F6E65;  // 'none'
  EXPECT_EQ(me_ima_state_configure(&state), ME_DEC_BAD_PARAM);
  state.bits = 16;
  inBytes = sizeof in;
  outFrames = 64;
  EXPECT_EQ(me_ima_decode(&state, in, &inBytes, out, &outFrames), ME_DEC_UNKNOWN_COMPRESSION);

  // A block the loader's 4096-byte buffer cannot hold whole is refused.
  state.compression = ME_FOURCC_IMAW;
  state.blockBytes = 4097;
  EXPECT_EQ(me_ima_state_configure(&state), ME_DEC_BAD_PARAM);
  state.blockBytes = 4096;
  EXPECT_EQ(me_ima_state_configure(&state), 0);
  EXPECT_EQ(state.framesPerBlock, 4096 * 2 - 7);
  // A block too small for its channel headers gives no frames (not set up).
  state.channels = 2;
  state.blockBytes = 7;
  EXPECT_EQ(me_ima_state_configure(&state), 0);
  EXPECT_EQ(state.framesPerBlock, 0);

  // Three or more channels are not decoded.
  state.channels = 3;
  state.blockBytes = 36;
  ASSERT_EQ(me_ima_state_configure(&state), 0);
  inBytes = sizeof in;
  outFrames = 1;
  EXPECT_EQ(me_ima_decode(&state, in, &inBytes, out, &outFrames), ME_DEC_UNKNOWN_COMPRESSION);
}

TEST(ImaAdpcm, InputBytesCoverWholeBlocks) {
  MeImaState state;
  me_ima_state_init(&state);
  state.channels = 2;
  EXPECT_EQ(me_ima_input_bytes(&state, 64), 68);
  EXPECT_EQ(me_ima_input_bytes(&state, 65), 136);
  state.compression = ME_FOURCC_IMAW;
  state.blockBytes = 512;
  ASSERT_EQ(me_ima_state_configure(&state), 0);
  EXPECT_EQ(me_ima_input_bytes(&state, 505), 512);
  EXPECT_EQ(me_ima_input_bytes(&state, 506), 1024);
  EXPECT_EQ(me_ima_input_bytes(&state, 0x7FFFFFFF), 0x7FFFFFFF);
}

// An "ima4" packet decodes its 64 codes like the codes of an "imaW" block whose header holds the
// predictor carried over; the packet's own stored predictor plays no part.
TEST(ImaAdpcm, Ima4PacketsCarryThePredictorAcrossPackets) {
  std::vector<uint8_t> codes(2 * 2 * 32);  // two packets per channel, stereo
  uint32_t seed = 12345;
  for (uint8_t& b : codes) {
    seed = seed * 1103515245 + 12345;
    b = static_cast<uint8_t>(seed >> 16);
  }
  const int indexes[2][2] = {{20, 60}, {0x80 | 40, 100}};  // [packet][channel]; >88 is clamped
  std::vector<uint8_t> stream;
  for (int p = 0; p < 2; ++p) {
    for (int c = 0; c < 2; ++c) {
      stream.push_back(0x7F);  // stored predictor bits: ignored
      stream.push_back(static_cast<uint8_t>(indexes[p][c]));
      const uint8_t* data = &codes[(p * 2 + c) * 32];
      stream.insert(stream.end(), data, data + 32);
    }
  }
  MeImaState state;
  me_ima_state_init(&state);
  state.channels = 2;
  state.bits = 16;
  ASSERT_EQ(me_ima_state_configure(&state), 0);
  int16_t out[128 * 2];
  int32_t inBytes = static_cast<int32_t>(stream.size());
  int32_t outFrames = 128;
  ASSERT_EQ(me_ima_decode(&state, stream.data(), &inBytes, out, &outFrames), 0);
  ASSERT_EQ(outFrames, 128);
  ASSERT_EQ(inBytes, 136);

  for (int c = 0; c < 2; ++c) {
    int16_t predictor = 0;
    for (int p = 0; p < 2; ++p) {
      // The same codes as a mono "imaW" block: header, then frames 1..64.
      const int index = (indexes[p][c] & 0x7F) > 88 ? 88 : (indexes[p][c] & 0x7F);
      std::vector<uint8_t> block = {static_cast<uint8_t>(predictor & 0xFF),
                                    static_cast<uint8_t>((predictor >> 8) & 0xFF), static_cast<uint8_t>(index), 0};
      const uint8_t* data = &codes[(p * 2 + c) * 32];
      block.insert(block.end(), data, data + 32);
      MeImaState mono;
      me_ima_state_init(&mono);
      mono.compression = ME_FOURCC_IMAW;
      mono.blockBytes = 36;
      mono.bits = 16;
      ASSERT_EQ(me_ima_state_configure(&mono), 0);
      ASSERT_EQ(mono.framesPerBlock, 65);
      int16_t expect[65];
      int32_t bytes = 36;
      int32_t frames = 65;
      ASSERT_EQ(me_ima_decode(&mono, block.data(), &bytes, expect, &frames), 0);
      ASSERT_EQ(frames, 65);
      for (int k = 0; k < 64; ++k) {
        ASSERT_EQ(out[(p * 64 + k) * 2 + c], expect[k + 1]) << "channel " << c << " packet " << p;
      }
      predictor = expect[64];
    }
  }

  // A reset starts the predictors from 0 again.
  me_ima_state_reset(&state);
  int16_t again[128 * 2];
  inBytes = static_cast<int32_t>(stream.size());
  outFrames = 128;
  ASSERT_EQ(me_ima_decode(&state, stream.data(), &inBytes, again, &outFrames), 0);
  EXPECT_EQ(std::memcmp(out, again, sizeof out), 0);
}

}  // namespace
