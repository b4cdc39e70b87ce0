// The dynamics processor: its coefficients and derived values, parameter checks, the block ramp,
// the compressor's gain law, and the two write modes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/engine/output/MeDynamics.h"

namespace {

// 1.0 in 16.16 fixed point, the scale of the gains, decibels, ratios and coefficients here.
constexpr double kOne = 65536.0;

// One block of constant input, a zeroed output, and the two descriptions that me_dyn_process
// takes. The descriptions point at the block's own format, pointer arrays and samples, so a Block
// has to stay where it was built: a copy would still refer to the original.
struct Block {
  std::vector<int32_t> in, out;
  MeSampleFormat format{ME_ENCODING_SIGNED, 24, 1, 44100u << 16};
  void* inPtr[1];
  void* outPtr[1];
  MeMixBuffers src{}, dst{};
  // The output takes its size from the input, which works because in is declared before out.
  // Channels are interleaved, so both hold frames x channels words.
  Block(int frames, int32_t value, int channels = 1) : in(size_t(frames) * channels, value), out(in.size(), 0) {
    format.channels = uint8_t(channels);
    inPtr[0] = in.data();
    outPtr[0] = out.data();
    src = MeMixBuffers{&format, 1, frames, inPtr};
    dst = MeMixBuffers{&format, 1, frames, outPtr};
  }
};

// A time in 16.16 seconds and its coefficient. 3277 is just over 0.05 s, so n = 5 + 1 = 6 and
// 10^(-4.8165 / 6) = 0.1575. 9830 falls just short of 0.15 s, so n = 14 + 1 = 15. A time of 0
// still gives n = 1, which leaves about one unit of the 16.16 scale.
struct Coefficient {
  int32_t seconds;
  double expected;
};

TEST(Dynamics, CoefficientOfATime) {
  // 10^(-4.8165 / n) with n = floor(t x 100) + 1 blocks.
  const Coefficient cases[] = {{3277, 0.1575}, {9830, 0.4775}, {98304, 0.9292}, {0, 0.0000156}};
  for (const Coefficient& c : cases) {
    EXPECT_NEAR(me_dyn_coefficient(c.seconds) / kOne, c.expected, 0.002) << c.seconds;
  }
}

TEST(Dynamics, DefaultsAndDerivedValues) {
  MeDynamics* d = me_dyn_new();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->on, 0);
  EXPECT_EQ(d->threshold, -20 << 16);
  EXPECT_EQ(d->ratio, 5 << 16);
  // -20 dB is a tenth of full scale, and full scale of the 24-bit mix is 1 << 23.
  EXPECT_NEAR(d->thresholdLevel, 0.1 * (1 << 23), 0.1 * (1 << 23) * 0.003);
  EXPECT_NEAR(d->belowDb / kOne, 16.0, 0.01);                 // -20 x (1/5 - 1)
  EXPECT_NEAR(d->belowGain / kOne, std::pow(10, 0.8), 0.02);  // +16 dB
  // The default times show through their coefficients: 0.4775 belongs to 0.15 s and 0.9292 to 1.5
  // s, as in the test above.
  EXPECT_NEAR(d->attackCoef / kOne, 0.4775, 0.002);
  EXPECT_NEAR(d->releaseCoef / kOne, 0.9292, 0.002);
  me_dyn_free(d);
}

TEST(Dynamics, ParametersAreCheckedBeforeAnyIsApplied) {
  MeDynamics* d = me_dyn_new();
  // The ratio is valid and comes first, yet it must not take effect, because the threshold after
  // it is out of range. An entry with id 0 ends the list.
  const MeDynParam bad[] = {{ME_DYN_RATIO, 2 << 16}, {ME_DYN_THRESHOLD, -61 << 16}, {0, 0}};
  EXPECT_EQ(me_dyn_set_params(d, bad), 4);
  EXPECT_EQ(d->ratio, 5 << 16);
  const MeDynParam unknown[] = {{ME_DYN_RATIO, 2 << 16}, {0x8108004, 0}, {0, 0}};
  EXPECT_EQ(me_dyn_set_params(d, unknown), 3);
  const MeDynParam good[] = {{ME_DYN_RATIO, 2 << 16}, {ME_DYN_RELEASE, 10 << 16}, {ME_DYN_ATTACK, 0}, {0, 0}};
  EXPECT_EQ(me_dyn_set_params(d, good), 0);
  // The starting values differ from the expected ones, so each match shows that the call filled
  // the entry in.
  MeDynParam read[] = {{ME_DYN_RATIO, 0}, {ME_DYN_RELEASE, 0}, {ME_DYN_ATTACK, -1}, {ME_DYN_THRESHOLD, 0}, {0, 0}};
  EXPECT_EQ(me_dyn_get_params(d, read), 0);
  EXPECT_EQ(read[0].value, 2 << 16);
  EXPECT_EQ(read[1].value, 10 << 16);
  EXPECT_EQ(read[2].value, 0);
  EXPECT_EQ(read[3].value, -20 << 16);
  // An unknown id gives 4 when reading but 3 when setting.
  MeDynParam wrong[] = {{7, 0}, {0, 0}};
  EXPECT_EQ(me_dyn_get_params(d, wrong), 4);
  me_dyn_free(d);
}

