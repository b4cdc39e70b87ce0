// Whole voices on synthetic waves: start, preparation, the per-block update and the sample window
// (fetches, loops inside and across the 512-frame window, the release loop, the end of the wave),
// gains and pan, pitch steps and the articulation connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/engine/util/MeFixedUnits.h"
#include "sound/engine/voice/MeVoice.h"
#include "tests/sound/engine/VoiceFixture.h"

using voice_fixture::Connection;
using voice_fixture::Instrument;
using voice_fixture::MakeWave16;
using voice_fixture::MakeWave8;
using voice_fixture::Output;
using voice_fixture::StartVoice;

namespace {

MeChannelSnapshot Snapshot() {
  MeChannelSnapshot s;
  me_channel_snapshot_init(&s);
  return s;
}

std::vector<int16_t> Noise(int n, uint32_t seed = 1) {
  std::vector<int16_t> v(n);
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    v[i] = static_cast<int16_t>(seed >> 16);
  }
  return v;
}

// Renders `blocks` mono blocks of `frames`; the voice's state after each block goes to `states`.
std::vector<int32_t> RenderMono(MeVoice* v, const MeChannelSnapshot& snap, int blocks, int frames,
                                std::vector<int>* states = nullptr) {
  std::vector<int32_t> out(static_cast<size_t>(blocks) * frames, 0);
  for (int b = 0; b < blocks; ++b) {
    MeVoiceBlock block{frames, out.data() + static_cast<size_t>(b) * frames};
    int state = me_voice_update(v, &snap, &block);
    if (states) states->push_back(state);
  }
  return out;
}

// The 16-bit interpolation at a phase in frames (16.16), with the partner frame always the next
// frame of the wave (the guard after the last).
int32_t At(const std::vector<int16_t>& s, int16_t guard, uint64_t phase) {
  size_t i = phase >> 16;
  int32_t a = s[i], b = i + 1 < s.size() ? s[i + 1] : guard;
  return a + ((static_cast<int32_t>((phase & 0xFFFF) >> 1) * (b - a)) >> 15);
}

// The expected mono output at full gain of a wave played at `step` from frame 0, with an optional
// forward loop [start, end) taken while `loopUntil` frames have not been output.
std::vector<int32_t> Expected(const std::vector<int16_t>& s, uint32_t step, size_t frames, int32_t start = -1,
                              int32_t end = -1, size_t loopUntil = SIZE_MAX) {
  std::vector<int32_t> out;
  uint64_t phase = 0;
  for (size_t k = 0; k < frames; ++k) {
    if (start >= 0 && k < loopUntil) {
      while ((phase >> 16) >= static_cast<uint64_t>(end)) phase -= static_cast<uint64_t>(end - start) << 16;
    }
    if ((phase >> 16) >= s.size()) break;
    out.push_back((0xFFFF * At(s, 0, phase)) >> 8);
    phase += step;
  }
  return out;
}

TEST(Voice, PanLawAndGainsPerSide) {
  EXPECT_EQ(me_voice_pan_factor(0), 46341u);
  EXPECT_EQ(me_voice_pan_factor(-0x10000), 0u);
  EXPECT_EQ(me_voice_pan_factor(0x10000), 65535u);
  EXPECT_EQ(me_voice_pan_factor(0xFFFF), 65535u);

  Instrument inst(MakeWave16(std::vector<int16_t>(2000, 1000)));
  for (int32_t pan : {-0x10000, 0, 0xFFFF}) {
    inst.articulation()->pan = pan;
    MeVoice v;
    MeChannelSnapshot snap = Snapshot();
    ASSERT_EQ(StartVoice(&v, inst, snap, Output(2)), 0);
    std::vector<int32_t> out(2 * 441, 0);
    MeVoiceBlock block{441, out.data()};
    me_voice_update(&v, &snap, &block);
    const int32_t left = pan < 0 ? 65535 : pan == 0 ? 46341 : 0;
    const int32_t right = pan < 0 ? 0 : pan == 0 ? 46341 : 65535;
    EXPECT_EQ(out[0], (left * 1000) >> 8) << pan;  // no ramp: the note starts at full level
    EXPECT_EQ(out[1], (right * 1000) >> 8) << pan;
    EXPECT_EQ(out[880], (left * 1000) >> 8) << pan;
    me_voice_reset(&v);
  }
}

