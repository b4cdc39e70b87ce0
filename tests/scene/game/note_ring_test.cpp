/*
 * Checks on a single thread that the note ring hands events back in push order, refuses a push
 * when full, and can be reused after draining or clearing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/CMgMidiNotePool.h"

namespace {

TEST(NoteRing, The129thUnconsumedEventIsDroppedAndTheFirst128Kept) {
  // Indices 0 to 127 fill the ring, 128 is the refused push and 129 goes in after the drain.
  std::vector<YMidiEvent> events(130);
  YMidiEventList list = {};
  YMidiSequence sequence = {};
  CMgMidiNotePool ring;
  for (int i = 0; i < 128; ++i) ASSERT_EQ(ring.Push(&events[i], &list, &sequence, 10u * i, 96), 1) << i;
  EXPECT_EQ(ring.Push(&events[128], &list, &sequence, 9999, 96), 0);
  MidiNoteEvent out;
  for (int i = 0; i < 128; ++i) {
    ASSERT_EQ(ring.Pop(&out), 1) << i;
    EXPECT_EQ(out.event, &events[i]);
    EXPECT_EQ(out.feedTime, 10u * i);
  }
  EXPECT_EQ(ring.Pop(&out), 0);
  // One slot freed is one slot to push into again, at the wrapped index.
  EXPECT_EQ(ring.Push(&events[129], &list, &sequence, 7, 48), 1);
  // Beat length 48 differs from the earlier 96, so stale data left in a reused slot would show.
  ASSERT_EQ(ring.Pop(&out), 1);
  EXPECT_EQ(out.event, &events[129]);
  EXPECT_EQ(out.beatLength, 48u);
}

TEST(NoteRing, ClearEmptiesAndRewindsAndANullEventIsRefused) {
  YMidiEvent events[3] = {};
  CMgMidiNotePool ring;
  EXPECT_EQ(ring.Push(nullptr, nullptr, nullptr, 0, 0), 0);
  ring.Push(&events[0], nullptr, nullptr, 1, 1);
  ring.Push(&events[1], nullptr, nullptr, 2, 1);
  ring.Clear();
  MidiNoteEvent out;
  EXPECT_EQ(ring.Pop(&out), 0);
  // Getting the third event back proves neither cleared entry resurfaces.
  ring.Push(&events[2], nullptr, nullptr, 3, 1);
  ASSERT_EQ(ring.Pop(&out), 1);
  EXPECT_EQ(out.event, &events[2]);
}

}  // namespace