TEST(Dynamics, OffRampsAGainChangeOverOneBlockWithoutSmoothing) {
  MeDynamics* d = me_dyn_new();
  me_dyn_set_gain(d, 2 << 16);
  Block b(100, 1000, 2);
  // The gain runs from 1.0 to 2.0 over this block. The next block starts from the gain reached
  // here and is flat.
  me_dyn_process(d, &b.src, &b.dst, 0);
  EXPECT_EQ(b.out[0], 1000);
  EXPECT_NEAR(b.out[100], 1500, 15);  // halfway through the block (stereo: 2 words a frame)
  EXPECT_NEAR(b.out[199], 2000, 15);
  Block c(100, 1000, 2);
  me_dyn_process(d, &c.src, &c.dst, 0);
  for (int32_t v : c.out) EXPECT_EQ(v, 2000);
  me_dyn_free(d);
}

TEST(Dynamics, CompressorGainLaw) {
  // Attack and release 0: the gain reaches its target within one block.
  MeDynamics* d = me_dyn_new();
  const MeDynParam instant[] = {{ME_DYN_ATTACK, 0}, {ME_DYN_RELEASE, 0}, {0, 0}};
  me_dyn_set_params(d, instant);
  me_dyn_set_on(d, 1);
  // Feeds three 10 ms blocks of one level and returns the gain reached. The processor is shared
  // between calls, so each level starts from the gain the previous one left.
  auto settle = [&](int32_t level) {
    for (int i = 0; i < 3; ++i) {
      Block b(441, level);
      me_dyn_process(d, &b.src, &b.dst, 0);
    }
    return d->gain / kOne;
  };
  // -40 dBFS is below the threshold: +16 dB. -10 dBFS is above: -10 x (1/5 - 1) = +8 dB.
  EXPECT_NEAR(settle(int32_t(0.01 * (1 << 23))), std::pow(10, 16 / 20.0), 0.05);
  // 0.316228 is 10^(-10 / 20), the amplitude of -10 dBFS.
  EXPECT_NEAR(settle(int32_t(0.316228 * (1 << 23))), std::pow(10, 8 / 20.0), 0.05);
  // Full scale is left at 0 dB.
  EXPECT_NEAR(settle((1 << 23) - 1), 1.0, 0.02);
  me_dyn_free(d);
}

TEST(Dynamics, LimiterPullsOversBackAndOverwriteSaturates) {
  MeDynamics* d = me_dyn_new();
  const MeDynParam limiter[] = {{ME_DYN_RATIO, 10 << 16}, {ME_DYN_THRESHOLD, 0}, {ME_DYN_ATTACK, 0}, {0, 0}};
  me_dyn_set_params(d, limiter);
  me_dyn_set_on(d, 1);
  const int32_t twice = 2 << 23;  // +6 dB over full scale
  Block first(441, twice);
  me_dyn_process(d, &first.src, &first.dst, 0);
  for (int32_t v : first.out) EXPECT_EQ(v, ME_MIX_MAX);  // gain 1.0 still: clamped
  Block second(441, twice);
  me_dyn_process(d, &second.src, &second.dst, 0);
  // The input is 6.02 dB over the threshold, so the gain goes to 6.02 x (1/10 - 1) = -5.4 dB, a
  // factor of about 0.54.
  EXPECT_NEAR(d->gain / kOne, std::pow(10, -6.02 * 0.9 / 20), 0.01);  // 0.9 dB back per dB over
  me_dyn_free(d);
}

TEST(Dynamics, AddingModeSaturates) {
  MeDynamics* d = me_dyn_new();
  Block b(4, INT32_MAX - 10);
  for (int32_t& v : b.out) v = INT32_MAX - 10;
  // The last argument 1 adds to what the output already holds. The sum is held at the limit of the
  // 32-bit word, not at ME_MIX_MAX as when overwriting.
  me_dyn_process(d, &b.src, &b.dst, 1);
  for (int32_t v : b.out) EXPECT_EQ(v, INT32_MAX);
  me_dyn_free(d);
}

}  // namespace
