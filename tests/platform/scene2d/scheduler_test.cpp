/*
 * Checks when timers and actions run, above all when callbacks change the schedule or the tree
 * during a tick. Recorder nodes write each callback into the shared g_log, so a test can compare
 * the exact order across nodes; the fixture empties the log before each test. Most tests drive
 * time with fixed steps, while the last one gives the director a fake clock and goes through
 * mainLoop. An action spends its first step starting, so its progress lags one step behind the
 * timers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "tests/platform/scene2d/SceneTestSupport.h"

namespace {

using namespace cocos2d;
using scene_test::SceneTest;

std::vector<std::string> g_log;

struct Recorder : CCNode {
  std::string name;
  int ticks = 0;
  ccTime lastDt = 0;
  static Recorder* make(const std::string& n) {
    Recorder* r = new Recorder();
    r->name = n;
    r->autorelease();
    return r;
  }
  void onTick(ccTime dt) {
    ++ticks;
    lastDt = dt;
    g_log.push_back(name + ".tick");
  }
  // Unschedules itself and schedules another callback in its place.
  void onceThenOther(ccTime) {
    g_log.push_back(name + ".once");
    unschedule(schedule_selector(Recorder::onceThenOther));
    schedule(schedule_selector(Recorder::onTick));
  }
  // Takes its own node out of the tree with clean-up from inside a callback.
  void removeSelf(ccTime) {
    g_log.push_back(name + ".remove");
    // The log entry is written first because this call drops the parent's reference to the node
    // whose name it uses.
    removeFromParentAndCleanup(true);
  }
  // Unschedules another target's callback that has not yet run this tick.
  Recorder* other = nullptr;
  void stopOther(ccTime) {
    g_log.push_back(name + ".stop");
    // Needs other to be set before the first tick.
    other->unschedule(schedule_selector(Recorder::onTick));
  }
  // The action passes in the node that runs it, which may differ from the recorder that logs the
  // call.
  void removeNode(CCNode* node) {
    g_log.push_back(name + ".callback");
    node->removeFromParentAndCleanup(true);
  }
};

class SchedulerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_log.clear();
  }
};

TEST_F(SchedulerTest, SelectorUnschedulingItselfAndSchedulingAnotherRunsTheOtherNextTick) {
  CCScene* scene = runScene();
  Recorder* a = Recorder::make("a");
  Recorder* b = Recorder::make("b");
  scene->addChild(a);
  scene->addChild(b);
  Recorder* c = Recorder::make("c");
  Recorder* d = Recorder::make("d");
  scene->addChild(c);
  scene->addChild(d);
  a->schedule(schedule_selector(Recorder::onceThenOther));
  b->schedule(schedule_selector(Recorder::onTick));
  c->other = d;
  c->schedule(schedule_selector(Recorder::stopOther));
  d->schedule(schedule_selector(Recorder::onTick));
  // Targets run in the order they were scheduled. The timer that a adds waits for the next tick,
  // and d logs nothing because c stopped it earlier in the same tick.
  step(1, 0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.once", "b.tick", "c.stop"}));
  c->unschedule(schedule_selector(Recorder::stopOther));
  step(1, 0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.once", "b.tick", "c.stop", "a.tick", "b.tick"}));
}

TEST_F(SchedulerTest, CallbackRemovingItsNodeLeavesOtherTargetsAdvancing) {
  CCScene* scene = runScene();
  Recorder* a = Recorder::make("a");
  Recorder* b = Recorder::make("b");
  Recorder* c = Recorder::make("c");
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(c);
  a->schedule(schedule_selector(Recorder::onTick));
  b->schedule(schedule_selector(Recorder::removeSelf));
  b->schedule(schedule_selector(Recorder::onTick));  // never runs: the clean-up came first
  c->schedule(schedule_selector(Recorder::onTick));
  // A sequence whose callback removes its node while the move of another node goes on.
  Recorder* mover = Recorder::make("m");
  // The callback takes the mover out of the scene, so the test needs its own reference to inspect
  // it afterwards.
  mover->retain();
  scene->addChild(mover);
  mover->runAction(CCSequence::actions(CCDelayTime::actionWithDuration(0.25f),
                                       CCCallFuncN::actionWithTarget(c, callfuncN_selector(Recorder::removeNode)),
                                       CCMoveTo::actionWithDuration(1, ccp(50, 0)), nullptr));
  Recorder* other = Recorder::make("o");
  scene->addChild(other);
  other->runAction(CCMoveTo::actionWithDuration(1, ccp(100, 0)));

  step(1, 0.25f);  // every action takes its start
  step(1, 0.25f);
  // In the second step the 0.25 s delay ends and c's callback removes the mover. It is logged
  // after the timers of that step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.tick", "b.remove", "c.tick", "a.tick", "c.tick", "c.callback"}));
  EXPECT_EQ(scene->getChildrenCount(), 3u);  // a, c, other
  EXPECT_EQ(mover->getParent(), nullptr);
  // The clean-up ended the sequence from inside its own callback, so the move that follows it does
  // not go on.
  EXPECT_EQ(mover->numberOfRunningActions(), 0u);
  mover->release();
  // Two steps have passed but the first just started the move: 0.25 of 1 s towards 100 gives 25.
  // Removing the mover did not cost this action its turn.
  EXPECT_EQ(other->getPosition().x, 25);
  step(1, 0.25f);
  EXPECT_EQ(other->getPosition().x, 50);
  EXPECT_EQ(a->ticks, 3);
}

TEST_F(SchedulerTest, IntervalFiresWithTheGatheredTimeAndPauseHoldsIt) {
  CCScene* scene = runScene();
  Recorder* r = Recorder::make("r");
  scene->addChild(r);
  r->schedule(schedule_selector(Recorder::onTick), 0.25f);
  step(2, 0.1f);
  EXPECT_EQ(r->ticks, 0);
  r->pauseSchedulerAndActions();
  step(10, 0.1f);
  EXPECT_EQ(r->ticks, 0);
  r->resumeSchedulerAndActions();
  // Adds to the 0.2 s gathered before the pause; the ten paused steps count for nothing. The total
  // of 0.3 s passes 0.25, and the callback receives 0.3 rather than the interval.
  step(1, 0.1f);
  EXPECT_EQ(r->ticks, 1);
  EXPECT_NEAR(r->lastDt, 0.3f, 1e-5);
  // Gathering restarts from zero after a tick: 0.2 s is too little, and the third step brings it
  // to 0.3.
  step(2, 0.1f);
  EXPECT_EQ(r->ticks, 1);
  step(1, 0.1f);
  EXPECT_EQ(r->ticks, 2);
}

TEST_F(SchedulerTest, NodesOutsideARunningTreeWaitUntilTheyEnter) {
  CCScene* scene = runScene();
  Recorder* r = Recorder::make("r");
  // No parent holds the node yet, and the steps below drain the pool, so without this reference it
  // would be freed.
  r->retain();
  r->schedule(schedule_selector(Recorder::onTick));
  r->runAction(CCMoveTo::actionWithDuration(1, ccp(100, 0)));
  step(3, 0.1f);
  EXPECT_EQ(r->ticks, 0);
  EXPECT_EQ(r->getPosition().x, 0);
  scene->addChild(r);
  r->release();
  step(2, 0.1f);
  EXPECT_EQ(r->ticks, 2);
  // One step starts the move and one advances it: 0.1 of 1 s towards 100 gives 10. The three steps
  // before entering added nothing.
  EXPECT_NEAR(r->getPosition().x, 10, 1e-4);
}

TEST_F(SchedulerTest, PausedDirectorDrawsButHoldsTime) {
  CCScene* scene = runScene();
  Recorder* r = Recorder::make("r");
  scene->addChild(r);
  r->schedule(schedule_selector(Recorder::onTick));
  director()->setAnimationInterval(1.0 / 60);
  director()->pause();
  // The second call must not save the paused interval of 0.25 over the real one, or resume would
  // bring back the wrong value.
  director()->pause();
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.25);
  step(3, 0.1f);
  EXPECT_EQ(r->ticks, 0);
  director()->resume();
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
  step(1, 0.1f);
  EXPECT_EQ(r->ticks, 1);
}

struct FakeClock {
  double now = 100;
  static double read(void* self) { return static_cast<FakeClock*>(self)->now; }
};

TEST_F(SchedulerTest, MainLoopMeasuresTheDeltaOnTheClock) {
  FakeClock clock;
  director()->setClock(&FakeClock::read, &clock);
  CCScene* scene = CCScene::node();
  director()->runWithScene(scene);
  director()->runWithScene(scene);  // the same scene is not pushed twice
  // The first pass has no earlier reading to measure from, so its delta is 0.
  director()->mainLoop();
  EXPECT_EQ(director()->getDeltaTime(), 0);
  EXPECT_EQ(director()->getRunningScene(), scene);
  clock.now += 0.015;
  director()->mainLoop();
  EXPECT_NEAR(director()->getDeltaTime(), 0.015f, 1e-6);
  director()->pause();
  // Time that passes during a pause must not reach the scene as one large step after resume.
  clock.now += 5;
  director()->mainLoop();
  director()->resume();
  EXPECT_EQ(director()->getDeltaTime(), 0);
  clock.now += 1;
  director()->mainLoop();
  EXPECT_EQ(director()->getDeltaTime(), 0);  // measurement restarted
  clock.now += 0.02;
  director()->mainLoop();
  EXPECT_NEAR(director()->getDeltaTime(), 0.02f, 1e-6);
  // Once stopped, mainLoop does no frame, which the unchanged frame count shows.
  director()->stopAnimation();
  unsigned frames = director()->getFrameCount();
  director()->mainLoop();
  EXPECT_EQ(director()->getFrameCount(), frames);
}

}  // namespace
