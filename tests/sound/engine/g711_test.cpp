// G.711 expansion checked against Python's audioop tables and against sox's decoding of A-law and
// mu-law WAVE files that sox encodes.
#include "sound/engine/wave/MeG711.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <vector>

#include "sound/engine/wave/MeCodecStatus.h"
#include "sound/engine/wave/MeImaAdpcm.h"
#include "tests/sound/engine/SoxTools.h"
#include "tests/support/TestSupport.h"

using sample_tools::FindWaveParts;
using sample_tools::RunTool;
using sample_tools::SoxDecode;

namespace {

// audioop's expansion of the 256 codes, as 16-bit little-endian samples.
std::vector<int16_t> AudioopTable(const testing_support::TempDir& dir, const char* function) {
  // The child process writes 512 raw bytes to a file in dir. If it fails, the table comes back
  // empty and the caller's size check of 256 stops the test, so no code is compared against
  // missing data.
  const std::string out = dir.File(std::string(function) + ".raw");
  const std::string script =
      std::string("import audioop,sys;sys.stdout.buffer.write(audioop.") + function + "(bytes(range(256)),2))";
  std::vector<int16_t> table;
  // audioop is deprecated, and -W ignore keeps Python's warning about that quiet.
  if (!RunTool({testing_support::kPython, "-W", "ignore", "-c", script}, out)) return table;
  const std::string bytes = testing_support::ReadFileBytes(out);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    table.push_back(static_cast<int16_t>(sample_tools::Le16(bytes, i)));
  }
  return table;
}

TEST(G711, EveryCodeExpandsAsAudioopDoes) {
  testing_support::TempDir dir;
  const std::vector<int16_t> alaw = AudioopTable(dir, "alaw2lin");
  const std::vector<int16_t> ulaw = AudioopTable(dir, "ulaw2lin");
  ASSERT_EQ(alaw.size(), 256u);
  ASSERT_EQ(ulaw.size(), 256u);
  int alawPeak = 0;
  int ulawPeak = 0;
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(me_alaw_to_linear(static_cast<uint8_t>(code)), alaw[code]) << "A-law " << code;
    EXPECT_EQ(me_ulaw_to_linear(static_cast<uint8_t>(code)), ulaw[code]) << "mu-law " << code;
    alawPeak = std::max(alawPeak, std::abs(static_cast<int>(me_alaw_to_linear(code))));
    ulawPeak = std::max(ulawPeak, std::abs(static_cast<int>(me_ulaw_to_linear(code))));
  }
  // The peaks are written out as numbers, so this check does not depend on audioop.
  EXPECT_EQ(alawPeak, 32256);
  EXPECT_EQ(ulawPeak, 32124);
}

// One G.711 law under its three names: sox's encoding argument, the engine's compression code and
// the format tag expected in the WAVE file.
struct LawCase {
  const char* soxEncoding;
  uint32_t compression;
  int formatTag;
};

class G711SoxTest : public ::testing::TestWithParam<LawCase> {};

