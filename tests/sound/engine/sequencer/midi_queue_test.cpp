/*
 * Checks the queue that holds MIDI events until a clock reaches their time. Push marks an event
 * with an id in data1 and Pop drains what is due, so an expectation reads as a list of ids in
 * release order. The tests cover that order, the wrap of the 32-bit clock, the reuse of nodes and
 * who owns system exclusive bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/songport/MeMidiQueue.h"
#include "sound/engine/util/MeStatus.h"

namespace {

class MidiQueue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(me_midi_queue_init(&queue_), ME_OK); }
  void TearDown() override { me_midi_queue_destroy(&queue_); }
  // Pushes an event whose data1 is `id`.
  void Push(uint32_t time, uint8_t id) {
    MeMidiEvent e = {};
    e.time = time;
    e.status = 0x90;
    e.bytes.data1 = id;
    ASSERT_EQ(me_midi_queue_push(&queue_, &e), ME_OK);
  }
  std::vector<int> Pop(uint32_t clock) {
    std::vector<int> ids;
    MeMidiEvent e;
    uint8_t* copy = nullptr;
    while (me_midi_queue_pop_due(&queue_, clock, &e, &copy)) {
      ids.push_back(e.bytes.data1);
      // The copy that comes with a popped event belongs to the caller, so it is freed before the
      // next pop.
      me_free(copy);
    }
    return ids;
  }
  MeMidiQueue queue_;
};

TEST_F(MidiQueue, ImmediateFirstThenByTimeInArrivalOrder) {
  Push(300, 1);
  Push(100, 2);
  Push(300, 3);
  Push(0, 4);  // immediate, after timed ones: routed first
  Push(200, 5);
  Push(100, 6);
  Push(0, 7);
  Push(400, 8);
  EXPECT_EQ(me_midi_queue_count(&queue_), 8);
  EXPECT_EQ(Pop(50), (std::vector<int>{4, 7}));
  EXPECT_EQ(Pop(300), (std::vector<int>{2, 6, 5, 1, 3}));
  EXPECT_EQ(Pop(0xFFFFFFF0u), std::vector<int>{});  // before 400 on the wrapping clock
  EXPECT_EQ(Pop(400), std::vector<int>{8});
}

TEST_F(MidiQueue, OrderAcrossTheClockWrap) {
  Push(5000, 1);         // after the wrap
  // From 0xFFFFF800 this time is 2048 back and 5000 is 7048 ahead, though 5000 is the smaller
  // number.
  Push(0xFFFFF000u, 2);  // before it
  EXPECT_EQ(Pop(0xFFFFF800u), std::vector<int>{2});
  EXPECT_EQ(Pop(0xFFFFFFFFu), std::vector<int>{});
  EXPECT_EQ(Pop(6000), std::vector<int>{1});
}

TEST_F(MidiQueue, ManyEventsReuseTheirNodes) {
  for (int round = 0; round < 3; ++round) {
    // The times scatter over 1000 to 1096, so all 40 are due at 2000 and their nodes are free for
    // the next round.
    for (int i = 0; i < 40; ++i) Push(uint32_t(1000 + (i * 7919) % 97), uint8_t(i));
    std::vector<int> ids = Pop(2000);
    ASSERT_EQ(ids.size(), 40u);
  }
  int blocks = 0;
  // The first word of a block points to the next block. Without reuse, 120 nodes would need eight
  // blocks.
  for (MeQueueBlock* b = queue_.blocks; b; b = *reinterpret_cast<MeQueueBlock**>(b)) ++blocks;
  EXPECT_EQ(blocks, 3);  // 40 nodes: three blocks of 16
}

TEST_F(MidiQueue, SystemExclusiveIsCopied) {
  uint8_t bytes[] = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
  MeMidiEvent e = {};
  e.status = 0xF0;
  e.data = bytes;
  ASSERT_EQ(me_midi_queue_push(&queue_, &e), ME_OK);
  // Changing the source after the push shows whether the queue kept its own bytes.
  bytes[3] = 0x55;
  MeMidiEvent out;
  uint8_t* copy = nullptr;
  ASSERT_EQ(me_midi_queue_pop_due(&queue_, 0, &out, &copy), 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(out.data, copy);
  EXPECT_EQ(copy[3], 0x01);
  EXPECT_EQ(me_sysex_length(copy, 100), 5);
  me_free(copy);
  // A message without its end is refused.
  uint8_t open[] = {0x7E, 0x7F};
  e.data = open;
  EXPECT_EQ(me_sysex_length(open, 2), 0);
}

}  // namespace