TEST(Voice, AttackRampsFromSilenceAndNoRampWithoutOne) {
  Instrument inst(MakeWave16(std::vector<int16_t>(3000, 1000)));
  inst.articulation()->volume.attack = 100;
  MeVoice v;
  MeChannelSnapshot snap = Snapshot();
  ASSERT_EQ(StartVoice(&v, inst, snap, Output(1)), 0);
  std::vector<int32_t> out = RenderMono(&v, snap, 2, 441);
  EXPECT_EQ(out[0], 0);  // the first block stays at the attack's start (output 0)
  EXPECT_EQ(out[440], 0);
  EXPECT_GT(out[441 + 440], 0);  // the second ramps towards 10%
  EXPECT_LT(out[441], out[441 + 440]);
  me_voice_reset(&v);
}

TEST(Voice, StepFollowsRatesTuningAndClamps) {
  struct Case {
    uint32_t waveRate;
    int32_t pitchOffset;  // semitones, 16.16
    uint32_t expect;
  };
  const Case cases[] = {
      {44100u << 16, 0, 0x10000},
      {22050u << 16, 0, 0x8000},
      {44100u << 16, 12 << 16, 0x20000},
      {44100u << 16, 100 << 16, ME_VOICE_MAX_STEP},
      {44100u << 16, -(100 << 16), ME_VOICE_MIN_STEP},
  };
  for (const Case& c : cases) {
    MeWaveSample* w = MakeWave16(std::vector<int16_t>(5000, 0));
    w->format.rate = c.waveRate;
    Instrument inst(w);
    inst.articulation()->pitchOffset = c.pitchOffset;
    MeVoice v;
    MeChannelSnapshot snap = Snapshot();
    ASSERT_EQ(StartVoice(&v, inst, snap, Output(1)), 0);
    RenderMono(&v, snap, 1, 64);
    EXPECT_NEAR(v.sample.step, c.expect, c.expect / 2000 + 1) << c.pitchOffset << " " << c.waveRate;
    me_voice_reset(&v);
  }
}

TEST(Voice, DeferredStartBeginsAtTheNextPassAndRatesRescale) {
  const std::vector<MeConnection> keyToPitch = {Connection(ME_SRC_KEY, ME_SRC_NONE, ME_DST_PITCH, 0, 0x32000000)};
  Instrument inst(MakeWave16(std::vector<int16_t>(5000, 0)), keyToPitch);
  MeChannelSnapshot snap = Snapshot();
  MeVoice v;
  me_voice_init(&v);
  ASSERT_EQ(me_voice_start(&v, 3, 7, 72, 100, inst.get(), 0, &snap), 0);
  EXPECT_EQ(v.state, ME_VOICE_STARTED);
  EXPECT_EQ(v.channel, 3 << 1);
  EXPECT_EQ(v.key, ME_VOICE_KEY_HELD | 72);
  EXPECT_EQ(v.tag, 7);
  EXPECT_EQ(inst.get()->refs, 2);
  EXPECT_EQ(v.sample.pitchRatio, 0x10000u);  // the key connection has not run yet
  me_voice_begin(&v, &snap);
  EXPECT_NEAR(v.sample.pitchRatio, 0x20000, 40);
  MeSampleFormat out = Output(2);
  ASSERT_EQ(me_voice_prepare_render(&v, &out), 0);
  EXPECT_NEAR(v.sample.pitchRatio, 0x20000, 40);
  out.rate = 22050u << 16;  // a new output format: the ratio follows from the previous rate
  ASSERT_EQ(me_voice_prepare_render(&v, &out), 0);
  EXPECT_NEAR(v.sample.pitchRatio, 0x40000, 80);
  v.state = ME_VOICE_SOUNDING;
  std::vector<int32_t> mix(2 * 220, 0);
  MeVoiceBlock block{220, mix.data()};
  EXPECT_EQ(v.ops->update(&v, &snap, &block), ME_VOICE_SOUNDING);
  v.ops->kill(&v);
  EXPECT_EQ(v.ops->update(&v, &snap, &block), ME_VOICE_FINISHED);
  v.ops->reset(&v);
  EXPECT_EQ(v.state, ME_VOICE_IDLE);
  EXPECT_EQ(inst.get()->refs, 1);
}

