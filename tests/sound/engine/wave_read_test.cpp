// The wave reader: sox-made files (outermost id rewritten to "aiff") read and decode to exactly
// what sox decodes; hand-built files cover the chunk rules; corrupt variants fail cleanly.
#include "sound/engine/wave/MeWaveReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/util/MeFixed.h"
#include "sound/engine/wave/MeG711.h"
#include "sound/engine/wave/MeImaAdpcm.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveParser.h"
#include "tests/sound/engine/EngineHolders.h"
#include "tests/sound/engine/SoxTools.h"
#include "tests/sound/engine/WaveBuilder.h"
#include "tests/support/TestSupport.h"

namespace wb = wave_builder;
using sample_tools::RunTool;

namespace {

// Reads waves from memory into one description, format_, with a registry that holds just the two
// decoder components. The description is reused from read to read without a reset in between, so
// the reader itself has to clear what the previous file left.
class WaveReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    registry_ = me_registry_new(nullptr, &status);
    ASSERT_NE(registry_, nullptr);
    ASSERT_EQ(me_register_ima_decoder(nullptr, registry_, nullptr), ME_OK);
    ASSERT_EQ(me_register_g711_decoder(nullptr, registry_, nullptr), ME_OK);
    me_wave_format_init(&format_);
  }
  // The description goes first, as it may still hold a decoder that was created through the
  // registry.
  void TearDown() override {
    me_wave_format_reset(&format_);
    me_registry_free(registry_);
  }

  // The bytes are copied into the fixture because the stream works on that memory and Decode goes
  // back to it after the read. With withRegistry false the reader gets no registry and can find no
  // decoder.
  int Read(const std::string& bytes, int headersOnly = 0, bool withRegistry = true) {
    bytes_ = bytes;
    int status = -1;
    MeStream* s =
        me_stream_open_memory(bytes_.data(), static_cast<int32_t>(bytes_.size()), ME_LITTLE_ENDIAN, 0, &status);
    EXPECT_NE(s, nullptr);
    // The reference keeps the stream alive during the read, and the release below gives it up. The
    // sample data is later taken from bytes_, not from the stream.
    me_stream_addref(s);
    status = me_wave_read(withRegistry ? registry_ : nullptr, s, &format_, headersOnly);
    me_stream_release(s);
    return status;
  }

  // The sample as 16-bit values (8-bit PCM widened the way sox widens it).
  std::vector<int16_t> Decode() {
    std::vector<int16_t> out;
    const int channels = format_.format.channels;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes_.data()) + format_.dataOffset;
    // Valid only after a successful read: the default frame count of -1 would turn into a huge
    // size here.
    const size_t samples = static_cast<size_t>(format_.frameCount) * channels;
    if (format_.compression == ME_FOURCC_NONE) {
      for (size_t i = 0; i < samples; ++i) {
        // Unsigned 8-bit samples have their zero at 128, so 0 becomes -32768 and 255 becomes
        // 32512. The 16-bit samples are put together from little-endian bytes.
        out.push_back(format_.format.bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                               : static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8));
      }
      return out;
    }
    out.assign(samples, 0);
    // Both counts are passed in as limits and come back as the amounts used and produced, so the
    // decoder gets copies and the description stays unchanged.
    int32_t inBytes = format_.dataLength;
    int32_t frames = format_.frameCount;
    EXPECT_EQ(me_decoder_decode(format_.decoder, data, &inBytes, out.data(), &frames), ME_OK);
    EXPECT_EQ(frames, format_.frameCount);
    // Trims the output to what was really decoded, so a short decode shows up as a smaller size.
    out.resize(static_cast<size_t>(frames) * channels);
    return out;
  }

  MeRegistry* registry_ = nullptr;
  MeWaveFormat format_;
  std::string bytes_;
};

// One sox encoding and the description expected for it. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct SoxCase {
  const char* name;
  std::vector<std::string> encoding;
  int channels;
  uint32_t compression;
  // The width after decoding, not the one in the file: A-law stores 8 bits per sample and still
  // expects 16.
  int bits;
};

class WaveSoxTest : public WaveReadTest, public ::testing::WithParamInterface<SoxCase> {};

