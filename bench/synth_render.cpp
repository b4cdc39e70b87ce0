// The whole synthesizer path of one host buffer: the mixer's pull of 882 frames (two 10 ms
// quanta: voice manager pass, compressor, master limiter, 16-bit stereo conversion) at 1, 16, 32
// and 64 voices, filter on and off, with two new notes a quantum once the voices are full, so
// that stealing goes on all the time. Reports the real-time factor (audio time over render time)
// and the worst quantum (one 441-frame pull) seen, in this thread's CPU time so that being
// descheduled on a busy machine does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/engine/output/MeMixer.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthPort.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "tests/sound/engine/VoiceFixture.h"

namespace {

using voice_fixture::Instrument;

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// A song port at rest: controllers at their defaults, no bank map, nothing to step.
struct RestingPort {
  MeSynthPort base{&kOps};
  static constexpr MeSynthPortOps kOps = {
      nullptr, nullptr, [](MeSynthPort*, int, MeChannelSnapshot*) {}, nullptr, nullptr,
  };
};

std::unique_ptr<Instrument> MakeInstrument(bool filtered) {
  std::vector<int16_t> s(1 << 16);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i * 7919) % 40000 - 20000);
  auto inst = std::make_unique<Instrument>(voice_fixture::MakeWave16(s));
  inst->Loop(0, int32_t(s.size()) - 1);
  inst->region()->keyHigh = 127;
  inst->region()->velocityHigh = 127;
  if (filtered) {
    inst->articulation()->filterCutoff = 90 << 16;
    inst->articulation()->filterResonance = 6 << 16;
  }
  return inst;
}

void BM_SynthPull882(benchmark::State& state) {
  const int voices = int(state.range(0));
  const bool filtered = state.range(1) != 0;
  std::unique_ptr<Instrument> inst = MakeInstrument(filtered);
  RestingPort port;
  int status = 0;
  MeVoiceManager* manager = me_voice_manager_new(nullptr, &status);
  me_voice_manager_create_voices(manager, 64);
  me_voice_manager_add(manager, &port.base);
  me_synth_set_polyphony(manager, &port.base, voices);
  MeSynth* synth = me_voice_manager_find(manager, &port.base);
  for (MeSynthChannel& c : synth->channels) {
    me_instrument_addref(inst->get());
    c.instrument = inst->get();
  }
  MeMixer* mixer = me_output_mixer_new(nullptr, &status);
  me_mixer_set_voice_manager(mixer, manager);
  const MeSampleFormat f{ME_ENCODING_SIGNED, 16, 2, 44100u << 16};
  int32_t frames = 0;
  me_mixer_configure(mixer, &f, 1, &frames);
  std::vector<int16_t> out(882 * 2);
  void* buffers[1] = {out.data()};
  MeMixBuffers half{&f, 1, 441, buffers};

  int note = 0;
  auto notes = [&](int n) {
    for (int i = 0; i < n; ++i, ++note) {
      me_synth_note_on(manager, &port.base, 1, note % 16 == 9 ? 0 : note % 16, 30 + note % 60, 100);
    }
  };
  notes(voices);
  double worst = 0;
  double total = 0;
  for (auto _ : state) {
    for (int q = 0; q < 2; ++q) {
      notes(2);  // steals once the voices are full
      const double t0 = ThreadMicros();
      me_mixer_pull(mixer, &half);
      const double us = ThreadMicros() - t0;
      worst = std::max(worst, us);
      total += us;
    }
    benchmark::DoNotOptimize(out.data());
  }
  const double audioUs = double(state.iterations()) * 20000.0;
  state.counters["realtime_x"] = total > 0 ? audioUs / total : 0;
  state.counters["worst_quantum_us"] = worst;
  state.counters["voices_sounding"] = synth->activeVoices;
  state.SetLabel(filtered ? "filtered" : "plain");
  me_output_mixer_free(mixer);
  me_voice_manager_free(manager);
}

void Args(benchmark::internal::Benchmark* b) {
  for (int filtered = 1; filtered >= 0; --filtered) {
    for (int v : {1, 16, 32, 64}) b->Args({v, filtered});
  }
}
BENCHMARK(BM_SynthPull882)->Apply(Args)->Unit(benchmark::kMicrosecond);

}  // namespace