TEST_P(G711SoxTest, WaveFileDecodesAsSoxDecodesIt) {
  const LawCase& law = GetParam();
  testing_support::TempDir dir;
  const std::string source = dir.File("source.wav");
  const std::string encoded = dir.File("law.wav");
  // A sine sweep and a square wave cover quiet and near-full-scale codes. 0.05 s at 8000 Hz is 400
  // stereo frames, and -D turns dither off so that repeated runs encode the same samples.
  ASSERT_TRUE(RunTool({"sox", "-V1", "-D", "-n", "-r", "8000", "-c", "2", "-b", "16", source, "synth", "0.05", "sine",
                       "300-3000", "square", "700", "vol", "0.99"}));
  ASSERT_TRUE(RunTool({"sox", "-D", source, "-e", law.soxEncoding, encoded}));
  const std::string file = testing_support::ReadFileBytes(encoded);
  const sample_tools::WaveParts parts = FindWaveParts(file);
  ASSERT_EQ(parts.formatTag, law.formatTag);
  const std::vector<int16_t> reference = SoxDecode(encoded, dir.File("ref.raw"));
  // G.711 spends one byte on a sample, so the count of decoded samples equals the count of data
  // bytes, 800 here.
  ASSERT_EQ(reference.size(), parts.dataSize);

  MeG711State state;
  me_g711_state_init(&state);
  state.channels = parts.channels;
  ASSERT_EQ(me_g711_set_compression(&state, law.compression), 0);
  std::vector<int16_t> out(parts.dataSize);
  // Both counts go in as what is available and come back as what was used. The decoder has to cut
  // the 410 frames offered down to the 400 that the input holds.
  int32_t inBytes = static_cast<int32_t>(parts.dataSize);
  int32_t outFrames = static_cast<int32_t>(parts.dataSize / 2) + 10;  // more room than input
  ASSERT_EQ(me_g711_decode(&state, reinterpret_cast<const uint8_t*>(file.data()) + parts.dataOffset, &inBytes,
                           out.data(), &outFrames),
            0);
  EXPECT_EQ(outFrames, static_cast<int32_t>(parts.dataSize / 2));
  EXPECT_EQ(inBytes, static_cast<int32_t>(parts.dataSize));
  EXPECT_EQ(out, reference);
}

INSTANTIATE_TEST_SUITE_P(Laws, G711SoxTest,
                         ::testing::Values(LawCase{"a-law", ME_FOURCC_ALAW, 6}, LawCase{"u-law", ME_FOURCC_ULAW, 7}));

TEST(G711, CountsFollowInputAndOutputAndSetUp) {
  MeG711State state;
  me_g711_state_init(&state);
  // Seven bytes decode to at most 7 samples, which out has room for even when a case below offers
  // 8 stereo frames. A longer input needs a larger out.
  const uint8_t in[7] = {0xD5, 0x55, 0xFF, 0x7F, 0x00, 0x80, 0x2A};
  int16_t out[8] = {};
  int32_t inBytes = 7;
  int32_t outFrames = 8;
  // Without a compression set the decoder refuses and zeroes both counts, so a caller that
  // advances by them stays where it is.
  EXPECT_EQ(me_g711_decode(&state, in, &inBytes, out, &outFrames), ME_DEC_NOT_READY);
  EXPECT_EQ(inBytes, 0);
  EXPECT_EQ(outFrames, 0);
  // An IMA code is refused here, and the state stays unready: the decode below still fails
  // although channels is now set.
  EXPECT_EQ(me_g711_set_compression(&state, ME_FOURCC_IMAW), ME_DEC_BAD_PARAM);
  state.channels = 2;
  EXPECT_EQ(me_g711_decode(&state, in, &inBytes, out, &outFrames), ME_DEC_NOT_READY);
  ASSERT_EQ(me_g711_set_compression(&state, ME_FOURCC_ULAW), 0);

  // 7 bytes of stereo hold 3 whole frames; output room for 2 frames limits it further.
  struct Case {
    // A lone byte is less than a stereo frame and a negative count is treated as empty; both
    // succeed with 0 frames.
    int32_t in, out, frames;
  } cases[] = {{7, 8, 3}, {7, 2, 2}, {1, 8, 0}, {-5, 8, 0}};
  for (const Case& c : cases) {
    inBytes = c.in;
    outFrames = c.out;
    ASSERT_EQ(me_g711_decode(&state, in, &inBytes, out, &outFrames), 0);
    EXPECT_EQ(outFrames, c.frames);
    // With 7 bytes offered, 6 are reported as used, leaving the odd byte for the caller to offer
    // again.
    EXPECT_EQ(inBytes, c.frames * 2);
  }
  // The cases that produce frames start from in[0], and the empty ones after them must leave
  // out[0] alone.
  EXPECT_EQ(out[0], me_ulaw_to_linear(0xD5));
  EXPECT_EQ(me_g711_input_bytes(&state, 10), 20);
}

}  // namespace