TEST_P(WaveSoxTest, ReadsAndDecodesAsSoxDoes) {
  const SoxCase& c = GetParam();
  testing_support::TempDir dir;
  const std::string source = dir.File("source.wav");
  const std::string encoded = dir.File("encoded.wav");
  // A tenth of a second at 22050 Hz gives 2205 frames. The -D option turns dithering off; its
  // random noise would make the samples differ from run to run.
  ASSERT_TRUE(RunTool({"sox", "-V1", "-D", "-n", "-r", "22050", "-c", std::to_string(c.channels), "-b", "16", source,
                       "synth", "0.1", "square", "440", "sine", "1250", "vol", "0.98"}));
  // In sox, format options apply to the file that follows them, so the encoding goes between the
  // source and the output name.
  std::vector<std::string> encode = {"sox", "-V1", "-D", source};
  encode.insert(encode.end(), c.encoding.begin(), c.encoding.end());
  encode.push_back(encoded);
  ASSERT_TRUE(RunTool(encode));
  const std::vector<int16_t> reference = sample_tools::SoxDecode(encoded, dir.File("ref.raw"));
  std::string file = testing_support::ReadFileBytes(encoded);
  ASSERT_EQ(file.substr(0, 4), "RIFF");
  EXPECT_EQ(Read(file), ME_E_UNKNOWN_TYPE) << "the reader knows only the engine's outermost id";
  // The new id has the same length, so every size and offset in the file stays valid.
  file.replace(0, 4, "aiff");

  ASSERT_EQ(Read(file), ME_OK);
  EXPECT_EQ(format_.compression, c.compression);
  EXPECT_EQ(format_.format.channels, c.channels);
  EXPECT_EQ(format_.format.bits, c.bits);
  EXPECT_EQ(format_.format.encoding, c.bits == 8 ? ME_ENCODING_UNSIGNED : ME_ENCODING_SIGNED);
  EXPECT_EQ(format_.format.rate, 22050u << 16);
  EXPECT_EQ(format_.frameCount, 2205) << "every frame of the tone, the last partial block included";
  // A decoder is present exactly when the data is compressed; plain PCM leaves it null.
  EXPECT_EQ(format_.decoder != nullptr, c.compression != ME_FOURCC_NONE);
  const std::vector<int16_t> decoded = Decode();
  // The reference may be longer, because a block format pads its last block and sox can decode the
  // padding. The comparison covers the 2205 real frames.
  ASSERT_LE(decoded.size(), reference.size());
  ASSERT_EQ(decoded.size(), 2205u * c.channels);
  for (size_t i = 0; i < decoded.size(); ++i) ASSERT_EQ(decoded[i], reference[i]) << "sample " << i;

  // Headers only gives the same description.
  const int32_t frames = format_.frameCount;
  // The second read goes into the description that is already filled, so it also covers replacing
  // the decoder of the first.
  ASSERT_EQ(Read(file, 1), ME_OK);
  EXPECT_EQ(format_.frameCount, frames);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WaveSoxTest,
    ::testing::Values(SoxCase{"ImaStereo", {"-e", "ima-adpcm"}, 2, ME_FOURCC_IMAW, 16},
                      SoxCase{"ImaMono", {"-e", "ima-adpcm"}, 1, ME_FOURCC_IMAW, 16},
                      SoxCase{"AlawStereo", {"-e", "a-law"}, 2, ME_FOURCC_ALAW, 16},
                      SoxCase{"UlawMono", {"-e", "u-law"}, 1, ME_FOURCC_ULAW, 16},
                      SoxCase{"Pcm16Stereo", {"-e", "signed-integer", "-b", "16"}, 2, ME_FOURCC_NONE, 16},
                      SoxCase{"Pcm8Mono", {"-e", "unsigned-integer", "-b", "8"}, 1, ME_FOURCC_NONE, 8}),
    [](const ::testing::TestParamInfo<SoxCase>& info) { return std::string(info.param.name); });

// The PCM sub-format's GUID, and another of its family (IEEE float).
std::string Guid(uint32_t first) {
  // The tail contains zero bytes, so its length of 8 is given explicitly; without it the string
  // would end at the first zero.
  return wb::Le32(first) + wb::Le16(0) + wb::Le16(0x10) + std::string("\x80\x00\x00\xAA\x00\x38\x9B\x71", 8);
}
// Builds a stereo 16-bit format chunk with the extension. The size written is the caller's, while
// the extra block itself is 2 + 4 + 16 = 22 bytes, so passing 20 makes a chunk that contradicts
// itself.
std::string Extensible(int extraSize, const std::string& guid) {
  std::string extra = wb::Le16(16) + wb::Le32(3) + guid;
  std::string b = wb::Le16(0xFFFE) + wb::Le16(2) + wb::Le32(8000) + wb::Le32(32000) + wb::Le16(4) + wb::Le16(16) +
                  wb::Le16(extraSize) + extra;
  return wb::Chunk("fmt ", b);
}

// A file, the status its read must give, and a look at the description that ChunkRules runs only
// when that status is ME_OK.
struct ChunkCase {
  const char* name;
  std::string file;
  int status;
  std::function<void(const MeWaveFormat&)> check;
};

// The flags also carry bits such as ME_LOOP_RELEASE, so the kind is masked out before it is
// compared.
uint8_t LoopKind(const MeWaveFormat& f) { return f.flags & ME_LOOP_KIND_MASK; }

