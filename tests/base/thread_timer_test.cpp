/*
 * Drives the UI timer functions on a virtual clock and checks which callbacks ran and at what
 * tick. The fixture's loop supplies the clock, the queue and the pump, while Count, given to
 * StartTimer as the callback, appends to one global list that SetUp empties before a test. Ticks
 * are told apart by the int behind the user pointer, so that int must stay alive as long as its
 * timer can fire.
 */
#include "base/threads/ThreadTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/threads/TimeFunctions.h"
#include "tests/base/UiLoopHarness.h"

namespace {

struct Tick {
  int who;
  uint64_t at;
};
std::vector<Tick> g_ticks;

void Count(void* user) { g_ticks.push_back({*static_cast<int*>(user), TimeGetTickCount()}); }

class ThreadTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_ticks.clear(); }
  int CountFor(int who) const {
    int n = 0;
    for (const Tick& t : g_ticks) n += t.who == who;
    return n;
  }
  ui_loop::VirtualLoop loop;
};

TEST_F(ThreadTimerTest, TimersOfTheSameIntervalAreIndependent) {
  int one = 1, two = 2;
  _YTimerItem* a = StartTimer(100, Count, &one);
  _YTimerItem* b = StartTimer(100, Count, &two);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->timerId, 0u);
  EXPECT_NE(a->timerId, b->timerId);
  EXPECT_EQ(a->intervalMs, 100u);
  EXPECT_EQ(TimerCount(), 2);

  // Ticks fall due at 100, 200 and 300, and the one at the very end of the run still counts.
  loop.pump.RunFor(300);
  EXPECT_EQ(CountFor(1), 3);
  EXPECT_EQ(CountFor(2), 3);

  EXPECT_EQ(StopTimer(a), 1);
  loop.pump.RunFor(300);
  EXPECT_EQ(CountFor(1), 3);
  EXPECT_EQ(CountFor(2), 6);
  EXPECT_EQ(g_ticks.back().at, 600u);
  EXPECT_EQ(TimerCount(), 1);
  EXPECT_EQ(StopTimer(b), 1);
  // The queue keeps its own count, so stopping must remove the timer there as well as from the
  // list.
  EXPECT_EQ(loop.queue.TimerCount(), 0u);
}

TEST_F(ThreadTimerTest, FailingStartReturnsNullAndLeavesTheListAsItWas) {
  int one = 1;
  ASSERT_NE(StartTimer(10, Count, &one), nullptr);
  // The limit equals the number of timers already running, so the queue has to refuse the next
  // one.
  loop.queue.SetTimerLimit(1);
  EXPECT_EQ(StartTimer(10, Count, &one), nullptr);
  EXPECT_EQ(TimerCount(), 1);
  loop.pump.RunFor(10);
  EXPECT_EQ(g_ticks.size(), 1u);
}

TEST_F(ThreadTimerTest, StoppingTwiceOrNullIsRefused) {
  int one = 1;
  _YTimerItem* a = StartTimer(10, Count, &one);
  EXPECT_EQ(StopTimer(nullptr), 0);
  EXPECT_EQ(StopTimer(a), 1);
  EXPECT_EQ(StopTimer(a), 0);
  EXPECT_EQ(TimerCount(), 0);
}

TEST_F(ThreadTimerTest, AnUnknownIdDoesNothing) {
  int one = 1;
  _YTimerItem* a = StartTimer(10, Count, &one);
  TimerProc(a->timerId + 1000, 0);
  EXPECT_TRUE(g_ticks.empty());
  TimerProc(a->timerId, 0);
  EXPECT_EQ(g_ticks.size(), 1u);
}

// A posted chain keeps the queue busy; a due timer waits until the chain ends, then fires once.
struct Chain {
  int left;
  static void Step(void* self, uintptr_t, uintptr_t) {
    auto* c = static_cast<Chain*>(self);
    // The next step is posted before this one returns, so the queue holds a message until left
    // reaches 0. A start value of 20 gives 20 steps.
    if (--c->left > 0) PostUiCallback(c, 0, 0, Step, 0);
  }
};

TEST_F(ThreadTimerTest, ABusyQueueStarvesATimerWithoutBacklog) {
  int one = 1;
  StartTimer(50, Count, &one);
  loop.clock.AdvanceBy(50);  // due now
  Chain chain{20};
  PostUiCallback(&chain, 0, 0, Chain::Step, 0);
  // Each step leaves the next one waiting, so the timer gets no turn until the chain is done.
  plat::Message msg;
  int steps = 0;
  while (loop.queue.Peek(&msg) && msg.id != plat::kMsgTimer) {
    loop.queue.Dispatch(msg);
    loop.clock.AdvanceBy(10);
    ++steps;
  }
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(chain.left, 0);
  EXPECT_TRUE(g_ticks.empty());
  loop.queue.Dispatch(msg);  // 250 ms late, it fires once
  EXPECT_EQ(g_ticks.size(), 1u);
  // The clock stands at 250 after 20 steps of 10 ms. The next tick is due at 300, and those missed
  // at 100, 150 and 200 are not made up.
  loop.pump.RunFor(49);
  EXPECT_EQ(g_ticks.size(), 1u);
  loop.pump.RunFor(1);
  EXPECT_EQ(g_ticks.size(), 2u);
}

}  // namespace
