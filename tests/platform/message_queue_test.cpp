/*
 * Checks a message queue on one thread under a clock that moves only when a test or the pump
 * advances it, so due times are exact numbers. Peek and Get hand out posted messages first, then a
 * quit, then synthetic messages, then due timers, and several tests pin a part of that order. A
 * timer's callback runs when its message is dispatched, by the pump or by a direct Dispatch, and
 * not when the message is taken. The callbacks append to one global list, which the fixture
 * empties before each test.
 */
#include "platform/window/MessageQueue.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <vector>

#include "platform/window/TestPump.h"

namespace {

using plat::Message;
using plat::MessageQueue;
using plat::VirtualClock;

// The handle points at no window; tests may compare it or let the queue carry it, but nothing may
// dereference it.
plat::WindowHandle FakeWindow(uintptr_t n) { return reinterpret_cast<plat::WindowHandle>(n); }

// Records every timer firing, in order, with the time it fired at.
struct Fired {
  uint32_t id;
  uint64_t at;
};
// Global because the timer callback receives only an id and a time, with no user pointer through
// which a test could pass its own list.
std::vector<Fired> g_fired;
void RecordTimer(uint32_t id, uint64_t now) { g_fired.push_back({id, now}); }

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override { g_fired.clear(); }
  // Declaration order matters: the queue takes the clock's address and the pump is built from
  // both, so the clock has to be constructed first and destroyed last.
  VirtualClock clock;
  MessageQueue queue{&clock};
  plat::TestPump pump{queue, clock};
};

TEST_F(QueueTest, PostedMessagesComeOutInOrderWithTheirFields) {
  ASSERT_TRUE(queue.Post(FakeWindow(7), plat::kMsgUser + 1, 1, 100));
  ASSERT_TRUE(queue.Post(nullptr, 0x1234, 2, -5));
  clock.AdvanceBy(3);
  ASSERT_TRUE(queue.Post(FakeWindow(8), 0x20, 3, 300));
  EXPECT_EQ(queue.PendingCount(), 3u);

  Message m;
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.window, FakeWindow(7));
  EXPECT_EQ(m.id, plat::kMsgUser + 1);
  EXPECT_EQ(m.wparam, 1u);
  EXPECT_EQ(m.lparam, 100);
  EXPECT_EQ(m.time, 0u);  // the clock's start is a real time
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.window, nullptr);
  EXPECT_EQ(m.id, 0x1234u);
  EXPECT_EQ(m.lparam, -5);
  EXPECT_TRUE(plat::IsAppThreadMessage(m));
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.wparam, 3u);
  // The time is stamped when a message is posted, not when it is taken: all three are read at
  // clock 3, yet the first one reports 0.
  EXPECT_EQ(m.time, 3u);
  EXPECT_FALSE(queue.Peek(&m));
}

TEST_F(QueueTest, QuitFollowsPostedMessagesAndPrecedesTimers) {
  uint32_t timer = queue.StartTimer(10, RecordTimer);
  ASSERT_NE(timer, 0u);
  // The timer is already due before anything is posted, so its coming last below is a matter of
  // rank and not of timing.
  clock.AdvanceBy(10);
  queue.Post(nullptr, 0x2000, 0, 0);
  queue.PostQuit(42);

  Message m;
  ASSERT_TRUE(queue.Get(&m));
  EXPECT_EQ(m.id, 0x2000u);
  // Get returns false for the quit, which ends a `while (Get)` loop, but still fills in the
  // message so that the exit code can be read. Peek returns true for it.
  EXPECT_FALSE(queue.Get(&m));
  EXPECT_EQ(m.id, plat::kMsgQuit);
  EXPECT_EQ(static_cast<int>(m.wparam), 42);
  // The quit is delivered once; the timer comes afterwards.
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.id, plat::kMsgTimer);
  EXPECT_EQ(m.wparam, timer);
}

TEST_F(QueueTest, NegativeExitCodeSurvives) {
  // The exit code travels in the message's wparam and has to come back as a signed int, not as a
  // large positive number.
  queue.PostQuit(-3);
  pump.RunUntilIdle();
  EXPECT_TRUE(pump.QuitReceived());
  EXPECT_EQ(pump.ExitCode(), -3);
}

TEST_F(QueueTest, TimersGetDistinctNonZeroIds) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(queue.StartTimer(50, RecordTimer));
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_NE(ids[i], 0u);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
  }
  EXPECT_TRUE(queue.StopTimer(ids[2]));
  EXPECT_FALSE(queue.StopTimer(ids[2]));
  // Zero is what StartTimer returns on failure, so it never names a timer, and stopping it reports
  // false just like stopping a timer twice.
  EXPECT_FALSE(queue.StopTimer(0));
  uint32_t again = queue.StartTimer(50, RecordTimer);
  // Reusing the id at once would let a late StopTimer with the old number hit the new timer.
  EXPECT_NE(again, ids[2]);  // a stopped timer's id is not handed out again at once
  EXPECT_EQ(queue.TimerCount(), 5u);
}