std::vector<ChunkCase> ChunkCases() {
  using namespace wave_builder;
  // This chunk takes 24 bytes, 8 of header and 16 of format record; the offsets and cut lengths in
  // the cases count on that.
  const std::string pcm = Pcm16Mono();
  const std::string data100 = Data(200);  // 100 frames
  auto none = [](const MeWaveFormat&) {};
  // The IMA cases rest on block arithmetic: a mono block of 36 bytes has 4 bytes of header, which
  // give one frame, and 32 bytes of two samples each, so 65 frames, and 72 bytes cap the oversized
  // count at 130. A stereo block of 512 bytes gives (512 - 8) * 2 / 2 + 1 = 505 frames.
  return {
      {"PlainPcmHeader", WaveFile(pcm + data100), ME_OK,
       [](const MeWaveFormat& f) {
         EXPECT_EQ(f.frameCount, 100);
         // The offset counts from the start of the file: 12 bytes of outer header, 24 of format
         // chunk and 8 of data header, so 44.
         EXPECT_EQ(f.dataOffset, 12 + 24 + 8);
         EXPECT_EQ(f.dataLength, 200);
         EXPECT_EQ(LoopKind(f), ME_LOOP_NONE);
         EXPECT_EQ(f.unityNote, 60);
         EXPECT_EQ(f.gain, 0x10000u);
       }},
      {"WavePoolEntry", Group("LIST", "wave", pcm + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.frameCount, 100); }},
      {"OtherForm", Group("aiff", "AVI ", pcm + data100), ME_E_UNKNOWN_TYPE, none},
      {"NotAGroup", Chunk("data", std::string(20, 'x')), ME_E_UNKNOWN_TYPE, none},
      {"TwelveBitPcmReadAsSixteen", WaveFile(Fmt(1, 1, 8000, 2, 12) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         // A depth of 12 bits is widened to its two-byte container, so 200 bytes still make 100
         // frames.
         EXPECT_EQ(f.format.bits, 16);
         EXPECT_EQ(f.format.encoding, ME_ENCODING_SIGNED);
         EXPECT_EQ(f.frameCount, 100);
       }},
      {"ZeroBits", WaveFile(Fmt(1, 1, 8000, 2, 0) + data100), ME_E_MALFORMED, none},
      {"BitsBeyondThirtyTwo", WaveFile(Fmt(1, 1, 8000, 2, 250) + data100), ME_E_MALFORMED, none},
      {"MpegLayer3", WaveFile(Fmt(0x55, 1, 8000, 1, 0, std::string(12, '\1')) + Fact(10) + data100),
       ME_E_UNSUPPORTED_COMPRESSION, none},
      {"MpegWithoutItsExtraBlock", WaveFile(Fmt(0x55, 1, 8000, 1, 0, std::string(10, '\1')) + Fact(10) + data100),
       ME_E_MALFORMED, none},
      {"UnknownFormatTag", WaveFile(Fmt(0x31, 1, 8000, 65, 0) + Fact(10) + data100), ME_E_UNSUPPORTED_COMPRESSION,
       none},
      {"AlawWithoutFact", WaveFile(Fmt(6, 1, 8000, 1, 8) + data100), ME_E_MALFORMED, none},
      {"AlawFramesPerChannel", WaveFile(Fmt(6, 2, 8000, 2, 8) + Fact(100) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         // The fact chunk counts frames per channel: 200 bytes of one-byte stereo samples are 100
         // frames, not 200.
         EXPECT_EQ(f.frameCount, 100);
         EXPECT_NE(f.decoder, nullptr);
       }},
      {"NoFmt", WaveFile(data100), ME_E_MALFORMED, none},
      {"NoData", WaveFile(pcm), ME_E_MALFORMED, none},
      {"FmtShorterThanItsRecord", WaveFile(Chunk("fmt ", std::string(14, '\1')) + data100), ME_E_MALFORMED, none},
      {"RateZero", WaveFile(Fmt(1, 1, 0, 2, 16) + data100), ME_E_MALFORMED, none},
      {"Rate65535", WaveFile(Fmt(1, 1, 65535, 2, 16) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.format.rate, 65535u << 16); }},
      {"Rate65536DoesNotFitSixteenSixteen", WaveFile(Fmt(1, 1, 65536, 2, 16) + data100), ME_E_MALFORMED, none},
      {"RateHuge", WaveFile(Fmt(1, 1, 0xFFFFFFFF, 2, 16) + data100), ME_E_MALFORMED, none},
      {"NoChannels", WaveFile(Fmt(1, 0, 8000, 2, 16) + data100), ME_E_MALFORMED, none},
      {"TooManyChannels", WaveFile(Fmt(1, 256, 8000, 2, 16) + data100), ME_E_MALFORMED, none},
      {"ExtensiblePcm", WaveFile(Extensible(22, Guid(1)) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         EXPECT_EQ(f.compression, ME_FOURCC_NONE);
         EXPECT_EQ(f.format.channels, 2);
         // Two channels of 16 bits take four bytes per frame, so 200 bytes give 50 frames.
         EXPECT_EQ(f.frameCount, 50);
       }},
      {"ExtensibleFloat", WaveFile(Extensible(22, Guid(3)) + data100), ME_E_UNSUPPORTED_SUBFORMAT, none},
      {"ExtensibleForeignGuid", WaveFile(Extensible(22, std::string(16, '\x42'))), ME_E_MALFORMED, none},
      {"ExtensibleBadExtraSize", WaveFile(Extensible(20, Guid(1)) + data100), ME_E_UNSUPPORTED_DATA, none},
      {"ImaBlockBeyondTheLoaderBuffer", WaveFile(Fmt(0x11, 1, 8000, 4097, 4) + Fact(100) + data100), ME_E_MALFORMED,
       none},
      {"ImaFactBeyondTheData", WaveFile(Fmt(0x11, 1, 8000, 36, 4) + Fact(0xFFFFFFF0) + Data(72)), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.frameCount, 2 * 65); }},
      {"ImaStereoFramesPerBlock", WaveFile(Fmt(0x11, 2, 8000, 512, 4) + Fact(505) + Data(512)), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.frameCount, 505); }},
      {"DataPastItsParentIsCut", WaveFile(pcm + Data(40, 0x7FFFFFF0)), ME_OK,
       [](const MeWaveFormat& f) {
         // The header claims almost 2 GB, but 40 bytes follow; length and frame count come from
         // the bytes present.
         EXPECT_EQ(f.dataLength, 40);
         EXPECT_EQ(f.frameCount, 20);
       }},
      {"DataPastTheWavePoolEntryIsCut",
       Group("LIST", "wave", pcm + Chunk("data", std::string(40, 'd')), 4 + 24 + 8 + 20) + std::string(400, 'x'), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.dataLength, 20); }},
      {"DataPastAShortStreamIsCut", WaveFile(pcm + Data(100)).substr(0, 12 + 24 + 8 + 30), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.dataLength, 30); }},
      {"WsmpGainAndTuning", WaveFile(pcm + Wsmp(72, -20, -3932160, {}) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         EXPECT_EQ(f.unityNote, 72);
         EXPECT_EQ(f.fineTune, -20);
         // The file's gain is in tenths of a decibel, 16.16: -3932160 is -60, or -6 dB, and
         // dividing by 200 gives the exponent -0.3, about half amplitude. The next two cases lie
         // one unit outside the limits: above 240 the gain is held at 8.0, and below -960 it is 0.
         EXPECT_EQ(f.gain, me_fx_pow10(-3932160 / 200));
       }},
      {"WsmpGainCeiling", WaveFile(pcm + Wsmp(60, 0, 0xF00001, {}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.gain, 0x80000u); }},
      {"WsmpGainFloor", WaveFile(pcm + Wsmp(60, 0, -0x3C00001, {}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.gain, 0u); }},
      {"WsmpReleaseLoop", WaveFile(pcm + Wsmp(60, 0, 0, {{1, 10, 20}}) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         EXPECT_EQ(LoopKind(f), ME_LOOP_FORWARD);
         // Loop type 1 is still a forward loop, with the release flag set beside the kind; type 0
         // leaves the flag clear.
         EXPECT_TRUE(f.flags & ME_LOOP_RELEASE);
         EXPECT_EQ(f.loopStart, 10);
         // A wsmp loop gives start and length, while loopEnd is the last frame inside the loop: 10
         // + 20 - 1 = 29.
         EXPECT_EQ(f.loopEnd, 29);
       }},
      {"WsmpLoopAfterALongerHeader", WaveFile(pcm + Wsmp(60, 0, 0, {{0, 10, 20}}, 24) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         EXPECT_EQ(LoopKind(f), ME_LOOP_FORWARD);
         EXPECT_FALSE(f.flags & ME_LOOP_RELEASE);
         // The loop record follows the header size stated in the chunk. Reading it at the place
         // for the usual header would not find 10 here.
         EXPECT_EQ(f.loopStart, 10);
       }},
      {"WsmpLoopOfLengthZero", WaveFile(pcm + Wsmp(60, 0, 0, {{0, 10, 0}}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_NONE); }},
      {"WsmpTwoLoops", WaveFile(pcm + Wsmp(60, 0, 0, {{0, 1, 5}, {0, 10, 5}}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_NONE); }},
      {"WsmpLoopStartPastTheLastFrame", WaveFile(pcm + Wsmp(60, 0, 0, {{0, 100, 5}}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_NONE); }},
      {"WsmpLoopEndPastTheLastFrame", WaveFile(pcm + Wsmp(60, 0, 0, {{0, 90, 11}}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_NONE); }},
      {"WsmpLoopToTheLastFrame", WaveFile(pcm + Wsmp(60, 0, 0, {{0, 90, 10}}) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         EXPECT_EQ(LoopKind(f), ME_LOOP_FORWARD);
         // Start 90 and length 10 end on frame 99, the last of 100, and the loop is kept. One
         // frame more, in the case before, drops the loop but still reads the wave.
         EXPECT_EQ(f.loopEnd, 99);
       }},
      {"WsmpLoopRecordMissing", WaveFile(pcm + Wsmp(60, 0, 0, {}).replace(24, 4, Le32(1)) + data100), ME_E_MALFORMED,
       none},
      {"SmplAlternatingLoop", WaveFile(pcm + Smpl(64, {1, 5, 50, 3}) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         EXPECT_EQ(f.unityNote, 64);
         EXPECT_EQ(LoopKind(f), ME_LOOP_ALTERNATING);
         EXPECT_EQ(f.loopStart, 5);
         // A smpl loop already states its last frame, so 50 is taken as it stands, with no length
         // to convert.
         EXPECT_EQ(f.loopEnd, 50);
         EXPECT_EQ(f.loopPlayCount, 3);
       }},
      {"SmplBackwardLoop", WaveFile(pcm + Smpl(60, {2, 5, 50, 0}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_BACKWARD); }},
      {"SmplUnknownLoopType", WaveFile(pcm + Smpl(60, {9, 5, 50, 0}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_NONE); }},
      {"SmplLoopStartAtItsEnd", WaveFile(pcm + Smpl(60, {0, 50, 50, 0}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_NONE); }},
      {"SmplLoopStartNegative", WaveFile(pcm + Smpl(60, {0, 0xFFFFFFFB, 50, 0}) + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(LoopKind(f), ME_LOOP_NONE); }},
      {"Inst", WaveFile(pcm + Chunk("inst", std::string("\x3C\xF6\x06\x00\x7F\x01\x7F", 7)) + data100), ME_OK,
       [](const MeWaveFormat& f) {
         // The fine tune is a signed byte, so 0xF6 reads as -10. The gain byte is in whole
         // decibels, which is why 6 is divided by 20 and not by 200.
         EXPECT_EQ(f.fineTune, -10);
         EXPECT_EQ(f.gain, me_fx_pow10(6 * 65536 / 20));
       }},
      {"CuesAndLabels",
       WaveFile(pcm + data100 + Cue(2, {{7, 10}, {9, 20}}) +
                Group("LIST", "adtl",
                      Label("labl", 7,
                            std::string("a\tb\x7F"
                                        "c\xE9"
                                        "d\0\0\0",
                                        9)) +
                          Label("note", 7, "!") + Label("labl", 5, "lost") +
                          Label("labl", 9, std::string("end\0junk", 8)) + Chunk("labl", "\x09"))),
       ME_OK,
       [](const MeWaveFormat& f) {
         ASSERT_EQ(f.cueCount, 2);
         EXPECT_EQ(f.cues[0].id, 7u);
         EXPECT_EQ(f.cues[0].sampleOffset, 10u);
         ASSERT_NE(f.cues[0].label, nullptr);
         // Text stops at the first zero byte, and the tab, 0x7F and 0xE9 turn into dots. The note
         // for the same cue is added to the label, which supplies the "!". The label for id 5
         // matches no cue and is dropped, and the one-byte labl chunk, too short for an id, is
         // passed over.
         EXPECT_STREQ(f.cues[0].label, "a.b.c.d!");
         EXPECT_STREQ(f.cues[1].label, "end");
       }},
      {"CueCountBeyondTheChunk", WaveFile(pcm + data100 + Cue(1000000, {{1, 2}, {3, 4}})), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.cueCount, 2); }},
      // Sizes far beyond the stream (inside an outer chunk that claims as much): counts and texts
      // follow the bytes present.
      {"CueSizeBeyondTheStream",
       Group("aiff", "WAVE",
             pcm + data100 + "cue " + Le32(0x7FFF0000) + Le32(0x7FFFFFFF) + Cue(0, {{1, 2}, {3, 4}}).substr(12),
             0x7FFFFFF0),
       ME_OK, [](const MeWaveFormat& f) { EXPECT_EQ(f.cueCount, 2); }},
      {"LabelSizeBeyondTheStream",
       Group("aiff", "WAVE",
             pcm + data100 + Cue(1, {{1, 2}}) + "LIST" + Le32(0x7FFF0000) + "adtl" + "labl" + Le32(0x7FFE0000) +
                 Le32(1) + "tail",
             0x7FFFFFF0),
       ME_OK,
       [](const MeWaveFormat& f) {
         // The label claims almost 2 GB, but four characters follow its id, and these make the
         // whole text.
         ASSERT_EQ(f.cueCount, 1);
         EXPECT_STREQ(f.cues[0].label, "tail");
       }},
      {"UnknownChunksSkipped", WaveFile(Chunk("junk", "odd") + pcm + Chunk("LIST", "INFOxxxx") + data100), ME_OK,
       [](const MeWaveFormat& f) { EXPECT_EQ(f.frameCount, 100); }},
      {"ChunkPastItsParentOtherThanData", WaveFile(pcm + data100 + Chunk("smpl", std::string(40, '\0'), 5000)),
       ME_E_MALFORMED, none},
  };
}