TEST(Voice, RefusesWhatItCannotPlay) {
  MeVoice v;
  me_voice_init(&v);
  MeChannelSnapshot snap = Snapshot();
  Instrument noWave(MakeWave16({0, 0, 0}));
  noWave.region()->wave = nullptr;
  EXPECT_EQ(me_voice_start(&v, 0, 1, 60, 100, noWave.get(), 0, &snap), ME_E_VOICE_NO_WAVE);
  EXPECT_EQ(v.state, ME_VOICE_IDLE);
  EXPECT_EQ(noWave.get()->refs, 1);  // only the fixture's reference

  MeWaveSample* signed8 = MakeWave8({1, 2, 3});
  signed8->format.encoding = ME_ENCODING_SIGNED;
  Instrument s8(signed8);
  EXPECT_EQ(StartVoice(&v, s8, snap, Output(2)), ME_E_VOICE_SAMPLE_FORMAT);
  me_voice_reset(&v);
  MeWaveSample* stereo = MakeWave16({1, 2, 3, 4});
  stereo->format.channels = 2;
  Instrument st(stereo);
  EXPECT_EQ(StartVoice(&v, st, snap, Output(2)), ME_E_VOICE_CHANNELS);
  me_voice_reset(&v);
  Instrument fine(MakeWave16({1, 2, 3, 4}));
  EXPECT_EQ(StartVoice(&v, fine, snap, Output(3)), ME_E_VOICE_CHANNELS);
  me_voice_reset(&v);
  EXPECT_EQ(fine.get()->refs, 1);
}

TEST(Voice, EndOfWaveInterpolatesWithTheGuardFrame) {
  // Four frames at step 0.5 give eight output frames, the last halfway to the guard frame.
  std::vector<int16_t> s = {0, 1000, 2000, 3000};
  MeWaveSample* w = MakeWave16(s, 0);
  w->format.rate = 22050u << 16;
  Instrument inst(w);
  MeVoice v;
  MeChannelSnapshot snap = Snapshot();
  ASSERT_EQ(StartVoice(&v, inst, snap, Output(1)), 0);
  std::vector<int> states;
  std::vector<int32_t> out = RenderMono(&v, snap, 2, 8, &states);
  const int32_t expect[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 1500};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], (0xFFFF * expect[i]) >> 8) << i;
  EXPECT_EQ(states[0], ME_VOICE_SOUNDING);
  EXPECT_EQ(states[1], ME_VOICE_FINISHED);  // the next block's fetch finds nothing
  for (int i = 8; i < 16; ++i) EXPECT_EQ(out[i], 0);
  EXPECT_EQ(inst.get()->refs, 1);  // the finished voice let go of the instrument

  // A wave of exactly two blocks: the third block ends the voice.
  std::vector<int16_t> n = Noise(882);
  Instrument two(MakeWave16(n));
  ASSERT_EQ(StartVoice(&v, two, snap, Output(1)), 0);
  states.clear();
  out = RenderMono(&v, snap, 3, 441, &states);
  EXPECT_EQ(states, (std::vector<int>{2, 2, 6}));
  std::vector<int32_t> want = Expected(n, 0x10000, 882);
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(out[i], want[i]) << i;
}