TEST_F(QueueTest, TimerNeverFiresBeforeItsInterval) {
  uint32_t id = queue.StartTimer(100, RecordTimer);
  pump.RunFor(99);
  EXPECT_TRUE(g_fired.empty());
  pump.RunFor(1);
  ASSERT_EQ(g_fired.size(), 1u);
  EXPECT_EQ(g_fired[0].id, id);
  EXPECT_EQ(g_fired[0].at, 100u);
  // The clock goes from 100 to 350, passing the due times 200 and 300. The firings are recorded at
  // those times and not at 350, so RunFor has to stop at each due time on the way.
  pump.RunFor(250);
  ASSERT_EQ(g_fired.size(), 3u);
  EXPECT_EQ(g_fired[1].at, 200u);
  EXPECT_EQ(g_fired[2].at, 300u);
}

TEST_F(QueueTest, StalledLoopGetsOneTickNotABacklog) {
  queue.StartTimer(100, RecordTimer);
  clock.AdvanceBy(1000);  // the loop was busy elsewhere for ten intervals
  // RunUntilIdle leaves the clock alone and returns how many messages it handled: one, although
  // ten intervals have passed.
  EXPECT_EQ(pump.RunUntilIdle(), 1);
  ASSERT_EQ(g_fired.size(), 1u);
  EXPECT_EQ(g_fired[0].at, 1000u);
  uint64_t due = 0;
  ASSERT_TRUE(queue.NextTimerDue(&due));
  EXPECT_EQ(due, 1100u);  // the next interval counts from the late delivery
}

TEST_F(QueueTest, PostedMessagesGoBeforeADueTimer) {
  queue.StartTimer(10, RecordTimer);
  clock.AdvanceBy(10);
  for (int i = 0; i < 3; ++i) queue.Post(nullptr, 0x100 + i, 0, 0);
  Message m;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(queue.Peek(&m));
    EXPECT_EQ(m.id, 0x100u + i);
  }
  // Taking the timer's message at 10 moves its next due time to 20, so the Peek after this one
  // finds nothing while the clock stands still.
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.id, plat::kMsgTimer);
  EXPECT_FALSE(queue.Peek(&m));  // at most one pending per timer
}

TEST_F(QueueTest, DueTimersFireMostOverdueFirst) {
  uint32_t slow = queue.StartTimer(30, RecordTimer);
  uint32_t fast = queue.StartTimer(20, RecordTimer);
  // At 40 the fast timer, due at 20, is 20 late and the slow one, due at 30, is 10 late. The fast
  // one goes first although it was started second, so due time decides and not age.
  clock.AdvanceBy(40);
  pump.RunUntilIdle();
  ASSERT_EQ(g_fired.size(), 2u);
  EXPECT_EQ(g_fired[0].id, fast);
  EXPECT_EQ(g_fired[1].id, slow);
}

TEST_F(QueueTest, ZeroIntervalStillLetsTheLoopSettle) {
  queue.StartTimer(0, RecordTimer);
  // A zero interval acts like one millisecond: nothing is due until the clock moves, then there is
  // one firing per step. A timer due again at once would keep RunUntilIdle from ever returning.
  EXPECT_EQ(pump.RunUntilIdle(), 0);
  EXPECT_EQ(pump.RunFor(3), 3);
}

TEST_F(QueueTest, TimerLimitMakesStartFail) {
  queue.SetTimerLimit(1);
  EXPECT_NE(queue.StartTimer(5, RecordTimer), 0u);
  // At the limit StartTimer returns 0 and adds nothing, so the count stays at 1.
  EXPECT_EQ(queue.StartTimer(5, RecordTimer), 0u);
  EXPECT_EQ(queue.TimerCount(), 1u);
}

// The return value 11 is arbitrary; it lets the test see that Dispatch passes the handler's result
// back to its caller.
intptr_t CountWindowMessages(const Message& msg, void* user) {
  static_cast<std::vector<uint32_t>*>(user)->push_back(msg.id);
  return 11;
}

TEST_F(QueueTest, DispatchRoutesWindowMessagesAndTimers) {
  std::vector<uint32_t> windowIds;
  queue.SetWindowDispatch(CountWindowMessages, &windowIds);
  uint32_t timer = queue.StartTimer(5, RecordTimer);
  EXPECT_EQ(queue.Dispatch({FakeWindow(1), 0x401, 0, 0, 0}), 11);
  EXPECT_EQ(queue.Dispatch({nullptr, 0x401, 0, 0, 0}), 0);  // a plain thread message goes nowhere
  EXPECT_EQ(windowIds, std::vector<uint32_t>{0x401});

  clock.AdvanceBy(5);
  Message m;
  ASSERT_TRUE(queue.Peek(&m));
  queue.StopTimer(timer);
  queue.Dispatch(m);  // taken before the stop: no longer runs
  EXPECT_TRUE(g_fired.empty());
}