TEST_F(WaveReadTest, ChunkRules) {
  // The cases share one description, so a success followed by a failure also shows that nothing of
  // the earlier file remains.
  for (const ChunkCase& c : ChunkCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.file), c.status);
    if (c.status == ME_OK) {
      c.check(format_);
    } else {
      // A failed read leaves the description at its defaults.
      EXPECT_EQ(format_.frameCount, -1);
      // The default is -1 and not 0, so a failed read can be told from a wave with no data.
      EXPECT_EQ(format_.dataLength, -1);
      EXPECT_EQ(format_.compression, ME_FOURCC_UNSET);
      EXPECT_EQ(format_.cues, nullptr);
      EXPECT_EQ(format_.decoder, nullptr);
    }
  }
}

TEST_F(WaveReadTest, HeadersOnlyStopsAfterTheData) {
  // The smpl chunk comes after the data, where a headers-only read does not get to: that read
  // keeps the default note 60 and no loop, and the full read finds 70 and a forward loop.
  const std::string file = wb::WaveFile(wb::Pcm16Mono() + wb::Data(200) + wb::Smpl(70, {0, 5, 50, 0}));
  ASSERT_EQ(Read(file, 1), ME_OK);
  EXPECT_EQ(format_.unityNote, 60);
  EXPECT_EQ(LoopKind(format_), ME_LOOP_NONE);
  ASSERT_EQ(Read(file, 0), ME_OK);
  EXPECT_EQ(format_.unityNote, 70);
  EXPECT_EQ(LoopKind(format_), ME_LOOP_FORWARD);
}

