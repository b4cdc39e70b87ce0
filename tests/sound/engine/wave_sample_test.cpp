/*
 * Checks how me_wave_load turns a format description plus a stream into a sample, and how
 * me_wave_get_frames hands out ranges of it. Most tests start from the valid description of Pcm16,
 * change a few fields and load it over a memory stream. The last test instead builds a whole
 * mu-law file and gets its description from me_wave_read. Guard frames run through the tests: one
 * extra frame follows the counted ones and is not part of frameCount.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveReader.h"
#include "sound/engine/wave/MeWaveSample.h"
#include "tests/sound/engine/EngineHolders.h"
#include "tests/support/TestSupport.h"

namespace {

using engine_test::Engine;
using engine_test::Sample;

class WaveSample : public ::testing::Test {
 protected:
  void TearDown() override {
    // Runs after the test body, when its local samples are already destroyed, so a sample loaded
    // in place never outlives the stream under it.
    for (MeStream* s : streams_) me_stream_release(s);
  }
  MeStream* Memory(const std::vector<uint8_t>& bytes, uint8_t order = ME_LITTLE_ENDIAN) {
    int status = -1;
    // Callers pass temporary vectors that die with the load statement, while the sample is
    // inspected afterwards; the stream therefore gets its own copy of the bytes.
    auto* copy = static_cast<uint8_t*>(me_alloc(bytes.size() + 2, 1));
    memcpy(copy, bytes.data(), bytes.size());
    MeStream* s = me_stream_open_memory(copy, int32_t(bytes.size()), order, 1, &status);
    // This reference belongs to the fixture and is the one TearDown gives back.
    me_stream_addref(s);
    streams_.push_back(s);
    return s;
  }
  // A description of 16-bit mono PCM frames at offset 0.
  static MeWaveFormat Pcm16(int32_t frames) {
    MeWaveFormat w;
    me_wave_format_init(&w);
    w.format = MeSampleFormat{ME_ENCODING_SIGNED, 16, 1, 22050u << 16};
    w.compression = ME_FOURCC_NONE;
    w.frameCount = frames;
    w.dataOffset = 0;
    // Two bytes per mono frame, so 101 frames describe 202 bytes.
    w.dataLength = frames * 2;
    return w;
  }
  // Little-endian samples 0x1001, 0x1002 and so on. The high byte keeps each one nonzero, so real
  // data cannot be mistaken for a silent guard.
  static std::vector<uint8_t> Ramp16(int32_t frames) {
    std::vector<uint8_t> b;
    for (int32_t i = 0; i < frames; ++i) {
      b.push_back(uint8_t(i + 1));
      b.push_back(uint8_t(0x10));
    }
    return b;
  }
  std::vector<MeStream*> streams_;
};

}  // namespace

TEST_F(WaveSample, FramesUpToTheLastIncludeTheGuard) {
  Sample s(me_wave_sample_new());
  MeWaveFormat w = Pcm16(101);  // in place: 100 frames and the last as guard
  ASSERT_EQ(me_wave_load(s, &w, Memory(Ramp16(101)), nullptr), ME_OK);
  ASSERT_EQ(s->storage, ME_WAVE_STORAGE_MAPPED);
  ASSERT_EQ(s->frameCount, 100);
  const uint8_t* p = nullptr;
  int32_t n = 0;
  // Both bounds are inclusive. Reaching the last frame, 99, adds the guard: 100 + 1 = 101.
  // Stopping at 98 gives a plain 99.
  EXPECT_EQ(me_wave_get_frames(s, 0, 99, &p, &n), ME_E_WAVE_LAST_FRAMES);
  EXPECT_EQ(n, 101);
  EXPECT_EQ(me_wave_get_frames(s, 0, 98, &p, &n), ME_OK);
  EXPECT_EQ(n, 99);
  // An end beyond the sample is cut to the last frame, whereas a start outside 0..99 is refused
  // below.
  EXPECT_EQ(me_wave_get_frames(s, 0, 500, &p, &n), ME_E_WAVE_LAST_FRAMES);
  EXPECT_EQ(n, 101);
  EXPECT_EQ(me_wave_get_frames(s, 10, 50, &p, &n), ME_OK);
  EXPECT_EQ(n, 41);
  // Frame 10 at two bytes per frame is byte 20.
  EXPECT_EQ(p, s->data + 20);
  EXPECT_EQ(me_wave_get_frames(s, 100, 120, &p, &n), ME_E_WAVE_NO_FRAMES);
  EXPECT_EQ(me_wave_get_frames(s, -1, 5, &p, &n), ME_E_WAVE_NO_FRAMES);
}

TEST_F(WaveSample, CopiesWhatCannotBeUsedInPlace) {
  // A loop on the last frame needs a silent guard after it.
  Sample s(me_wave_sample_new());
  MeWaveFormat w = Pcm16(100);
  w.flags = ME_LOOP_FORWARD;
  w.loopStart = 10;
  w.loopEnd = 99;
  ASSERT_EQ(me_wave_load(s, &w, Memory(Ramp16(100)), nullptr), ME_OK);
  EXPECT_EQ(s->storage, ME_WAVE_STORAGE_COPY);
  EXPECT_EQ(s->frameCount, 100);
  EXPECT_EQ(s->params.loopKind, ME_LOOP_FORWARD);
  // Frame 100, at bytes 200 and 201, is the guard added behind the 100 source frames.
  EXPECT_EQ(s->data[200], 0);
  EXPECT_EQ(s->data[201], 0);
  const uint8_t* p = nullptr;
  int32_t n = 0;
  EXPECT_EQ(me_wave_get_frames(s, 90, 99, &p, &n), ME_E_WAVE_LAST_FRAMES);
  // Frames 90 to 99 are ten, plus the guard.
  EXPECT_EQ(n, 11);

  // Big-endian 16-bit data is swapped.
  s = Sample(me_wave_sample_new());
  w = Pcm16(4);
  ASSERT_EQ(me_wave_load(s, &w, Memory({0x12, 0x34, 0, 1, 0, 2, 0, 3}, ME_BIG_ENDIAN), nullptr), ME_OK);
  EXPECT_EQ(s->storage, ME_WAVE_STORAGE_COPY);
  int16_t first;
  memcpy(&first, s->data, 2);
  EXPECT_EQ(first, 0x1234);

  // Signed 8-bit data becomes unsigned; its guard frame is the unsigned silence 0x80.
  s = Sample(me_wave_sample_new());
  me_wave_format_init(&w);
  w.format = MeSampleFormat{ME_ENCODING_SIGNED, 8, 1, 8000u << 16};
  w.compression = ME_FOURCC_NONE;
  w.frameCount = 3;
  // Skips the leading 0xFF. The bytes 0x00, 0x7F, 0x80 then shift by 0x80 to 0x80, 0xFF, 0x00.
  w.dataOffset = 1;
  w.dataLength = 3;
  ASSERT_EQ(me_wave_load(s, &w, Memory({0xFF, 0x00, 0x7F, 0x80}), nullptr), ME_OK);
  EXPECT_EQ(s->format.encoding, ME_ENCODING_UNSIGNED);
  EXPECT_EQ(std::vector<uint8_t>(s->data, s->data + 4), (std::vector<uint8_t>{0x80, 0xFF, 0x00, 0x80}));
}

TEST_F(WaveSample, LoopsOutsideTheFramesAreDropped) {
  // With 100 frames the end is inclusive, so 99 is the largest valid one and 100 is already
  // outside. The end must also lie after the start: 50..50 is dropped, while 0..1 is the shortest
  // loop kept.
  struct {
    int32_t start, end;
    uint8_t kind;
  } cases[] = {{10, 99, ME_LOOP_FORWARD}, {10, 100, ME_LOOP_NONE}, {50, 50, ME_LOOP_NONE},
               {60, 20, ME_LOOP_NONE},    {-5, 20, ME_LOOP_NONE},  {0, 1, ME_LOOP_FORWARD}};
  for (const auto& c : cases) {
    Sample s(me_wave_sample_new());
    MeWaveFormat w = Pcm16(100);
    w.flags = ME_LOOP_FORWARD | ME_LOOP_RELEASE;
    w.loopStart = c.start;
    w.loopEnd = c.end;
    ASSERT_EQ(me_wave_load(s, &w, Memory(Ramp16(100)), nullptr), ME_OK);
    EXPECT_EQ(s->params.loopKind, c.kind) << c.start << ".." << c.end;
    // The release flag survives even when the loop itself is dropped.
    EXPECT_EQ(s->params.releaseLoop, 1);
  }
}

TEST_F(WaveSample, RefusedDescriptions) {
  struct Case {
    const char* name;
    void (*change)(MeWaveFormat*);
    int status;
  };
  // Each entry spoils one field of a valid description of 100 frames in 200 bytes, so the status
  // can be traced to that field. A length of 202 is just one frame too long.
  const Case cases[] = {
      {"no data length", [](MeWaveFormat* w) { w->dataLength = -1; }, ME_E_WAVE_NO_FRAMES},
      {"empty data", [](MeWaveFormat* w) { w->dataLength = 0; }, ME_E_WAVE_NO_FRAMES},
      {"no frames", [](MeWaveFormat* w) { w->frameCount = 0; }, ME_E_WAVE_NO_FRAMES},
      {"frames unknown", [](MeWaveFormat* w) { w->frameCount = -1; }, ME_E_UNSUPPORTED_DATA},
      {"compression unknown", [](MeWaveFormat* w) { w->compression = ME_FOURCC_UNSET; }, ME_E_WAVE_UNDECODABLE},
      {"no decoder", [](MeWaveFormat* w) { w->compression = me_fourcc("ulaw"); }, ME_E_WAVE_UNDECODABLE},
      {"data past the source", [](MeWaveFormat* w) { w->dataLength = 202; }, ME_E_MALFORMED},
      {"data before the source", [](MeWaveFormat* w) { w->dataOffset = -2; }, ME_E_MALFORMED},
      {"no channels", [](MeWaveFormat* w) { w->format.channels = 0; }, ME_E_MALFORMED},
  };
  for (const Case& c : cases) {
    Sample s(me_wave_sample_new());
    MeWaveFormat w = Pcm16(100);
    c.change(&w);
    EXPECT_EQ(me_wave_load(s, &w, Memory(Ramp16(100)), nullptr), c.status) << c.name;
    // A failed load leaves the sample empty.
    EXPECT_EQ(s->data, nullptr) << c.name;
    EXPECT_EQ(s->storage, ME_WAVE_STORAGE_NONE) << c.name;
    const uint8_t* p = nullptr;
    int32_t n = 0;
    // An empty sample answers with the last-frames status here, not with ME_E_WAVE_NO_FRAMES.
    EXPECT_EQ(me_wave_get_frames(s, 0, 1, &p, &n), ME_E_WAVE_LAST_FRAMES) << c.name;
  }
}

namespace {

// ITU-T G.711 mu-law expansion, written out here as the reference.
int16_t UlawReference(uint8_t u) {
  // Codes are stored inverted. 0xFF becomes 0, giving t = 0x84 and the result 0; 0x00 becomes
  // 0xFF, giving t = 252 << 7 = 32256 and the result 132 - 32256 = -32124.
  u = static_cast<uint8_t>(~u);
  int t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
  return static_cast<int16_t>((u & 0x80) ? 0x84 - t : t - 0x84);
}

// Lowest byte first: Le(8000, 2) yields 0x40, 0x1F.
std::string Le(uint32_t v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  return out;
}

// A stand-alone mu-law WAVE file of the engine's form (outer chunk "aiff").
std::string UlawFile(const std::string& bytes) {
  std::string fmt = Le(7, 2) + Le(1, 2) + Le(8000, 4) + Le(8000, 4) + Le(1, 2) + Le(8, 2) + Le(0, 2);
  // One byte is one frame here, so the fact value and the data length are the same number.
  std::string body = "WAVE" + std::string("fmt ") + Le(uint32_t(fmt.size()), 4) + fmt + "fact" + Le(4, 4) +
                     Le(uint32_t(bytes.size()), 4) + "data" + Le(uint32_t(bytes.size()), 4) + bytes;
  // The pad byte counts towards the outer length but not the data length.
  if (bytes.size() & 1) body.push_back('\0');
  return "aiff" + Le(uint32_t(body.size()), 4) + body;
}

}  // namespace

TEST_F(WaveSample, CompressedDataIsDecodedFromMemoryAndFromFiles) {
  // More than one read buffer of data, so that the file path decodes in several steps.
  std::string bytes;
  // 37 is odd, so any 256 consecutive steps produce every mu-law code once. The odd total also
  // exercises the pad byte.
  for (int i = 0; i < 6001; ++i) bytes.push_back(static_cast<char>((i * 37) & 0xFF));
  const std::string file = UlawFile(bytes);
  testing_support::TempDir dir;
  dir.Write("ulaw.wav", file);

  int status = -1;
  Engine engine(me_engine_create(nullptr, &status));
  ASSERT_NE(engine, nullptr);
  std::u16string path = testing_support::Wide(dir.File("ulaw.wav"));
  MeStream* fromFile = me_file_stream_open(reinterpret_cast<const YWCHAR*>(path.c_str()), ME_LITTLE_ENDIAN,
                                           ME_STREAM_MODE_READ, &status);
  ASSERT_NE(fromFile, nullptr);
  me_stream_addref(fromFile);
  streams_.push_back(fromFile);
  for (MeStream* s : {Memory(std::vector<uint8_t>(file.begin(), file.end())), fromFile}) {
    engine_test::WaveFormat w;
    // Reading through the engine's registry supplies the decoder that the load below needs.
    ASSERT_EQ(me_wave_read(engine->registry, s, &w, 0), ME_OK);
    ASSERT_NE(w.decoder, nullptr);
    Sample sample(me_wave_sample_new());
    ASSERT_EQ(me_wave_load(sample, &w, s, nullptr), ME_OK);
    EXPECT_EQ(w.decoder, nullptr);  // the sample took it over
    EXPECT_EQ(sample->compression, ME_FOURCC_NONE);
    EXPECT_EQ(sample->storage, ME_WAVE_STORAGE_COPY);
    ASSERT_EQ(sample->frameCount, 6001);
    EXPECT_EQ(sample->byteCount, 12002);
    // One more than the frame count, to include the guard, which byteCount (6001 * 2) leaves out.
    std::vector<int16_t> pcm(6002);
    memcpy(pcm.data(), sample->data, pcm.size() * 2);
    int wrong = 0;
    // Mismatches are counted so that a broken decoder reports one failure, not thousands.
    for (int i = 0; i < 6001; ++i) wrong += pcm[i] != UlawReference(uint8_t(bytes[i]));
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pcm[6001], 0);  // the guard frame
  }
}
