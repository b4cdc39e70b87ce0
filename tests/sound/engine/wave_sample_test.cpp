#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/engine/MeComponent.h"
#include "sound/engine/MeMemory.h"
#include "sound/engine/MeStatus.h"
#include "sound/engine/MeWaveSample.h"

namespace {

class WaveSample : public ::testing::Test {
 protected:
  void TearDown() override {
    for (MeStream* s : streams_) me_stream_release(s);
  }
  MeStream* Memory(const std::vector<uint8_t>& bytes, uint8_t order = ME_LITTLE_ENDIAN) {
    int status = -1;
    auto* copy = static_cast<uint8_t*>(me_alloc(bytes.size() + 2, 1));
    memcpy(copy, bytes.data(), bytes.size());
    MeStream* s = me_stream_open_memory(copy, int32_t(bytes.size()), order, 1, &status);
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
    w.dataLength = frames * 2;
    return w;
  }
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
  MeWaveSample* s = me_wave_sample_new();
  MeWaveFormat w = Pcm16(101);  // in place: 100 frames and the last as guard
  ASSERT_EQ(me_wave_load(s, &w, Memory(Ramp16(101)), nullptr), ME_OK);
  ASSERT_EQ(s->storage, ME_WAVE_STORAGE_MAPPED);
  ASSERT_EQ(s->frameCount, 100);
  const uint8_t* p = nullptr;
  int32_t n = 0;
  EXPECT_EQ(me_wave_get_frames(s, 0, 99, &p, &n), ME_E_WAVE_LAST_FRAMES);
  EXPECT_EQ(n, 101);
  EXPECT_EQ(me_wave_get_frames(s, 0, 98, &p, &n), ME_OK);
  EXPECT_EQ(n, 99);
  EXPECT_EQ(me_wave_get_frames(s, 0, 500, &p, &n), ME_E_WAVE_LAST_FRAMES);
  EXPECT_EQ(n, 101);
  EXPECT_EQ(me_wave_get_frames(s, 10, 50, &p, &n), ME_OK);
  EXPECT_EQ(n, 41);
  EXPECT_EQ(p, s->data + 20);
  EXPECT_EQ(me_wave_get_frames(s, 100, 120, &p, &n), ME_E_WAVE_NO_FRAMES);
  EXPECT_EQ(me_wave_get_frames(s, -1, 5, &p, &n), ME_E_WAVE_NO_FRAMES);
  me_wave_sample_free(s);
}

TEST_F(WaveSample, CopiesWhatCannotBeUsedInPlace) {
  // A loop on the last frame needs a silent guard after it.
  MeWaveSample* s = me_wave_sample_new();
  MeWaveFormat w = Pcm16(100);
  w.flags = ME_LOOP_FORWARD;
  w.loopStart = 10;
  w.loopEnd = 99;
  ASSERT_EQ(me_wave_load(s, &w, Memory(Ramp16(100)), nullptr), ME_OK);
  EXPECT_EQ(s->storage, ME_WAVE_STORAGE_COPY);
  EXPECT_EQ(s->frameCount, 100);
  EXPECT_EQ(s->params.loopKind, ME_LOOP_FORWARD);
  EXPECT_EQ(s->data[200], 0);
  EXPECT_EQ(s->data[201], 0);
  const uint8_t* p = nullptr;
  int32_t n = 0;
  EXPECT_EQ(me_wave_get_frames(s, 90, 99, &p, &n), ME_E_WAVE_LAST_FRAMES);
  EXPECT_EQ(n, 11);
  me_wave_sample_free(s);

  // Big-endian 16-bit data is swapped.
  s = me_wave_sample_new();
  w = Pcm16(4);
  ASSERT_EQ(me_wave_load(s, &w, Memory({0x12, 0x34, 0, 1, 0, 2, 0, 3}, ME_BIG_ENDIAN), nullptr), ME_OK);
  EXPECT_EQ(s->storage, ME_WAVE_STORAGE_COPY);
  int16_t first;
  memcpy(&first, s->data, 2);
  EXPECT_EQ(first, 0x1234);
  me_wave_sample_free(s);

  // Signed 8-bit data becomes unsigned; its guard frame is the unsigned silence 0x80.
  s = me_wave_sample_new();
  me_wave_format_init(&w);
  w.format = MeSampleFormat{ME_ENCODING_SIGNED, 8, 1, 8000u << 16};
  w.compression = ME_FOURCC_NONE;
  w.frameCount = 3;
  w.dataOffset = 1;
  w.dataLength = 3;
  ASSERT_EQ(me_wave_load(s, &w, Memory({0xFF, 0x00, 0x7F, 0x80}), nullptr), ME_OK);
  EXPECT_EQ(s->format.encoding, ME_ENCODING_UNSIGNED);
  EXPECT_EQ(std::vector<uint8_t>(s->data, s->data + 4), (std::vector<uint8_t>{0x80, 0xFF, 0x00, 0x80}));
  me_wave_sample_free(s);
}

TEST_F(WaveSample, LoopsOutsideTheFramesAreDropped) {
  struct {
    int32_t start, end;
    uint8_t kind;
  } cases[] = {{10, 99, ME_LOOP_FORWARD}, {10, 100, ME_LOOP_NONE}, {50, 50, ME_LOOP_NONE},
               {60, 20, ME_LOOP_NONE},    {-5, 20, ME_LOOP_NONE},  {0, 1, ME_LOOP_FORWARD}};
  for (const auto& c : cases) {
    MeWaveSample* s = me_wave_sample_new();
    MeWaveFormat w = Pcm16(100);
    w.flags = ME_LOOP_FORWARD | ME_LOOP_RELEASE;
    w.loopStart = c.start;
    w.loopEnd = c.end;
    ASSERT_EQ(me_wave_load(s, &w, Memory(Ramp16(100)), nullptr), ME_OK);
    EXPECT_EQ(s->params.loopKind, c.kind) << c.start << ".." << c.end;
    EXPECT_EQ(s->params.releaseLoop, 1);
    me_wave_sample_free(s);
  }
}

TEST_F(WaveSample, RefusedDescriptions) {
  struct Case {
    const char* name;
    void (*change)(MeWaveFormat*);
    int status;
  };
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
    MeWaveSample* s = me_wave_sample_new();
    MeWaveFormat w = Pcm16(100);
    c.change(&w);
    EXPECT_EQ(me_wave_load(s, &w, Memory(Ramp16(100)), nullptr), c.status) << c.name;
    // A failed load leaves the sample empty.
    EXPECT_EQ(s->data, nullptr) << c.name;
    EXPECT_EQ(s->storage, ME_WAVE_STORAGE_NONE) << c.name;
    const uint8_t* p = nullptr;
    int32_t n = 0;
    EXPECT_EQ(me_wave_get_frames(s, 0, 1, &p, &n), ME_E_WAVE_LAST_FRAMES) << c.name;
    me_wave_sample_free(s);
  }
}