TEST_F(WaveReadTest, CompressionWithoutADecoderIsUnsupported) {
  // The file itself is well formed, so the missing registry is the sole reason for the refusal,
  // and the description goes back to its defaults.
  const std::string file = wb::WaveFile(wb::Fmt(7, 1, 8000, 1, 8) + wb::Fact(200) + wb::Data(200));
  EXPECT_EQ(Read(file, 0, false), ME_E_UNSUPPORTED_COMPRESSION);
  EXPECT_EQ(format_.frameCount, -1);
}

TEST_F(WaveReadTest, DecoderComponents) {
  // Two compressions share each decoder class: both IMA ids lead to "IMAD", A-law and u-law to
  // "ULWD". The component therefore has to be told which one it decodes.
  struct Case {
    uint32_t compression;
    uint32_t cls;
  } cases[] = {{me_fourcc("ima4"), me_fourcc("IMAD")},
               {ME_FOURCC_IMAW, me_fourcc("IMAD")},
               {ME_FOURCC_ALAW, me_fourcc("ULWD")},
               {ME_FOURCC_ULAW, me_fourcc("ULWD")}};
  for (const Case& c : cases) {
    uint32_t cls = 0;
    EXPECT_EQ(me_registry_lookup(registry_, &cls, ME_IID_DECODER_KIND, c.compression), ME_OK);
    EXPECT_EQ(cls, c.cls);
    engine_test::Interface d;
    ASSERT_EQ(me_registry_create_for_type(registry_, d.place(), ME_IID_DECODER_KIND, c.compression, ME_IID_DECODER),
              ME_OK);
    MeInterface* again = nullptr;
    EXPECT_EQ(me_interface_query(d, ME_IID_COMPONENT, &again), ME_OK);
    // A successful query hands over a reference of its own, which is released before the pointer
    // is used for the next query.
    me_interface_release(again);
    EXPECT_EQ(me_interface_query(d, me_fourcc("RSFL"), &again), ME_E_NO_INTERFACE);
    EXPECT_EQ(me_decoder_ops(d)->get_params(d, nullptr), 3);

    // Not set up: no output.
    uint8_t in[68] = {};
    // A mono block of 68 bytes decodes to (68 - 4) * 2 + 1 = 129 frames, so this has room for a
    // whole block.
    int16_t out[130] = {};
    int32_t inBytes = sizeof in;
    int32_t frames = 64;
    // The status before setup is checked for the IMA decoder alone, which cannot work without a
    // block size.
    if (c.cls == me_fourcc("IMAD")) {
      EXPECT_EQ(me_decoder_decode(d, in, &inBytes, out, &frames), ME_DEC_NOT_READY);
    }
    // Parameters are a list of key and value pairs that ends with a pair of zeros; leaving the end
    // out would send the decoder past the array.
    const uint32_t bad[] = {ME_DECODER_COMPRESSION, me_fourcc("mpeg"), 0, 0};
    EXPECT_EQ(me_decoder_set_params(d, bad), ME_DEC_BAD_PARAM);
    const uint32_t good[] = {ME_DECODER_CHANNELS,
                             1,
                             ME_DECODER_BLOCK_SIZE,
                             68,
                             ME_DECODER_OUTPUT_BITS,
                             16,
                             ME_DECODER_COMPRESSION,
                             c.compression,
                             0,
                             0};
    ASSERT_EQ(me_decoder_set_params(d, good), ME_OK);
    EXPECT_EQ(me_decoder_reset(d), ME_OK);
    // The earlier decode may have changed both counts, so they are set again. Asking for 2 frames
    // of a block that holds more checks that the decoder stops at the caller's limit.
    inBytes = sizeof in;
    frames = 2;
    EXPECT_EQ(me_decoder_decode(d, in, &inBytes, out, &frames), ME_OK);
    EXPECT_EQ(frames, 2);
    EXPECT_GT(me_decoder_input_bytes(d, 2), 0);
    if (c.compression == ME_FOURCC_IMAW) {
      // This is the same block size that the reader refuses in the chunk cases; here the decoder
      // has to refuse it by itself.
      const uint32_t huge[] = {ME_DECODER_BLOCK_SIZE, 4097, 0, 0};
      EXPECT_EQ(me_decoder_set_params(d, huge), ME_DEC_BAD_PARAM);
    }
  }
}

