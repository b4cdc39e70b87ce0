// Envelopes and LFOs stepped block by block, against the DLS definitions: attack linear in
// amplitude, decay and release falling about 96 dB over their nominal time, sustain in 0.188 dB
// steps; and the LFO's delay and triangle.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/engine/voice/MeEnvelope.h"
#include "sound/engine/voice/MeLfo.h"

namespace {

MeVolumeEnvelope Volume(uint16_t delay, uint16_t attack, uint16_t hold, uint32_t decay, int32_t sustain,
                        uint32_t release) {
  MeVolumeEnvelope e;
  me_eg_volume_reset(&e);
  e.times[ME_EG_DELAY] = delay;
  e.times[ME_EG_ATTACK] = attack;
  e.times[ME_EG_HOLD] = hold;
  me_eg_set_decay(&e, decay);
  me_eg_set_release(&e, release);
  me_eg_set_sustain(&e, sustain);
  me_eg_volume_begin(&e);
  return e;
}

double Db(uint32_t level) { return 20 * std::log10(level / 4294901760.0); }

TEST(VoiceEnvelope, RateMultipliers) {
  EXPECT_EQ(me_eg_rate(0), 0u);
  EXPECT_EQ(me_eg_rate(10), 0u);  // silent after one step
  EXPECT_EQ(me_eg_rate(20), 2u);  // 2/65536
  uint32_t previous = 0;
  for (uint32_t ms = 20; ms <= 40000; ms += 10) {
    uint32_t r = me_eg_rate(ms);
    EXPECT_GE(r, previous) << ms;
    EXPECT_LT(r, 0x10000u) << ms;
    previous = r;
  }
}

TEST(VoiceEnvelope, DecayAndReleaseFallAbout96DbOverTheirTime) {
  for (uint32_t ms : {30u, 50u, 100u, 250u, 1000u, 3000u, 10000u, 40000u}) {
    MeVolumeEnvelope e = Volume(0, 0, 0, ms, 0, ms);
    uint32_t level = ME_EG_FULL_LEVEL;
    for (uint32_t t = 0; t < ms; t += 10) level = static_cast<uint32_t>((uint64_t{level} * e.decayRate) >> 16);
    EXPECT_LT(Db(level), -90.0) << ms;
    EXPECT_GT(Db(level), -120.0) << ms;
    // The envelope itself: released from full at once, silent (off) around the nominal time.
    MeVolumeEnvelope r = Volume(0, 0, 0, 0, 0x10000, ms);
    me_eg_volume_step(&r, 1);
    ASSERT_EQ(r.output, 0xFFFFu);
    int steps = 0;
    while (me_eg_volume_step(&r, 0) != ME_EG_OFF && steps < 10000) ++steps;
    EXPECT_NEAR(steps * 10.0, ms, ms * 0.25 + 10) << ms;
  }
}

TEST(VoiceEnvelope, AttackIsLinearAndHoldsAtFull) {
  MeVolumeEnvelope e = Volume(20, 100, 30, 1000, 0x10000, 100);
  EXPECT_EQ(me_eg_volume_step(&e, 1), ME_EG_DELAY);
  EXPECT_EQ(e.output, 0u);
  me_eg_volume_step(&e, 1);
  EXPECT_EQ(e.output, 0u);
  for (int k = 0; k < 10; ++k) {
    ASSERT_EQ(me_eg_volume_step(&e, 1), ME_EG_ATTACK);
    EXPECT_NEAR(e.output, 65536.0 * k / 10, 1.0) << k;
  }
  EXPECT_EQ(me_eg_volume_step(&e, 1), ME_EG_HOLD);
  EXPECT_EQ(e.output, 0xFFFFu);
  // The step that enters a stage is its first 10 ms: three blocks at full for a 30 ms hold.
  me_eg_volume_step(&e, 1);
  EXPECT_EQ(me_eg_volume_step(&e, 1), ME_EG_HOLD);
  EXPECT_EQ(me_eg_volume_step(&e, 1), ME_EG_DECAY);
}

TEST(VoiceEnvelope, ImmediateStartAndZeroRelease) {
  MeVolumeEnvelope e = Volume(0, 0, 0, 0, 0x10000, 0);
  EXPECT_EQ(e.stage, ME_EG_ATTACK);
  EXPECT_EQ(e.level, ME_EG_FULL_LEVEL);
  EXPECT_EQ(me_eg_volume_step(&e, 1), ME_EG_SUSTAIN);
  EXPECT_EQ(e.output, 0xFFFFu);
  EXPECT_EQ(me_eg_volume_step(&e, 0), ME_EG_OFF);  // a 0 ms release goes straight to off
  // 10 ms: one more step at the level, then silence.
  e = Volume(0, 0, 0, 0, 0x10000, 10);
  me_eg_volume_step(&e, 1);
  EXPECT_EQ(me_eg_volume_step(&e, 0), ME_EG_RELEASE);
  EXPECT_EQ(e.output, 0xFFFFu);
  EXPECT_EQ(me_eg_volume_step(&e, 0), ME_EG_OFF);
}

TEST(VoiceEnvelope, ReleaseInAttackStartsFromTheAttackLevel) {
  MeVolumeEnvelope e = Volume(0, 200, 0, 0, 0x10000, 1000);
  for (int k = 0; k < 11; ++k) me_eg_volume_step(&e, 1);  // half way up
  const uint32_t reached = e.output;
  EXPECT_NEAR(reached, 0x8000, 2);
  EXPECT_EQ(me_eg_volume_step(&e, 0), ME_EG_RELEASE);
  EXPECT_LE(e.output, reached + 1);
  EXPECT_GT(e.output, reached * 9 / 10);
}

TEST(VoiceEnvelope, SustainLevels) {
  MeVolumeEnvelope e = Volume(0, 0, 0, 0, 0x10000, 0);
  EXPECT_EQ(e.sustainLevel, ME_EG_FULL_LEVEL);
  me_eg_set_sustain(&e, 0x8000);
  EXPECT_EQ(e.sustainLevel, 256u * 0xFFFF);  // index 256: about -48 dB
  EXPECT_NEAR(Db(e.sustainLevel), -48.2, 0.1);
  me_eg_set_sustain(&e, 0);
  EXPECT_NEAR(Db(e.sustainLevel), -96.3, 0.2);
  // Decay stops at the sustain level and stays there while held.
  e = Volume(0, 0, 0, 500, 0x8000, 500);
  int steps = 0;
  while (me_eg_volume_step(&e, 1) != ME_EG_SUSTAIN && steps < 1000) ++steps;
  EXPECT_LT(steps, 50);
  EXPECT_EQ(e.level, 256u * 0xFFFF);
  EXPECT_EQ(me_eg_volume_step(&e, 1), ME_EG_SUSTAIN);
  // Held again during release while above sustain: back to decay.
  MeVolumeEnvelope up = Volume(0, 0, 0, 500, 0x4000, 5000);
  me_eg_volume_step(&up, 1);
  me_eg_volume_step(&up, 0);
  EXPECT_EQ(up.stage, ME_EG_RELEASE);
  EXPECT_EQ(me_eg_volume_step(&up, 1), ME_EG_DECAY);
}

TEST(VoiceEnvelope, FastReleaseSilencesWithin15Ms) {
  MeVolumeEnvelope e = Volume(0, 0, 0, 0, 0x10000, 5000);
  me_eg_volume_step(&e, 1);
  me_eg_volume_cut(&e);
  me_eg_volume_step(&e, 1);
  EXPECT_EQ(e.output, 0xFFFFu);
  me_eg_volume_step(&e, 1);
  EXPECT_LE(e.output, 2u);
  EXPECT_EQ(me_eg_volume_step(&e, 1), ME_EG_OFF);

  MeModEnvelope m;
  me_eg_mod_reset(&m);
  m.times[ME_EG_FAST_RELEASE] = 40;
  me_eg_mod_set_sustain(&m, 0x10000);
  me_eg_mod_begin(&m);
  me_eg_mod_step(&m, 1);
  ASSERT_EQ(m.output, 0xFFFFu);
  me_eg_mod_cut(&m);
  uint32_t last = m.output;
  int steps = 0;
  while (me_eg_mod_step(&m, 1) != ME_EG_OFF) {
    EXPECT_LT(m.output, last);
    last = m.output;
    ++steps;
  }
  EXPECT_LE(steps * 10, 40);
}

TEST(VoiceEnvelope, ModulationSegmentsAreLinearAndReleaseContinues) {
  MeModEnvelope m;
  me_eg_mod_reset(&m);
  m.times[ME_EG_ATTACK] = 100;
  m.times[ME_EG_DECAY] = 200;
  m.times[ME_EG_RELEASE] = 400;
  me_eg_mod_set_sustain(&m, 0x4000);
  me_eg_mod_begin(&m);
  for (int k = 0; k < 10; ++k) {
    me_eg_mod_step(&m, 1);
    EXPECT_NEAR(m.output, 65536.0 * k / 10, 1.0);
  }
  me_eg_mod_step(&m, 1);
  EXPECT_EQ(m.output, 0xFFFFu);  // top of the attack: hold has no time
  me_eg_mod_step(&m, 1);
  EXPECT_EQ(m.stage, ME_EG_DECAY);
  me_eg_mod_step(&m, 1);
  EXPECT_NEAR(m.output, 0xFFFF - 65536.0 * 10 / 200, 2.0);
  while (m.stage == ME_EG_DECAY) me_eg_mod_step(&m, 1);
  EXPECT_EQ(m.stage, ME_EG_SUSTAIN);
  EXPECT_EQ(m.output, 0x3FFFu);
  // Release from a quarter: the 400 ms fall resumes at a quarter, about 100 ms from its end.
  int steps = 0;
  while (me_eg_mod_step(&m, 0) != ME_EG_OFF) ++steps;
  EXPECT_NEAR(steps * 10, 100, 20);
}

TEST(VoiceLfo, DelayThenTriangle) {
  MeLfo lfo;
  me_lfo_reset(&lfo);
  EXPECT_EQ(lfo.output, ME_LFO_MEAN);
  me_lfo_set(&lfo, 1000, 200);
  for (int k = 0; k < 100; ++k) {
    me_lfo_step(&lfo);
    ASSERT_EQ(lfo.output, ME_LFO_MEAN) << k;  // no modulation for the first second
  }
  uint32_t top = 0, bottom = 0x10000;
  for (int k = 0; k < 40; ++k) {
    me_lfo_step(&lfo);
    top = std::max(top, lfo.output);
    bottom = std::min(bottom, lfo.output);
  }
  EXPECT_EQ(top, 0x10000u);
  EXPECT_EQ(bottom, 0u);
  // Period: it comes back to the same value every 200 ms.
  uint32_t seen = lfo.output;
  for (int k = 0; k < 20; ++k) me_lfo_step(&lfo);
  EXPECT_EQ(lfo.output, seen);
  me_lfo_set(&lfo, 50000, 3);
  EXPECT_EQ(lfo.delay, 10000);
  EXPECT_EQ(lfo.period, 50);
}

}  // namespace
