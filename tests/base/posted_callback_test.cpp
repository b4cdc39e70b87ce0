#include "base/threads/PostedCallback.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/core/Memory.h"
#include "base/threads/ThreadTimer.h"
#include "base/threads/TimeFunctions.h"
#include "tests/base/UiLoopHarness.h"

namespace {

struct CallbackRun {
  uintptr_t arg1;
  uintptr_t arg2;
  uint64_t at;
};

class PostedCallbackTest : public ::testing::Test {
 protected:
  static void Record(void* target, uintptr_t arg1, uintptr_t arg2) {
    static_cast<std::vector<CallbackRun>*>(target)->push_back({arg1, arg2, TimeGetTickCount()});
  }

  ui_loop::VirtualLoop loop;
  std::vector<CallbackRun> runs;
};

TEST_F(PostedCallbackTest, ImmediateCallbacksRunInPostingOrderOnceEach) {
  for (uintptr_t i = 1; i <= 3; ++i) ASSERT_EQ(PostUiCallback(&runs, i, i * 10, Record, 0), 1);
  EXPECT_EQ(loop.pump.RunUntilIdle(), 3);
  ASSERT_EQ(runs.size(), 3u);
  for (uintptr_t i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[i].arg1, i + 1);
    EXPECT_EQ(runs[i].arg2, (i + 1) * 10);
  }
  loop.pump.RunFor(1000);
  EXPECT_EQ(runs.size(), 3u);
}

// Posts a second callback from inside the first: neither may run inside its own post.
struct Nested {
  std::vector<int> events;
  static void Inner(void* self, uintptr_t, uintptr_t) { static_cast<Nested*>(self)->events.push_back(3); }
  static void Outer(void* self, uintptr_t, uintptr_t) {
    auto* n = static_cast<Nested*>(self);
    n->events.push_back(1);
    PostUiCallback(n, 0, 0, Inner, 0);
    n->events.push_back(2);
  }
};

TEST_F(PostedCallbackTest, APostNeverRunsInsideThePostCall) {
  Nested n;
  ASSERT_EQ(PostUiCallback(&n, 0, 0, Nested::Outer, 0), 1);
  EXPECT_TRUE(n.events.empty());
  loop.pump.RunUntilIdle();
  EXPECT_EQ(n.events, (std::vector<int>{1, 2, 3}));
}

TEST_F(PostedCallbackTest, DelayedCallbackRunsOnceAfterItsDelayAndItsTimerGoes) {
  ASSERT_EQ(PostUiCallback(&runs, 7, 8, Record, 500), 1);
  loop.pump.RunFor(499);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(TimerCount(), 1);
  loop.pump.RunFor(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].at, 500u);
  EXPECT_EQ(runs[0].arg1, 7u);
  EXPECT_EQ(TimerCount(), 0);
  EXPECT_EQ(loop.queue.TimerCount(), 0u);
  loop.pump.RunFor(5000);
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(PostedCallbackTest, DelayCountsFromWhenTheRecordLeavesTheQueue) {
  ASSERT_EQ(PostUiCallback(&runs, 0, 0, Record, 500), 1);
  loop.clock.AdvanceBy(200);  // the loop was busy before it took the record
  loop.pump.RunFor(499);
  EXPECT_TRUE(runs.empty());
  loop.pump.RunFor(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].at, 700u);
}

TEST_F(PostedCallbackTest, ARecordWithoutCallbackIsOnlyFreed) {
  ASSERT_EQ(PostUiCallback(nullptr, 1, 2, nullptr, 0), 1);
  ASSERT_EQ(PostUiCallback(nullptr, 1, 2, nullptr, 30), 1);
  EXPECT_EQ(loop.pump.RunFor(100), 3);  // two records, then one timer tick
  EXPECT_EQ(TimerCount(), 0);
}

TEST_F(PostedCallbackTest, WithoutAUiWindowThePostFails) {
  SetUiCallbackWindow(nullptr);
  EXPECT_EQ(PostUiCallback(&runs, 0, 0, Record, 0), 0);
  EXPECT_EQ(loop.queue.PendingCount(), 0u);
}

TEST_F(PostedCallbackTest, ADelayedRecordWhoseTimerCannotStartIsDroppedUnrun) {
  loop.queue.SetTimerLimit(0);
  ASSERT_EQ(PostUiCallback(&runs, 0, 0, Record, 10), 1);
  loop.pump.RunFor(100);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(TimerCount(), 0);
}

struct UserMessage {
  uintptr_t message;
  uintptr_t wparam;
  intptr_t lparam;
};
std::vector<UserMessage> g_userMessages;
intptr_t OnUserMessage(uintptr_t message, uintptr_t wparam, intptr_t lparam) {
  g_userMessages.push_back({message, wparam, lparam});
  return 0;
}

TEST_F(PostedCallbackTest, KindZeroRecordsGoToTheApplication) {
  g_userMessages.clear();
  SetUserMessageHandler(OnUserMessage);
  auto* record = static_cast<YPostedCallback*>(MemAlloc(sizeof(YPostedCallback)));
  *record = {reinterpret_cast<void*>(0x1234), 5, 6, Record, 0, nullptr};
  ASSERT_TRUE(loop.queue.Post(ui_loop::MainWindow(), YWM_POSTED_CALLBACK, 0, reinterpret_cast<intptr_t>(record)));
  loop.pump.RunUntilIdle();
  SetUserMessageHandler(nullptr);
  ASSERT_EQ(g_userMessages.size(), 1u);
  EXPECT_EQ(g_userMessages[0].message, 0x1234u);
  EXPECT_EQ(g_userMessages[0].wparam, 5u);
  EXPECT_EQ(g_userMessages[0].lparam, 6);
  EXPECT_TRUE(runs.empty());  // the record's own callback is not called
}

TEST_F(PostedCallbackTest, ShutdownFreesWaitingRecordsAndTimersUnrun) {
  ASSERT_EQ(PostUiCallback(&runs, 0, 0, Record, 1000), 1);
  loop.pump.RunUntilIdle();                              // now waiting on its timer
  ASSERT_EQ(PostUiCallback(&runs, 0, 0, Record, 0), 1);  // still in the queue
  ASSERT_EQ(PostUiCallback(&runs, 0, 0, Record, 50), 1);
  EXPECT_EQ(loop.queue.PendingCount(), 2u);
  loop.Shutdown();
  // The leak check of the sanitizer build proves the records were freed.
  EXPECT_EQ(loop.queue.PendingCount(), 0u);
  EXPECT_EQ(loop.queue.TimerCount(), 0u);
  loop.pump.RunFor(2000);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
