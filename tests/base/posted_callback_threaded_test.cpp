// Posted callbacks, worker threads and the mutex across real threads, on a real clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/threads/CYThread.h"
#include "base/threads/Mutex.h"
#include "base/threads/PostedCallback.h"
#include "tests/base/UiLoopHarness.h"

namespace {

constexpr int kThreads = 4;
constexpr int kPerThread = 500;

struct Arrivals {
  ui_loop::RealLoop* loop;
  std::vector<int> next = std::vector<int>(kThreads, 0);
  int total = 0;
  bool offThread = false;
  bool outOfOrder = false;
};

void Arrive(void* target, uintptr_t thread, uintptr_t seq) {
  auto* a = static_cast<Arrivals*>(target);
  if (!a->loop->OnUiThread()) a->offThread = true;
  if (a->next[thread] != static_cast<int>(seq)) a->outOfOrder = true;
  a->next[thread] = static_cast<int>(seq) + 1;
  ++a->total;
}

TEST(PostedCallbackThreaded, PostsFromSeveralThreadsArriveCompleteOnTheUiThread) {
  ui_loop::RealLoop loop;
  Arrivals arrivals{&loop};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&arrivals, t] {
      for (int i = 0; i < kPerThread; ++i) {
        ASSERT_EQ(PostUiCallback(&arrivals, t, i, Arrive, 0), 1);
      }
    });
  }
  EXPECT_TRUE(loop.RunUntil([&] { return arrivals.total == kThreads * kPerThread; }));
  for (auto& p : posters) p.join();
  EXPECT_FALSE(arrivals.offThread);
  EXPECT_FALSE(arrivals.outOfOrder);
  for (int n : arrivals.next) EXPECT_EQ(n, kPerThread);
}

// Records where and how often it was destroyed.
struct Deaths {
  std::atomic<int> count{0};
  std::atomic<bool> onUiThread{false};
};

class Worker : public CYThread {
 public:
  Worker(Deaths* deaths, ui_loop::RealLoop* loop) : m_deaths(deaths), m_loop(loop) {}
  ~Worker() override {
    Kill();
    m_deaths->onUiThread = m_loop->OnUiThread();
    ++m_deaths->count;
  }
  int Run() override {
    if (waitForStop) {
      while (!IsStopRequested()) std::this_thread::yield();
    }
    ran = true;
    return 0;
  }
  std::atomic<bool> ran{false};
  bool waitForStop = false;

 private:
  Deaths* m_deaths;
  ui_loop::RealLoop* m_loop;
};

TEST(CYThreadThreaded, CountedObjectIsReleasedOnceOnTheUiThread) {
  ui_loop::RealLoop loop;
  Deaths deaths;
  auto* worker = new Worker(&deaths, &loop);
  worker->EnableRefCount();
  ASSERT_EQ(worker->Start(0, 0), 1);
  // The thread's reference was taken by Start itself, on this thread.
  EXPECT_EQ(worker->GetRefCount(), 1);
  EXPECT_TRUE(loop.RunUntil([&] { return deaths.count.load() > 0; }));
  EXPECT_EQ(deaths.count.load(), 1);
  EXPECT_TRUE(deaths.onUiThread.load());
}

TEST(CYThreadThreaded, AHeldCountedObjectOutlivesItsThread) {
  ui_loop::RealLoop loop;
  Deaths deaths;
  auto* worker = new Worker(&deaths, &loop);
  worker->EnableRefCount();
  worker->AddRef();
  ASSERT_EQ(worker->Start(0, 64 * 1024), 1);
  EXPECT_TRUE(loop.RunUntil([&] { return worker->GetRefCount() == 1; }));
  EXPECT_TRUE(worker->ran.load());
  EXPECT_EQ(deaths.count.load(), 0);
  worker->Release();
  EXPECT_EQ(deaths.count.load(), 1);
}

TEST(CYThreadThreaded, NotCountedObjectIsLeftToItsOwner) {
  ui_loop::RealLoop loop;
  Deaths deaths;
  auto* worker = new Worker(&deaths, &loop);
  ASSERT_EQ(worker->Start(0, 0), 1);
  EXPECT_EQ(worker->GetRefCount(), -1);
  while (!worker->ran.load()) std::this_thread::yield();
  worker->Kill();                            // waits for the thread
  EXPECT_EQ(loop.queue.PendingCount(), 0u);  // no release was posted
  EXPECT_EQ(deaths.count.load(), 0);
  delete worker;
  EXPECT_EQ(deaths.count.load(), 1);
}

TEST(CYThreadThreaded, KillAsksTheThreadToStopInsteadOfCuttingItOff) {
  ui_loop::RealLoop loop;
  Deaths deaths;
  {
    Worker worker(&deaths, &loop);
    worker.waitForStop = true;
    ASSERT_EQ(worker.Start(0, 0), 1);
    worker.Kill();  // not counted: waits until Run has seen the request and returned
    EXPECT_TRUE(worker.ran.load());
    EXPECT_FALSE(worker.HasThread());
    // It can run again afterwards, and a new thread does not see the old request.
    worker.waitForStop = false;
    worker.ran = false;
    ASSERT_EQ(worker.Start(0, 0), 1);
    worker.Kill();
    EXPECT_TRUE(worker.ran.load());
  }

  auto* counted = new Worker(&deaths, &loop);
  counted->EnableRefCount();
  counted->waitForStop = true;
  ASSERT_EQ(counted->Start(0, 0), 1);
  counted->Kill();  // counted: let go at once; the thread finishes and posts its release
  EXPECT_TRUE(loop.RunUntil([&] { return deaths.count.load() == 2; }));
  EXPECT_TRUE(deaths.onUiThread.load());
}

TEST(MutexThreaded, LockIsExclusiveRecursiveAndOwned) {
  YHANDLE m = MutexCreate();
  ASSERT_NE(m, nullptr);
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([m, &counter] {
      for (int i = 0; i < 2000; ++i) {
        MutexLock(m);
        ++counter;
        MutexUnlock(m);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, kThreads * 2000L);

  EXPECT_EQ(MutexLock(m), 1);
  EXPECT_EQ(MutexLock(m), 1);  // the holder may lock again
  int strangerUnlock = -1;
  std::thread stranger([m, &strangerUnlock] { strangerUnlock = MutexUnlock(m); });
  stranger.join();
  EXPECT_EQ(strangerUnlock, 0);
  EXPECT_EQ(MutexUnlock(m), 1);
  EXPECT_EQ(MutexUnlock(m), 1);
  EXPECT_EQ(MutexUnlock(m), 0);  // no longer held
  EXPECT_EQ(HandleClose(m), 1);
  EXPECT_EQ(HandleClose(nullptr), 0);
  EXPECT_EQ(MutexLock(nullptr), 0);
}

}  // namespace
