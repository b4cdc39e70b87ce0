/*
 * Exercises the event queue on a single thread, from posting to delivery. Events posted directly
 * or through queued listeners wait until me_event_dispatch runs their callbacks, and each callback
 * appends a line to gLog. Comparing gLog with the expected lines therefore checks order, arguments
 * and cancellation together. The fixture makes a fresh queue for each test, and the callbacks that
 * use the queue themselves reach it through gQueue, which the test sets before it dispatches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/util/MeEvent.h"
#include "sound/engine/util/MeListener.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

std::vector<std::string> gLog;

// The user pointer is only a number in disguise: it is printed, never dereferenced, so U(4) logs
// "note:4".
void Note(void* user) { gLog.push_back("note:" + std::to_string(reinterpret_cast<intptr_t>(user))); }
void Other(void* user) { gLog.push_back("other:" + std::to_string(reinterpret_cast<intptr_t>(user))); }
void Pair(void*, int32_t a, int32_t b) { gLog.push_back("pair:" + std::to_string(a) + "," + std::to_string(b)); }
// Doubles its argument so that a returned result cannot be mistaken for the value passed in.
int32_t Result(void*, int32_t a) {
  gLog.push_back("result:" + std::to_string(a));
  return a * 2;
}
void Channel(void*, uint8_t a, uint16_t b, uint8_t c, uint8_t d) {
  gLog.push_back("channel:" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
                 std::to_string(d));
}
void Data(void*, int32_t a, const void* data) {
  gLog.push_back("data:" + std::to_string(a) + "," + static_cast<const char*>(data));
}
// The text is read up to its terminating zero and length is only logged, which is why the test can
// pass 300 along with "lyric".
void Meta(void*, uint8_t type, uint16_t length, const void* data, uint8_t track) {
  gLog.push_back("meta:" + std::to_string(type) + "," + std::to_string(length) + "," + static_cast<const char*>(data) +
                 "," + std::to_string(track));
}

void* U(intptr_t v) { return reinterpret_cast<void*>(v); }
// The cast drops the signature, and the event's code then decides which arguments the callback
// receives. A function must therefore be paired with the code that matches its parameters.
MeEventFn Fn(MeNoticeFn f) { return reinterpret_cast<MeEventFn>(f); }

class EventQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    // The mutex is the only engine member set here, and it is in place before the queue is created
    // on that engine.
    engine_.mutex = me_mutex_create();
    int status = -1;
    queue_ = me_event_queue_new(&engine_, nullptr, &status);
    ASSERT_NE(queue_, nullptr);
    EXPECT_EQ(status, ME_E_NO_WORKER);  // no worker on this host: the queue works anyway
  }
  void TearDown() override {
    // The queue goes before the mutex of the engine it was created with.
    EXPECT_EQ(me_event_queue_free(queue_), 0);
    me_mutex_destroy(engine_.mutex);
  }
  // The event lives in this stack frame but is delivered after the function has returned, so the
  // queue cannot rely on the caller's copy.
  int PostNotice(MeNoticeFn f, intptr_t user) {
    MeEvent e{};
    e.code = ME_EVENT_NOTICE;
    e.callback = Fn(f);
    e.user = U(user);
    return me_event_post(queue_, &e);
  }

  MeEngine engine_{};
  MeEventQueue* queue_ = nullptr;
};

}  // namespace

TEST_F(EventQueue, DeliversEachCodeWithItsArguments) {
  static_assert(sizeof(MeEventArgs) == 16, "a value and a pointer fit");
  // The fourth argument selects the mode: 1 posts the event to the queue, 0 calls the callback at
  // once.
  MeListener* ls[] = {
      me_listener_new(ME_EVENT_NOTICE, Fn(Note), U(4), 1, queue_),
      me_listener_new(ME_EVENT_PAIR, reinterpret_cast<MeEventFn>(Pair), nullptr, 1, queue_),
      me_listener_new(ME_EVENT_RESULT, reinterpret_cast<MeEventFn>(Result), nullptr, 1, queue_),
      me_listener_new(ME_EVENT_CHANNEL, reinterpret_cast<MeEventFn>(Channel), nullptr, 1, queue_),
      me_listener_new(ME_EVENT_DATA, reinterpret_cast<MeEventFn>(Data), nullptr, 1, queue_),
      me_listener_new(ME_EVENT_META, reinterpret_cast<MeEventFn>(Meta), nullptr, 1, queue_),
  };
  static const char kText[] = "lyric";
  EXPECT_EQ(me_listener_notice(ls[0]), 0);
  EXPECT_EQ(me_listener_pair(ls[1], -7, 70000), 0);
  EXPECT_EQ(me_listener_result(ls[2], 21), 0);  // posted: no result yet
  EXPECT_EQ(me_listener_channel(ls[3], 0x90, 0x1234, 60, 127), 0);
  EXPECT_EQ(me_listener_sysex(ls[4], 5, kText), 0);
  EXPECT_EQ(me_listener_meta(ls[5], 5, 300, kText, 2), 0);
  EXPECT_TRUE(gLog.empty());  // posted events wait for the dispatch
  me_event_dispatch(queue_);
  EXPECT_EQ(gLog, std::vector<std::string>({"note:4", "pair:-7,70000", "result:21", "channel:144,4660,60,127",
                                            "data:5,lyric", "meta:5,300,lyric,2"}));
  for (MeListener* l : ls) me_listener_free(l);

  gLog.clear();
  MeListener* now = me_listener_new(ME_EVENT_RESULT, reinterpret_cast<MeEventFn>(Result), nullptr, 0, queue_);
  // With mode 0 the callback has run before the call returns, so its result comes straight back,
  // 21 * 2 = 42, and no dispatch is needed.
  EXPECT_EQ(me_listener_result(now, 21), 42);
  EXPECT_EQ(gLog, std::vector<std::string>({"result:21"}));
  me_listener_free(now);
}

// From 4 nodes, steps of eight reach 12, 20 and so on up to 1996. A full step from there would
// make 2004, so the last one has to stop at the limit of 2000.
TEST_F(EventQueue, NodesGrowByEightUpToTheCap) {
  EXPECT_EQ(queue_->allocated, 4);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PostNotice(Note, i), 0);
  EXPECT_EQ(queue_->allocated, 4);
  ASSERT_EQ(PostNotice(Note, 3), 0);  // one node was left: grow first
  EXPECT_EQ(queue_->allocated, 12);
  for (int i = 4; i < ME_EVENT_NODE_LIMIT; ++i) ASSERT_EQ(PostNotice(Note, i), 0) << i;
  EXPECT_EQ(queue_->allocated, ME_EVENT_NODE_LIMIT);
  EXPECT_EQ(PostNotice(Note, -1), ME_E_QUEUE_FULL);  // lost
  // A cancel needs room in the queue too. When full, the queue refuses it, and all 2000 notices
  // are still delivered below.
  EXPECT_EQ(me_event_cancel(queue_, Fn(Note), nullptr), ME_E_QUEUE_FULL);
  me_event_dispatch(queue_);
  ASSERT_EQ(gLog.size(), size_t{ME_EVENT_NODE_LIMIT});
  EXPECT_EQ(gLog.front(), "note:0");
  EXPECT_EQ(gLog.back(), "note:1999");
  // Delivered nodes return to the free list, and the allocated count does not shrink.
  EXPECT_EQ(queue_->freeCount, ME_EVENT_NODE_LIMIT);
  EXPECT_EQ(PostNotice(Note, 1), 0);  // recycled, nothing new allocated
  EXPECT_EQ(queue_->allocated, ME_EVENT_NODE_LIMIT);
}

TEST_F(EventQueue, CancelRules) {
  struct Case {
    const char* name;
    std::function<void()> post;
    std::vector<std::string> delivered;
  };
  auto* self = this;
  Case cases[] = {
      {"null user cancels every user",
       [self] {
         self->PostNotice(Note, 1);
         self->PostNotice(Note, 2);
         self->PostNotice(Other, 1);
         // Callback and user are matched separately: a null user takes both notes, while Other
         // stays although it shares user 1.
         me_event_cancel(self->queue_, Fn(Note), nullptr);
       },
       {"other:1"}},
      {"a user cancels only its own",
       [self] {
         self->PostNotice(Note, 1);
         self->PostNotice(Note, 2);
         me_event_cancel(self->queue_, Fn(Note), U(1));
       },
       {"note:2"}},
      {"only what was posted before the cancel",
       [self] {
         self->PostNotice(Note, 1);
         // A cancel is no standing filter: it removes note 1, and the same callback posted
         // afterwards gets through.
         me_event_cancel(self->queue_, Fn(Note), nullptr);
         self->PostNotice(Note, 2);
       },
       {"note:2"}},
      {"a cancel of nothing", [self] { me_event_cancel(self->queue_, Fn(Other), nullptr); }, {}},
  };
  // The cases share one queue, and the dispatch in each round empties it for the next. Only the
  // log has to be cleared by hand.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    gLog.clear();
    c.post();
    me_event_dispatch(queue_);
    EXPECT_EQ(gLog, c.delivered);
  }
}

namespace {
// The callbacks below get nothing but a user value, so they find the queue here. It is valid only
// while the test that set it runs.
MeEventQueue* gQueue = nullptr;
void PostsAnother(void*) {
  gLog.push_back("first");
  MeEvent e{};
  e.code = ME_EVENT_NOTICE;
  e.callback = reinterpret_cast<MeEventFn>(Note);
  e.user = U(9);
  me_event_post(gQueue, &e);
  me_event_dispatch(gQueue);  // nested: returns at once
  gLog.push_back("after nested dispatch");
}
void CancelsLater(void*) {
  gLog.push_back("canceller");
  me_event_cancel(gQueue, reinterpret_cast<MeEventFn>(Note), nullptr);
}
}  // namespace

// A dispatch delivers only what was waiting when it began. An event that posts itself again
// therefore cannot keep one dispatch running for ever.
TEST_F(EventQueue, PostDuringDeliveryWaitsForTheNextDispatch) {
  gQueue = queue_;
  PostNotice(PostsAnother, 0);
  me_event_dispatch(queue_);
  EXPECT_EQ(gLog, std::vector<std::string>({"first", "after nested dispatch"}));
  me_event_dispatch(queue_);
  EXPECT_EQ(gLog, std::vector<std::string>({"first", "after nested dispatch", "note:9"}));
}

// The canceller runs first, while note 1 is still due in the same batch, and the cancel removes it
// there. Other has a different callback and is delivered.
TEST_F(EventQueue, CancelDuringDeliveryReachesTheRunningBatch) {
  gQueue = queue_;
  PostNotice(CancelsLater, 0);
  PostNotice(Note, 1);
  PostNotice(Other, 2);
  me_event_dispatch(queue_);
  EXPECT_EQ(gLog, std::vector<std::string>({"canceller", "other:2"}));
  // The second dispatch adds nothing, which shows that note 1 was dropped and not merely put off.
  me_event_dispatch(queue_);
  EXPECT_EQ(gLog.size(), 2u);
}
