/*
 * Runs the event queue with real threads: one test lets two posters and a dispatcher share a
 * queue, the other cancels a callback while it is running. Both set up a MeEngine by hand with
 * just a mutex, create a queue on it, and free the queue before destroying that mutex. The
 * callbacks leave their traces in counters and flags, which the main thread then checks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/util/MeEvent.h"
#include "sound/engine/io/MeMemory.h"

namespace {

struct Counter {
  std::atomic<int> delivered{0};
  std::vector<int> order[2];  // written only under the engine lock, by the dispatcher
};

void Count(void* user, int32_t producer, int32_t sequence) {
  auto* c = static_cast<Counter*>(user);
  c->order[producer].push_back(sequence);
  c->delivered++;
}

}  // namespace

TEST(EventQueueThreads, PostersAndDispatcherOnDifferentThreads) {
  MeEngine engine{};
  engine.mutex = me_mutex_create();
  int status = -1;
  MeEventQueue* q = me_event_queue_new(&engine, nullptr, &status);
  ASSERT_NE(q, nullptr);
  Counter counter;
  constexpr int kPerProducer = 3000;
  std::atomic<bool> producing{true};
  std::vector<std::thread> producers;
  for (int p = 0; p < 2; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; ++i) {
        MeEvent e{};
        e.code = ME_EVENT_PAIR;
        e.callback = reinterpret_cast<MeEventFn>(Count);
        e.user = &counter;
        // The pair reaches Count as its producer and sequence arguments: a picks the order vector,
        // and b should arrive there as 0, 1, 2 and so on.
        e.args.pair.a = p;
        e.args.pair.b = i;
        while (me_event_post(q, &e) != 0) std::this_thread::yield();  // full: wait for the dispatcher
      }
    });
  }
  // The loop outlives producing until all 6000 callbacks have run, so events still queued when the
  // posters finish are delivered too.
  std::thread dispatcher([&] {
    while (producing || counter.delivered < 2 * kPerProducer) me_event_dispatch(q);
  });
  for (auto& t : producers) t.join();
  producing = false;
  dispatcher.join();
  EXPECT_EQ(counter.delivered, 2 * kPerProducer);
  for (auto& seq : counter.order) {
    ASSERT_EQ(seq.size(), size_t{kPerProducer});
    for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(seq[static_cast<size_t>(i)], i);  // FIFO per poster
  }
  EXPECT_EQ(me_event_queue_free(q), 0);
  me_mutex_destroy(engine.mutex);
}

namespace {
std::atomic<bool> gInside{false};
std::atomic<bool> gDone{false};
// Raises gInside on entry and gDone after the sleep, so a cancel that returned without waiting
// would find gDone still false.
void Slow(void*) {
  gInside = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gDone = true;
}
}  // namespace

TEST(EventQueueThreads, CancelOfTheRunningCallbackWaitsForIt) {
  MeEngine engine{};
  engine.mutex = me_mutex_create();
  int status = -1;
  MeEventQueue* q = me_event_queue_new(&engine, nullptr, &status);
  MeEvent e{};
  e.code = ME_EVENT_NOTICE;
  e.callback = reinterpret_cast<MeEventFn>(Slow);
  ASSERT_EQ(me_event_post(q, &e), 0);
  std::thread dispatcher([&] { me_event_dispatch(q); });
  while (!gInside) std::this_thread::yield();
  EXPECT_EQ(me_event_cancel(q, reinterpret_cast<MeEventFn>(Slow), nullptr), 0);
  EXPECT_TRUE(gDone.load());  // the withdrawn callback has returned before the cancel does
  dispatcher.join();
  me_event_dispatch(q);
  EXPECT_EQ(me_event_queue_free(q), 0);
  me_mutex_destroy(engine.mutex);
}
