// The game's event ring: a push and a pop on one thread, and a stream of events handed from a
// producer thread to the consumer.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "scene/game/CMgMidiNotePool.h"

namespace {

void BM_PushPopOneThread(benchmark::State& state) {
  CMgMidiNotePool ring;
  YMidiEvent event = {};
  YMidiEventList list = {};
  YMidiSequence sequence = {};
  MidiNoteEvent out;
  uint32_t t = 0;
  for (auto _ : state) {
    ring.Push(&event, &list, &sequence, ++t, 96);
    benchmark::DoNotOptimize(ring.Pop(&out));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PushPopOneThread);

// Events per second through the ring from a producer thread to a consumer that spins on it.
void BM_HandOverTwoThreads(benchmark::State& state) {
  constexpr int kEvents = 1 << 16;
  std::vector<YMidiEvent> events(kEvents);
  YMidiEventList list = {};
  YMidiSequence sequence = {};
  for (auto _ : state) {
    CMgMidiNotePool ring;
    std::thread producer([&] {
      for (int i = 0; i < kEvents; ++i)
        while (!ring.Push(&events[i], &list, &sequence, uint32_t(i), 96)) std::this_thread::yield();
    });
    MidiNoteEvent out;
    for (int got = 0; got < kEvents;) got += ring.Pop(&out);
    producer.join();
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_HandOverTwoThreads)->Unit(benchmark::kMillisecond);

}  // namespace
