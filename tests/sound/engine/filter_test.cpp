// The voice filter: its pitch limits against the note-scale formula, its coefficients against the
// tables, and the responses of the fixed-point filter loop for every table row: DC gain, resonance
// peak and decay.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "sound/engine/voice/MeFilter.h"
#include "sound/engine/voice/MeRenderLoops.h"
#include "sound/engine/voice/MeVoiceTables.h"

namespace {

constexpr uint32_t kRate = 44100u << 16;

double NotePitch(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }

MeFilter FilterAt(uint32_t rate) {
  MeFilter f;
  me_filter_reset(&f);
  me_filter_set_rate(&f, rate);
  return f;
}

// The filter loop's response to `input` (16-bit samples), with gain 0xFFFF, as samples.
std::vector<double> Respond(const MeFilter& f, const std::vector<int16_t>& input) {
  std::vector<int16_t> data(input);
  data.push_back(0);
  std::vector<int32_t> out(input.size(), 0);
  MeRenderState st{};
  st.data = reinterpret_cast<const uint8_t*>(data.data());
  st.step = 0x10000;
  st.frames = static_cast<int32_t>(input.size());
  st.out = out.data();
  st.leftGain = 0xFFFF;
  st.loopEnd = static_cast<int32_t>(input.size());
  st.a0 = f.a0;
  st.b1 = f.b1;
  st.b2 = f.b2;
  me_render_s16_filter_mono(&st);
  std::vector<double> y(out.size());
  for (size_t i = 0; i < out.size(); ++i) y[i] = out[i] / (16383.0 / 64.0);
  return y;
}

int32_t ColumnCutoff(const MeFilter& f, int j) {
  return f.minPitch + static_cast<int32_t>((int64_t{f.topPitch - f.minPitch} * j) / 65);
}

TEST(VoiceFilter, PitchLimitsFollowTheNoteScale) {
  for (uint32_t hz : {22050u, 44100u, 48000u}) {
    MeFilter f = FilterAt(hz << 16);
    EXPECT_NEAR(f.minPitch / 65536.0, NotePitch(hz / 240.0), 0.02) << hz;
    EXPECT_NEAR(f.topPitch / 65536.0, NotePitch(hz / 6.0), 0.02) << hz;
    EXPECT_NEAR(f.nyquistPitch / 65536.0, NotePitch(hz / 2.0), 0.02) << hz;
  }
}

TEST(VoiceFilter, CoefficientsComeFromTheTableAndFadeOutAboveIt) {
  MeFilter f = FilterAt(kRate);
  for (int h : {0, 7, 15}) {
    const int32_t resonance = static_cast<int32_t>((int64_t{ME_FILTER_MAX_RESONANCE} * h) / 16) + 100;
    for (int j : {0, 10, 33, 64}) {
      me_filter_coefs(&f, ColumnCutoff(f, j), resonance);
      EXPECT_NEAR(f.b1, kMeFilterB1[h][j], 2) << h << "," << j;
      EXPECT_NEAR(f.b2, kMeFilterB2[h][j], 2) << h << "," << j;
      EXPECT_NEAR(f.a0, (int64_t{kMeFilterGain[h]} * (0x10000 + f.b1 + f.b2)) >> 16, 1);
    }
  }
  // Halfway from rate/6 to the Nyquist pitch: half way to a pass-through.
  me_filter_coefs(&f, f.topPitch, 0);
  const int32_t b1Top = f.b1, a0Top = f.a0;
  me_filter_coefs(&f, f.topPitch + (f.nyquistPitch - f.topPitch) / 2, 0);
  EXPECT_NEAR(f.b1, b1Top / 2, 2);
  EXPECT_NEAR(f.a0, a0Top + (0x10000 - a0Top) / 2, 2);
  me_filter_coefs(&f, f.nyquistPitch, 0);
  EXPECT_EQ(f.b1, 0);
  EXPECT_EQ(f.b2, 0);
  EXPECT_EQ(f.a0, 0x10000);
}

TEST(VoiceFilter, OffAtNyquistAndWithoutACutoff) {
  MeFilter f = FilterAt(kRate);
  me_filter_start(&f, ME_FILTER_NONE, 0);
  f.cutoffAcc = -(80 << 16);
  me_filter_update(&f);
  EXPECT_FALSE(me_filter_active(&f));  // connections cannot bring in a filter the note lacks
  me_filter_start(&f, 80 << 16, 0);
  EXPECT_TRUE(me_filter_active(&f));
  f.cutoffAcc = f.nyquistPitch - f.baseCutoff;
  me_filter_update(&f);
  EXPECT_FALSE(me_filter_active(&f));
  me_filter_start(&f, 10 << 16, 0);
  EXPECT_EQ(f.baseCutoff, ME_FILTER_LOWEST_CUTOFF);
}

// The response's peak over its DC gain, from the coefficients (double): where and how high.
void Peak(double b1, double b2, double* where, double* db) {
  double a = 1 + b1 * b1 + b2 * b2 - 2 * b2, b = 2 * b1 * (1 + b2), c = 4 * b2;
  double turn = -b / (2 * c);
  *where = turn >= 1 ? 0 : std::acos(turn);
  *db = turn >= 1 ? 0 : 10 * std::log10((a + b + c) / (a - b * b / (4 * c)));
}

// Every row, every fourth column: the fixed-point loop's step response settles at G[h], its
// impulse response dies away, and at the design's peak frequency it stands about 1.5 h dB over DC.
TEST(VoiceFilter, ResponsesOfEveryRow) {
  MeFilter f = FilterAt(kRate);
  const int n = 1 << 14;
  std::vector<int16_t> step(n, 8192), impulse(n, 0);
  impulse[0] = 32767;
  for (int h = 0; h < ME_FILTER_ROWS; ++h) {
    const int32_t resonance = static_cast<int32_t>((int64_t{ME_FILTER_MAX_RESONANCE} * h) / 16) + 100;
    for (int j = 0; j < ME_FILTER_COLUMNS; j += 4) {
      me_filter_coefs(&f, ColumnCutoff(f, j), resonance);
      SCOPED_TRACE(testing::Message() << "row " << h << " column " << j);
      std::vector<double> s = Respond(f, step);
      double dc = s[n - 1] / 8192.0;
      EXPECT_NEAR(20 * std::log10(dc / (kMeFilterGain[h] / 65536.0)), 0.0, j < 16 ? 0.5 : 0.15);

      std::vector<double> y = Respond(f, impulse);
      double tail = 0;
      for (int i = n - 256; i < n; ++i) tail = std::max(tail, std::fabs(y[i]));
      EXPECT_LE(tail, 2.01);  // the floor of a residue of a fraction of a sample

      double where, designDb;
      Peak(f.b1 / 65536.0, f.b2 / 65536.0, &where, &designDb);
      EXPECT_NEAR(designDb, 1.5 * h, 0.25);
      if (h > 0) {
        // (DC from the step response: the impulse response's floor residue would bias its sum.)
        std::complex<double> atPeak = 0;
        for (int i = 0; i < n; ++i) atPeak += y[i] * std::polar(1.0, -where * i);
        EXPECT_NEAR(20 * std::log10(std::abs(atPeak) / (dc * 32767)), 1.5 * h, 0.3);
      }
    }
  }
}

}  // namespace