// Every chunk-size field of a file, for the corrupt variants.
std::vector<size_t> SizeFields(const std::string& file) {
  // Offset 4 is the size of the outermost chunk, which the walk does not visit because it starts
  // behind the 12-byte outer header.
  std::vector<size_t> fields = {4};
  // It is a std::function because it calls itself by name, which a lambda held in an auto variable
  // cannot do.
  std::function<void(size_t, size_t)> walk = [&](size_t at, size_t end) {
    while (at + 8 <= end && at + 8 <= file.size()) {
      fields.push_back(at + 4);
      const uint32_t size = sample_tools::Le32(file, at + 4);
      // A list has a four-byte type after its header, so its children start at 12. Its end is held
      // to the parent's, so a wrong size cannot lead the walk outside.
      if (file.compare(at, 4, "LIST") == 0) walk(at + 12, std::min<size_t>(end, at + 8 + size));
      // A chunk of odd length is followed by a pad byte that its size does not count: a size of 7
      // moves on by 8 + 7 + 1 = 16.
      at += 8 + size + (size & 1);
    }
  };
  walk(12, file.size());
  return fields;
}

// Truncations at every length, size fields set to extreme values and flipped bytes: each read
// ends with a status, and a description it accepts keeps its data inside the file and decodes
// within it.
TEST_F(WaveReadTest, CorruptVariantsFailCleanly) {
  testing_support::TempDir dir;
  const std::string source = dir.File("source.wav");
  // 0.06 seconds at 8000 Hz is 480 frames, which keeps the files small; every length of every file
  // is read below.
  ASSERT_TRUE(
      RunTool({"sox", "-V1", "-D", "-n", "-r", "8000", "-c", "2", "-b", "16", source, "synth", "0.06", "sine", "440"}));
  std::vector<std::string> files;
  for (const char* encoding : {"ima-adpcm", "a-law"}) {
    const std::string out = dir.File(std::string(encoding) + ".wav");
    ASSERT_TRUE(RunTool({"sox", "-V1", "-D", source, "-e", encoding, out}));
    std::string file = testing_support::ReadFileBytes(out);
    file.replace(0, 4, "aiff");
    files.push_back(file);
  }
  using namespace wave_builder;
  // This file brings in the optional chunks that the encoded files may lack: both loop chunks, an
  // inst chunk of odd length, cues and their labels.
  files.push_back(WaveFile(Pcm16Mono() + Wsmp(60, 0, 0, {{0, 2, 20}}) + Smpl(60, {0, 1, 30, 0}) +
                           Chunk("inst", "1234567") + Data(200) + Cue(2, {{1, 2}, {3, 4}}) +
                           Group("LIST", "adtl", Label("labl", 1, "one") + Label("note", 3, "three"))));

  // The ASSERT macros return from this lambda, not from the test, so after a fatal failure the
  // loops below still go on to the next variant.
  auto check = [&](const std::string& variant) {
    const int status = Read(variant);
    if (status != ME_OK) {
      EXPECT_EQ(format_.frameCount, -1);
      return;
    }
    ASSERT_GE(format_.dataOffset, 0);
    // The sum is taken in 64 bits; in 32 bits a corrupt offset and length could overflow and
    // appear to fit.
    ASSERT_LE(static_cast<int64_t>(format_.dataOffset) + format_.dataLength, static_cast<int64_t>(variant.size()));
    ASSERT_GE(format_.frameCount, 0);
    if (format_.decoder) {
      // An exact copy of the data, so that a read past it is caught.
      std::vector<uint8_t> data(variant.begin() + format_.dataOffset,
                                variant.begin() + format_.dataOffset + format_.dataLength);
      std::vector<int16_t> out(static_cast<size_t>(format_.frameCount) * format_.format.channels);
      int32_t inBytes = format_.dataLength;
      int32_t frames = format_.frameCount;
      // The status is not checked, since damaged data may well be refused. What counts is that
      // neither returned amount goes beyond its limit.
      me_decoder_decode(format_.decoder, data.data(), &inBytes, out.data(), &frames);
      ASSERT_LE(frames, format_.frameCount);
      ASSERT_LE(inBytes, format_.dataLength);
    }
  };
  for (const std::string& file : files) {
    // The full length is left out, so every variant here is a real truncation, starting with an
    // empty file.
    for (size_t length = 0; length < file.size(); ++length) check(file.substr(0, length));
    for (size_t field : SizeFields(file)) {
      // The values cover empty and tiny chunks, the largest signed 32-bit size, and two that
      // become negative when read as signed: 0xFFFFFFF0 is -16 and 0xFFFFFFFF is -1.
      for (uint32_t value : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
        // Each variant starts from the intact file, so it carries exactly one fault.
        std::string variant = file;
        variant.replace(field, 4, wb::Le32(value));
        check(variant);
      }
    }
    // The first 120 bytes take in the headers at the front of the file, where a changed byte
    // affects parsing most. 0x7F and 0x80 lie on either side of the sign bit.
    for (size_t at = 0; at < std::min<size_t>(file.size(), 120); ++at) {
      for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
        std::string variant = file;
        variant[at] = static_cast<char>(value);
        check(variant);
      }
    }
  }
}

}  // namespace