void Collect(const Message& msg, void* user) { static_cast<std::vector<intptr_t>*>(user)->push_back(msg.lparam); }

TEST_F(QueueTest, RemovePostedTakesOnlyThatIdAndKeepsTheRestInOrder) {
  queue.Post(nullptr, 0x401, 0, 1);
  queue.Post(nullptr, 0x500, 0, 2);
  queue.Post(nullptr, 0x401, 0, 3);
  queue.Post(nullptr, 0x500, 0, 4);
  std::vector<intptr_t> removed;
  // The callback sees the removed messages in posting order, which is why the list reads 1, 3.
  EXPECT_EQ(queue.RemovePosted(0x401, Collect, &removed), 2u);
  EXPECT_EQ(removed, (std::vector<intptr_t>{1, 3}));
  EXPECT_EQ(queue.PendingCount(), 2u);
  queue.Post(nullptr, 0x600, 0, 5);  // the tail must still be right
  Message m;
  std::vector<intptr_t> left;
  while (queue.Peek(&m)) left.push_back(m.lparam);
  EXPECT_EQ(left, (std::vector<intptr_t>{2, 4, 5}));
}

// A pipe standing in for the display connection: each byte becomes one posted message.
class PipeSource : public plat::WaitSource {
 public:
  PipeSource() {
    // If the pipe cannot be made both ends become -1, which the test catches by checking Fd()
    // before use.
    if (pipe(m_fds) != 0) m_fds[0] = m_fds[1] = -1;
  }
  ~PipeSource() override {
    close(m_fds[0]);
    close(m_fds[1]);
  }
  int Fd() const override { return m_fds[0]; }
  void Pump(MessageQueue& queue) override {
    ++pumps;
    pollfd p{m_fds[0], POLLIN, 0};
    // The zero timeout makes this a drain that cannot block: once the pipe is empty, poll returns
    // 0 and the loop ends. The break on a failed read matters too, since a closed pipe stays
    // readable and would loop forever.
    while (poll(&p, 1, 0) == 1) {
      char c;
      if (read(m_fds[0], &c, 1) != 1) break;
      queue.Post(nullptr, 0x3000, static_cast<uintptr_t>(c), 0);
    }
  }
  int writeEnd() const { return m_fds[1]; }
  int pumps = 0;

 private:
  int m_fds[2];
};

TEST_F(QueueTest, WaitSourceJoinsTheWait) {
  PipeSource source;
  ASSERT_GE(source.Fd(), 0);
  queue.SetWaitSource(&source);
  ASSERT_EQ(write(source.writeEnd(), "x", 1), 1);
  Message m;
  // Nothing has been posted yet, so Get has to notice the readable descriptor and call Pump, which
  // turns the byte into the message returned here.
  ASSERT_TRUE(queue.Get(&m));
  EXPECT_EQ(m.id, 0x3000u);
  EXPECT_EQ(m.wparam, static_cast<uintptr_t>('x'));
  EXPECT_GE(source.pumps, 1);
  // The queue belongs to the fixture and outlives the local source, so the pointer is taken back
  // before the source is destroyed.
  queue.SetWaitSource(nullptr);
}

// Hands out a fixed number of made-up messages.
bool TwoSynthetic(Message* out, void* user) {
  // The count belongs to the test and is reached through the user pointer; raising it again makes
  // more messages available without setting the source anew.
  int& left = *static_cast<int*>(user);
  if (left == 0) return false;
  --left;
  *out = {FakeWindow(9), 0x000F, 0, 0, 0};
  return true;
}

TEST_F(QueueTest, SyntheticMessagesComeAfterPostsAndQuitBeforeTimers) {
  int left = 2;
  queue.SetSyntheticSource(TwoSynthetic, &left);
  queue.StartTimer(1, RecordTimer);
  clock.AdvanceBy(1);
  ASSERT_TRUE(queue.Post(FakeWindow(1), 0x0400, 0, 0));
  // The loop below stops at five messages, one more than expected, so a source that never ran dry
  // would fail the comparison instead of hanging the test.
  std::vector<uint32_t> ids;
  Message m;
  while (queue.Peek(&m) && ids.size() < 5) ids.push_back(m.id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{0x0400, 0x000F, 0x000F, plat::kMsgTimer}));
  // Now a quit and one synthetic message wait together, which shows the quit ranking first.
  left = 1;
  queue.PostQuit(3);
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.id, plat::kMsgQuit);
  ASSERT_TRUE(queue.Peek(&m));
  EXPECT_EQ(m.id, 0x000Fu);
  queue.SetSyntheticSource(nullptr, nullptr);
}

}  // namespace
