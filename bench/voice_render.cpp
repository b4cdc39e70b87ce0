// The voice render loops through the voice's update: ns per voice-frame for each of the eight loops
// at steps 0.5, 1, 2 and 31.9, with a short loop that wraps inside the window ("looped") and with a
// loop far longer than the window, read through repeated fetches ("streamed"). Also 64 filtered
// 16-bit stereo voices filling an 882-frame buffer (two 441-frame blocks).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/engine/voice/MeVoice.h"
#include "tests/sound/engine/VoiceFixture.h"

namespace {

using voice_fixture::Instrument;

constexpr int kBlock = 441;
constexpr int kWaveFrames = 1 << 20;

struct Setup {
  bool wide, filtered, stereo;
};

const Setup kLoops[8] = {
    {false, false, false}, {true, false, false}, {false, false, true}, {true, false, true},
    {false, true, false},  {true, true, false},  {false, true, true},  {true, true, true},
};
const char* const kLoopNames[8] = {"u8_mono",          "s16_mono",         "u8_stereo",
                                   "s16_stereo",       "u8_filter_mono",   "s16_filter_mono",
                                   "u8_filter_stereo", "s16_filter_stereo"};
const uint32_t kSteps[4] = {0x8000, 0x10000, 0x20000, 0x1FE666};  // 0.5, 1, 2, 31.9

std::unique_ptr<Instrument> MakeInstrument(bool wide, bool filtered, bool looped) {
  MeWaveSample* wave;
  if (wide) {
    std::vector<int16_t> s(kWaveFrames);
    for (int i = 0; i < kWaveFrames; ++i)
      s[i] = static_cast<int16_t>((i % 50000) * 7 % 50000 - 25000);
    wave = voice_fixture::MakeWave16(s);
  } else {
    std::vector<uint8_t> s(kWaveFrames);
    for (int i = 0; i < kWaveFrames; ++i) s[i] = static_cast<uint8_t>(i * 13);
    wave = voice_fixture::MakeWave8(s);
  }
  auto inst = std::make_unique<Instrument>(wave);
  if (looped) inst->Loop(1000, 1299);   // 300 frames: inside one window
  else inst->Loop(0, kWaveFrames - 1);  // the whole wave, streamed 512 frames at a time
  if (filtered) {
    inst->articulation()->filterCutoff = 90 << 16;
    inst->articulation()->filterResonance = 6 << 16;
  }
  return inst;
}

void StartAt(MeVoice* v, const Instrument& inst, bool stereo, uint32_t step) {
  MeChannelSnapshot snap;
  me_channel_snapshot_init(&snap);
  voice_fixture::StartVoice(v, inst, snap, voice_fixture::Output(stereo ? 2 : 1));
  v->sample.pitchRatio = step;  // no connections: the block's step is the ratio
}

void BM_VoiceLoop(benchmark::State& state) {
  const Setup& setup = kLoops[state.range(0)];
  const uint32_t step = kSteps[state.range(1)];
  const bool looped = state.range(2) != 0;
  std::unique_ptr<Instrument> inst = MakeInstrument(setup.wide, setup.filtered, looped);
  MeVoice voice;
  StartAt(&voice, *inst, setup.stereo, step);
  MeChannelSnapshot snap;
  me_channel_snapshot_init(&snap);
  std::vector<int32_t> mix(2 * kBlock, 0);
  MeVoiceBlock block{kBlock, mix.data()};
  for (auto _ : state) {
    me_voice_update(&voice, &snap, &block);
    benchmark::DoNotOptimize(mix.data());
    if (voice.state == ME_VOICE_FINISHED) state.SkipWithError("voice ended");
  }
  state.SetLabel(std::string(kLoopNames[state.range(0)]) + (looped ? " looped" : " streamed"));
  state.counters["ns_per_voice_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBlock,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  me_voice_reset(&voice);
}

void Args(benchmark::internal::Benchmark* b) {
  for (int loop = 0; loop < 8; ++loop) {
    for (int step = 0; step < 4; ++step) {
      for (int looped = 1; looped >= 0; --looped) b->Args({loop, step, looped});
    }
  }
}
BENCHMARK(BM_VoiceLoop)->Apply(Args)->Unit(benchmark::kMicrosecond);

// The synthesizer's budget: 64 filtered 16-bit stereo voices at step 1 fill an 882-frame buffer.
void BM_64VoicesFill882(benchmark::State& state) {
  std::unique_ptr<Instrument> inst = MakeInstrument(true, true, false);
  std::vector<MeVoice> voices(64);
  for (int i = 0; i < 64; ++i)
    StartAt(&voices[i], *inst, true, 0x10000 + static_cast<uint32_t>(i) * 37);
  MeChannelSnapshot snap;
  me_channel_snapshot_init(&snap);
  std::vector<int32_t> mix(2 * 2 * kBlock, 0);
  for (auto _ : state) {
    for (int half = 0; half < 2; ++half) {
      MeVoiceBlock block{kBlock, mix.data() + 2 * kBlock * half};
      for (MeVoice& v : voices) me_voice_update(&v, &snap, &block);
    }
    benchmark::DoNotOptimize(mix.data());
  }
  state.counters["ns_per_voice_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 64 * 2 * kBlock,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (MeVoice& v : voices) me_voice_reset(&v);
}
BENCHMARK(BM_64VoicesFill882)->Unit(benchmark::kMicrosecond);

}  // namespace