TEST(Voice, LoopsInsideAndAcrossTheWindow) {
  struct Case {
    int frames, start, endInclusive;
    uint32_t waveRate, outRate;  // Hz: they set the step
  };
  const Case cases[] = {
      {100, 20, 59, 44100, 44100},      // inside one window
      {100, 20, 99, 44100, 44100},      // ending on the last frame
      {3000, 100, 1599, 44100, 44100},  // longer than the window: streamed
      {3000, 700, 2100, 33075, 22050},  // streamed at step 1.5
      {1000, 10, 13, 44100, 22050},     // a loop shorter than two steps
      {1000, 10, 800, 11025, 44100},    // step 0.25
  };
  for (const Case& c : cases) {
    std::vector<int16_t> s = Noise(c.frames, static_cast<uint32_t>(c.start));
    MeWaveSample* w = MakeWave16(s);
    w->format.rate = c.waveRate << 16;
    Instrument inst(w);
    inst.Loop(c.start, c.endInclusive);
    MeVoice v;
    MeChannelSnapshot snap = Snapshot();
    ASSERT_EQ(StartVoice(&v, inst, snap, Output(1, c.outRate << 16)), 0);
    std::vector<int> states;
    std::vector<int32_t> out = RenderMono(&v, snap, 20, 441, &states);
    const uint32_t step = static_cast<uint32_t>((uint64_t{c.waveRate} << 16) / c.outRate);
    std::vector<int32_t> want = Expected(s, step, out.size(), c.start, c.endInclusive + 1);
    ASSERT_EQ(want.size(), out.size());
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], want[i]) << c.frames << "/" << c.start << " at " << i;
    EXPECT_EQ(states.back(), ME_VOICE_SOUNDING);
    me_voice_reset(&v);
  }
}

TEST(Voice, ReleaseLoopPlaysOnToTheEndAfterNoteOff) {
  std::vector<int16_t> s = Noise(1500);
  Instrument inst(MakeWave16(s));
  inst.Loop(200, 399, true);
  inst.articulation()->volume.release = 5000;
  MeVoice v;
  MeChannelSnapshot snap = Snapshot();
  ASSERT_EQ(StartVoice(&v, inst, snap, Output(1)), 0);
  RenderMono(&v, snap, 4, 441);  // 1764 frames, all inside the loop after the first 200
  const int32_t inLoop = v.sample.position;
  EXPECT_GE(inLoop, 200);
  EXPECT_LT(inLoop, 400);
  // The pedal holds the loop after note off.
  snap.sustain = 127;
  v.key &= static_cast<uint8_t>(~ME_VOICE_KEY_HELD);
  RenderMono(&v, snap, 2, 441);
  EXPECT_LT(v.sample.position, 400);
  snap.sustain = 0;
  me_voice_release(&v);
  std::vector<int> states;
  RenderMono(&v, snap, 6, 441, &states);
  EXPECT_EQ(states.back(), ME_VOICE_FINISHED);  // played through to frame 1500 and ended
  EXPECT_EQ(states[1], ME_VOICE_RELEASED);
}

TEST(Voice, KillAndCutEndTheVoice) {
  Instrument inst(MakeWave16(std::vector<int16_t>(100000, 1000)));
  inst.Loop(10, 5000);
  MeVoice v;
  MeChannelSnapshot snap = Snapshot();
  ASSERT_EQ(StartVoice(&v, inst, snap, Output(1)), 0);
  RenderMono(&v, snap, 2, 441);
  me_voice_cut(&v);
  EXPECT_EQ(v.startTime, ME_VOICE_NO_START_TIME);
  std::vector<int> states;
  RenderMono(&v, snap, 4, 441, &states);
  EXPECT_EQ(states[0], ME_VOICE_CUT);
  EXPECT_EQ(states.back(), ME_VOICE_FINISHED);

  ASSERT_EQ(StartVoice(&v, inst, snap, Output(1)), 0);
  RenderMono(&v, snap, 1, 441);
  me_voice_kill(&v);
  states.clear();
  std::vector<int32_t> out = RenderMono(&v, snap, 1, 441, &states);
  EXPECT_EQ(states[0], ME_VOICE_FINISHED);
  EXPECT_GT(out[0], 0);
  EXPECT_LT(out[440], out[0] / 100);  // ramped to silence across the block
  EXPECT_EQ(inst.get()->refs, 1);
}

