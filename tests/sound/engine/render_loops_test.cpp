// The eight render loops on synthetic windows: interpolation, gains and their ramps, wrapping
// inside a window, stopping at its end, and stereo placement.
#include <gtest/gtest.h>

#include <vector>

#include "sound/engine/voice/MeRenderLoops.h"

namespace {

MeRenderState State(const void* data, uint32_t step, int32_t frames, int32_t* out, int32_t loopEnd,
                    uint32_t loopLength = 0) {
  MeRenderState s{};
  s.data = static_cast<const uint8_t*>(data);
  s.step = step;
  s.frames = frames;
  s.out = out;
  s.leftGain = 0xFFFF;
  s.rightGain = 0xFFFF;
  s.loopEnd = loopEnd;
  s.loopLength = loopLength;
  return s;
}

TEST(RenderLoops, MidpointsAtHalfStepAreExact) {
  // s16: x = a + (((f >> 1) (b - a)) >> 15); at f = 0.5 the midpoint of each pair.
  const int16_t s16[] = {0, 1000, -1000, 32767, -32768, 0};
  std::vector<int32_t> out(10, 0);
  MeRenderState st = State(s16, 0x8000, 10, out.data(), 5);
  me_render_s16_mono(&st);
  ASSERT_EQ(st.frames, 10);
  const int32_t expect16[] = {0, 500, 1000, 0, -1000, 15883, 32767, -1, -32768, -16384};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], (0xFFFF * expect16[i]) >> 8) << i;

  // u8: x = a + ((f (b - a)) >> 16) - 128, and the plain loop adds gain x x.
  const uint8_t u8[] = {128, 228, 28, 255, 0, 128};
  std::vector<int32_t> out8(10, 0);
  st = State(u8, 0x8000, 10, out8.data(), 5);
  me_render_u8_mono(&st);
  const int32_t expect8[] = {0, 50, 100, 0, -100, 13, 127, -1, -128, -64};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out8[i], 0xFFFF * expect8[i]) << i;
}

TEST(RenderLoops, GainRampMatchesTheWorkedExample) {
  // From 0 to 0xFFFF over 441 frames: +594 after each group of four, +148 after the last frame.
  std::vector<int16_t> ones(600, 256);
  std::vector<int32_t> out(441, 0);
  MeRenderState st = State(ones.data(), 0x10000, 441, out.data(), 599);
  int32_t d = (0xFFFF << 8) / 441;
  st.leftGain = 0;
  st.leftInc4 = d / 64;
  st.leftInc1 = d / 256;
  me_render_s16_mono(&st);
  EXPECT_EQ(st.leftInc4, 594);
  EXPECT_EQ(st.leftInc1, 148);
  EXPECT_EQ(st.leftGain, 65488);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[4], 594);  // (594 x 256) >> 8
  EXPECT_EQ(out[439], 109 * 594);
  EXPECT_EQ(out[440], 110 * 594);
}

TEST(RenderLoops, StopsAtTheWindowEndOrWrapsInsideIt) {
  std::vector<int16_t> ramp(20);
  for (int i = 0; i < 20; ++i) ramp[i] = static_cast<int16_t>(i * 100);
  // No wrap: stops after the frames whose base frame lies before the end.
  std::vector<int32_t> out(16, 0);
  MeRenderState st = State(ramp.data(), 0x18000, 16, out.data(), 6);
  me_render_s16_mono(&st);
  EXPECT_EQ(st.frames, 4);  // phases 0, 1.5, 3, 4.5
  EXPECT_EQ(st.phase, 0x60000u);
  EXPECT_EQ(out[4], 0);

  // A loop of frames 4..9 wrapping inside the window: base frames cycle 4..9.
  std::vector<int32_t> looped(12, 0);
  st = State(ramp.data(), 0x10000, 12, looped.data(), 10, 6u << 16);
  st.phase = 4u << 16;
  me_render_s16_mono(&st);
  EXPECT_EQ(st.frames, 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(looped[i], (0xFFFF * ((4 + i % 6) * 100)) >> 8) << i;
  EXPECT_EQ(st.phase, 10u << 16);  // at the loop end: the next stretch wraps
}

TEST(RenderLoops, StereoPlacesTheSampleWithEachSidesGain) {
  const int16_t s16[] = {1000, 1000, 1000, 1000, 1000, 1000};
  std::vector<int32_t> out(8, 0);
  MeRenderState st = State(s16, 0x10000, 4, out.data(), 5);
  st.leftGain = 0x8000;
  st.rightGain = 0x2000;
  me_render_s16_stereo(&st);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[2 * i], (0x8000 * 1000) >> 8);
    EXPECT_EQ(out[2 * i + 1], (0x2000 * 1000) >> 8);
  }
  const uint8_t u8[] = {200, 200, 200, 200, 200, 200};
  std::vector<int32_t> out8(8, 0);
  st = State(u8, 0x10000, 4, out8.data(), 5);
  st.leftGain = 0;
  me_render_u8_stereo(&st);
  EXPECT_EQ(out8[0], 0);
  EXPECT_EQ(out8[1], 0xFFFF * 72);
}

// A pass-through filter (a0 = 1.0, no feedback) gives exactly the plain loop's output for gains
// that are multiples of 4, for every loop pair; 8-bit samples enter the filter scaled to 16 bits.
TEST(RenderLoops, FilteredLoopsMatchPlainLoopsThroughAPassThrough) {
  std::vector<int16_t> s16(300);
  std::vector<uint8_t> u8(300);
  for (int i = 0; i < 300; ++i) {
    s16[i] = static_cast<int16_t>((i * 7919) % 60000 - 30000);
    u8[i] = static_cast<uint8_t>((i * 31) & 0xFF);
  }
  struct Pair {
    MeRenderLoop plain, filtered;
    const void* data;
    int words;
  };
  const Pair pairs[] = {
      {me_render_s16_mono, me_render_s16_filter_mono, s16.data(), 1},
      {me_render_s16_stereo, me_render_s16_filter_stereo, s16.data(), 2},
      {me_render_u8_mono, me_render_u8_filter_mono, u8.data(), 1},
      {me_render_u8_stereo, me_render_u8_filter_stereo, u8.data(), 2},
  };
  for (const Pair& p : pairs) {
    std::vector<int32_t> a(200 * p.words, 0), b(200 * p.words, 0);
    MeRenderState sa = State(p.data, 0x14000, 200, a.data(), 290);
    MeRenderState sb = State(p.data, 0x14000, 200, b.data(), 290);
    sa.leftGain = sb.leftGain = 0xC000;
    sa.rightGain = sb.rightGain = 0x4000;
    sb.a0 = 0x10000;
    p.plain(&sa);
    p.filtered(&sb);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << i;
  }
}

}  // namespace
