/*
 * Checks the queue across threads and in real time: other threads post while the test's own thread
 * is the only reader. Order is expected within each posting thread, never between threads. The
 * blocking tests rely on Get sleeping until a post, a quit or a timer wakes it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/window/MessageQueue.h"

namespace {

using plat::Message;
using plat::MessageQueue;

constexpr int kThreads = 4;
constexpr int kPerThread = 2000;

TEST(QueueThreaded, PostsFromSeveralThreadsArriveCompleteAndInOrder) {
  MessageQueue queue;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&queue, t] {
      // A post that is refused is tried again until it is taken, so every number arrives and the
      // reader can count on an exact total.
      for (int i = 0; i < kPerThread; ++i) {
        // The id and both arguments tie together, so a torn record would show.
        while (!queue.Post(nullptr, 0x2000 + t, static_cast<uintptr_t>(i), i * 7 + t)) {
        }
      }
    });
  }
  // Holds the number expected next from each thread. The fourth message of thread 2 must have id
  // 0x2002, wparam 3 and lparam 3 * 7 + 2 = 23; a lost, repeated or reordered one breaks the
  // match.
  std::vector<int> next(kThreads, 0);
  int received = 0;
  Message m;
  while (received < kThreads * kPerThread) {
    ASSERT_TRUE(queue.Get(&m));
    int t = static_cast<int>(m.id) - 0x2000;
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    ASSERT_EQ(static_cast<int>(m.wparam), next[t]);
    ASSERT_EQ(m.lparam, next[t] * 7 + t);
    ++next[t];
    ++received;
  }
  for (auto& p : posters) p.join();
  // With all 8000 messages taken and the posters joined, anything still in the queue would be a
  // duplicate.
  EXPECT_FALSE(queue.Peek(&m));
}

TEST(QueueThreaded, BlockedGetWakesForAPostAndForQuit) {
  MessageQueue queue;
  std::thread poster([&queue] {
    // The pauses give the reader time to be asleep inside Get before each wake-up; the expected
    // results hold even if it is not.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.Post(nullptr, 0x2001, 5, 6);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.PostQuit(9);
  });
  Message m;
  ASSERT_TRUE(queue.Get(&m));
  EXPECT_EQ(m.id, 0x2001u);
  EXPECT_FALSE(queue.Get(&m));
  EXPECT_EQ(m.wparam, 9u);
  poster.join();
}

TEST(QueueThreaded, BlockedGetWakesForARealTimer) {
  MessageQueue queue;
  // No callback is needed, since the message is only taken and never dispatched.
  uint32_t id = queue.StartTimer(15, nullptr);
  auto start = std::chrono::steady_clock::now();
  Message m;
  ASSERT_TRUE(queue.Get(&m));
  EXPECT_EQ(m.id, plat::kMsgTimer);
  EXPECT_EQ(m.wparam, id);
  // The start is read after the timer was set, so the measured wait can fall slightly short of 15;
  // one millisecond is allowed for that.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(14));
}

}  // namespace