TEST(Voice, VelocityKeyAndControllerConnections) {
  // The bank's defaults: key to pitch, velocity and volume to gain (concave, inverted), bend wheel.
  const std::vector<MeConnection> connections = {
      Connection(ME_SRC_KEY, ME_SRC_NONE, ME_DST_PITCH, 0, 0x32000000),
      Connection(ME_SRC_VELOCITY, ME_SRC_NONE, ME_DST_GAIN, 0x8400, static_cast<int32_t>(0xFC400000u)),
      Connection(ME_SRC_PITCH_WHEEL, ME_SRC_BEND_RANGE, ME_DST_PITCH, 0x4000, 0x32000000),
      Connection(ME_SRC_VOLUME, ME_SRC_NONE, ME_DST_GAIN, 0x8400, static_cast<int32_t>(0xFC400000u)),
  };
  Instrument inst(MakeWave16(std::vector<int16_t>(20000, 1000)), connections);
  inst.region()->sample.unityNote = 60;
  MeChannelSnapshot snap = Snapshot();
  MeVoice v;
  ASSERT_EQ(StartVoice(&v, inst, snap, Output(1), 72, 127), 0);
  RenderMono(&v, snap, 1, 64);
  EXPECT_NEAR(v.sample.step / 65536.0, 2.0, 0.002);  // an octave above the unity note
  EXPECT_NEAR(20 * std::log10(v.gain.gain / 65536.0), 0.0, 0.05);
  snap.pitchBend = 0x3FFF;
  RenderMono(&v, snap, 1, 64);
  EXPECT_NEAR(v.sample.step / 65536.0, 2.0 * std::pow(2.0, 2.0 / 12), 0.004);  // two semitones up
  // Channel volume through the inverted concave curve: 40 log10(v) dB, as DLS defines it.
  snap.pitchBend = 8192;
  for (uint16_t volume : {0x3FFF, 0x3000, 0x2000, 0x1000, 0x400, 0x100}) {
    snap.volume = volume;
    RenderMono(&v, snap, 1, 64);
    EXPECT_NEAR(20 * std::log10(v.gain.gain / 65536.0), 40 * std::log10(volume * 4 / 65536.0), 0.2) << volume;
  }
  me_voice_reset(&v);
  // Velocity 64: 40 log10(64/127) dB.
  snap = Snapshot();
  ASSERT_EQ(StartVoice(&v, inst, snap, Output(1), 60, 64), 0);
  RenderMono(&v, snap, 1, 64);
  EXPECT_NEAR(20 * std::log10(v.gain.gain / 65536.0), 40 * std::log10(64.0 / 127), 0.2);
  EXPECT_NEAR(v.sample.step / 65536.0, 1.0, 0.001);
  me_voice_reset(&v);
}

TEST(Voice, NoteStartGainIsCappedAtEightAndSilentBelowMinus96Decibels) {
  // Velocity 64 on a linear curve is exactly half of the scale: the connection's amount is `cb`.
  const double cases[] = {0, 60.2, -60.2, -600, 179, 180, 181, 200, 240, 241, 1000, -959, -961, -2000};
  MeChannelSnapshot snap = Snapshot();
  for (double cb : cases) {
    const auto scale = static_cast<int32_t>(std::lround(2 * cb * 65536));
    Instrument inst(MakeWave16(std::vector<int16_t>(64, 1000)),
                    {Connection(ME_SRC_VELOCITY, ME_SRC_NONE, ME_DST_GAIN, 0, scale)});
    MeVoice v;
    ASSERT_EQ(StartVoice(&v, inst, snap, Output(1), 60, 64), 0);
    const double amount = (scale / 2) / 65536.0;
    const double expected = amount < -960 ? 0 : std::min(std::pow(10.0, amount / 200), 8.0) * 65536;
    EXPECT_NEAR(v.gain.baseGain, expected, expected * 1e-3 + 0.6) << cb;
    me_voice_reset(&v);
  }
}

TEST(Voice, UnitConversionsFollowTheirDefinitions) {
  for (double tc = -12000; tc <= 8000; tc += 731) {
    int32_t fx = static_cast<int32_t>(tc * 65536);
    EXPECT_NEAR(me_timecents_to_ms(fx), std::min(40000.0, 1000 * std::exp2(tc / 1200)),
                1000 * std::exp2(tc / 1200) * 1e-4 + 1)
        << tc;
    EXPECT_NEAR(me_timecents_to_fx(fx) / 65536.0, std::exp2(tc / 1200), std::exp2(tc / 1200) * 1e-4 + 2e-5) << tc;
  }
  for (double cents = -3000; cents <= 12000; cents += 377) {
    double hz = 440 * std::exp2((cents / 100 - 69) / 12);
    EXPECT_NEAR(me_pitch_to_hz(static_cast<int32_t>(cents * 65536)) / 65536.0, hz, hz * 1e-4 + 1e-4) << cents;
  }
}

}  // namespace