namespace {

// The engine registers the wave parser and both decoders; the parser reads a wave through its
// sample-source interface, headers only or whole.
TEST(WaveParser, ReadsThroughTheEnginesRegistry) {
  int status = -1;
  MeEngine* engine = me_engine_create(nullptr, &status);
  ASSERT_NE(engine, nullptr);
  MeInterface* parser = nullptr;
  ASSERT_EQ(
      me_registry_create_for_type(engine->registry, &parser, ME_IID_PARSER_KIND, me_fourcc("aiff"), ME_IID_PARSER),
      ME_OK);
  MeInterface* source = nullptr;
  // This is a second interface of the parser, with a reference of its own: the stream is set
  // through one and read through the other, and both are released at the end.
  ASSERT_EQ(me_interface_query(parser, ME_IID_SAMPLE_SOURCE, &source), ME_OK);
  MeInterface* other = nullptr;
  EXPECT_EQ(me_interface_query(source, me_fourcc("DIPR"), &other), ME_E_NO_INTERFACE);
  EXPECT_EQ(me_parser_set_source(parser, nullptr), ME_E_NULL);

  MeWaveFormat format;
  me_wave_format_init(&format);
  // A read before a stream is set has to report an error, not follow a null pointer.
  EXPECT_EQ(me_sample_source_ops(source)->read(source, &format), ME_E_NULL) << "no source yet";

  using namespace wave_builder;
  // The smpl chunk stands after the data, so the unity note tells the two kinds of read apart: 60
  // by default from the headers alone, 61 from the whole file.
  const std::string file = WaveFile(Fmt(7, 1, 8000, 1, 8) + Fact(50) + Data(50) + Smpl(61, {0, 1, 40, 0}));
  MeStream* stream =
      me_stream_open_memory(file.data(), static_cast<int32_t>(file.size()), ME_LITTLE_ENDIAN, 0, &status);
  ASSERT_NE(stream, nullptr);
  me_stream_addref(stream);
  ASSERT_EQ(me_parser_set_source(parser, stream), ME_OK);
  me_stream_release(stream);  // the parser holds it now

  ASSERT_EQ(me_sample_source_ops(source)->read_headers(source, &format), ME_OK);
  EXPECT_EQ(format.frameCount, 50);
  EXPECT_EQ(format.unityNote, 60);
  ASSERT_NE(format.decoder, nullptr);
  // The description is filled a second time without a reset, so the reader has to replace the
  // decoder that the first read left in it.
  ASSERT_EQ(me_sample_source_ops(source)->read(source, &format), ME_OK);
  EXPECT_EQ(format.unityNote, 61);
  EXPECT_EQ(LoopKind(format), ME_LOOP_FORWARD);
  int16_t out[50];
  int32_t inBytes = format.dataLength;
  int32_t frames = 50;
  ASSERT_EQ(me_decoder_decode(format.decoder, reinterpret_cast<const uint8_t*>(file.data()) + format.dataOffset,
                              &inBytes, out, &frames),
            ME_OK);
  EXPECT_EQ(frames, 50);
  // The built data holds i * 7 at byte i, so the fourth sample is the u-law value of 21.
  EXPECT_EQ(out[3], me_ulaw_to_linear(static_cast<uint8_t>(3 * 7)));

  // The description and both interfaces are let go before the engine that owns the registry they
  // came from.
  me_wave_format_reset(&format);
  me_interface_release(source);
  me_interface_release(parser);
  me_engine_destroy(engine, nullptr);
}

}  // namespace
