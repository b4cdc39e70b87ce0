#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "scene/game/CMgMidiNotePool.h"

namespace {

// The producer pushes every event of a long song, retrying while the ring is full, while the
// consumer pops: each event arrives once, in order, with its own list, sequence and times.
TEST(NoteRingThreaded, ProducerAndConsumerHandOverEveryEventOnceInOrder) {
  constexpr int kEvents = 200000;
  std::vector<YMidiEvent> events(kEvents);
  YMidiEventList lists[3] = {};
  YMidiSequence sequences[2] = {};
  auto listOf = [&](int i) { return &lists[i % 3]; };
  auto sequenceOf = [&](int i) { return &sequences[i % 2]; };
  CMgMidiNotePool ring;
  std::thread producer([&] {
    for (int i = 0; i < kEvents; ++i)
      while (!ring.Push(&events[i], listOf(i), sequenceOf(i), static_cast<uint32_t>(i), static_cast<uint32_t>(i * 7)))
        std::this_thread::yield();
  });
  int next = 0;
  int wrong = 0;
  MidiNoteEvent out;
  while (next < kEvents) {
    if (!ring.Pop(&out)) {
      std::this_thread::yield();
      continue;
    }
    bool right = out.event == &events[next] && out.eventList == listOf(next) && out.sequence == sequenceOf(next) &&
                 out.feedTime == uint32_t(next) && out.beatLength == uint32_t(next * 7);
    wrong += right ? 0 : 1;
    ++next;
  }
  producer.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(ring.Pop(&out), 0);
}

}  // namespace
