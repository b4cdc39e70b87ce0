/*
 * Checks object lifetime by counting: Probe raises an outside counter as it is destroyed, and
 * CCLiveObjectCount gives a total to compare with a starting value. The tests go from the
 * autorelease pool, through containers, to a scene with actions, timers and a menu. A director
 * tick drains the pool, so an autoreleased object outlives the call that made it.
 */
#include <gtest/gtest.h>

#include "platform/scene2d/cocos2d.h"
#include "tests/platform/scene2d/SceneTestSupport.h"

namespace {

using namespace cocos2d;
using scene_test::SceneTest;

// Counts its own destruction.
struct Probe : CCObject {
  explicit Probe(int* deaths) : deaths(deaths) {}
  ~Probe() override { ++*deaths; }
  int* deaths;
};

// A node that counts its callbacks, for a scene with timers in it.
struct Ticker : CCNode {
  int ticks = 0;
  void onTick(ccTime) { ++ticks; }
};

class ObjectsTest : public SceneTest {};

TEST_F(ObjectsTest, AllocatorCannotChangeOnceObjectsExist) {
  EXPECT_FALSE(CCSetAllocator(&std::malloc, &std::free));
  EXPECT_FALSE(CCSetAllocator(nullptr, nullptr));
}

TEST_F(ObjectsTest, AutoreleasedObjectNobodyKeepsIsFreedAfterItsFrame) {
  int deaths = 0;
  size_t before = CCLiveObjectCount();
  (new Probe(&deaths))->autorelease();
  Probe* kept = new Probe(&deaths);
  kept->autorelease();
  // The count is now 2: one from new, which the pool gives back, and this one. The drain leaves 1.
  kept->retain();
  EXPECT_EQ(CCLiveObjectCount(), before + 2);
  EXPECT_EQ(deaths, 0);
  director()->tick(0.016f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->retainCount(), 1u);
  kept->release();
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(CCLiveObjectCount(), before);
}

TEST_F(ObjectsTest, ContainersHoldAReferenceOnEachItem) {
  int deaths = 0;
  CCMutableArray<Probe*>* array = new CCMutableArray<Probe*>();
  CCSet* set = new CCSet();
  Probe* a = new Probe(&deaths);
  array->addObject(a);
  set->addObject(a);
  set->addObject(a);  // a set holds an object once
  EXPECT_EQ(set->count(), 1);
  a->release();
  // Three references (new, array, set) less the one just released. Removal from the array leaves
  // 1, so the end of the set destroys the probe.
  EXPECT_EQ(a->retainCount(), 2u);
  array->removeObject(a);
  EXPECT_EQ(deaths, 0);
  set->release();
  EXPECT_EQ(deaths, 1);
  array->release();
}

TEST_F(ObjectsTest, EndedSceneWithChildrenActionsAndTimersLeavesNothing) {
  size_t before = CCLiveObjectCount();  // the director
  CCScene* scene = runScene();
  CCLayer* layer = CCLayer::node();
  scene->addChild(layer);
  for (int i = 0; i < 5; ++i) {
    Ticker* node = new Ticker();
    node->autorelease();
    layer->addChild(node, i, 10 + i);
    node->schedule(schedule_selector(Ticker::onTick), 0.1f);
    // The move lasts 5 s and the test runs 30 x 0.05 = 1.5 s, so the purge meets a sequence still
    // in its first action and the null callback is not reached.
    node->runAction(CCSequence::actions(CCMoveTo::actionWithDuration(5, ccp(100, 100)),
                                        CCCallFuncN::actionWithTarget(layer, nullptr), nullptr));
    node->runAction(
        CCRepeatForever::actionWithAction(CCEaseIn::actionWithAction(CCScaleTo::actionWithDuration(1, 2), 2)));
  }
  CCMenu* menu = CCMenu::menuWithItems(CCMenuItem::itemWithTarget(nullptr, nullptr), nullptr);
  layer->addChild(menu);
  layer->setIsKeypadEnabled(true);
  step(30, 0.05f);
  // 1.5 s at an interval of 0.1 s.
  EXPECT_EQ(static_cast<Ticker*>(layer->getChildByTag(10))->ticks, 15);
  EXPECT_GT(CCLiveObjectCount(), before);

  director()->purge();
  director()->tick(0);  // drains the pool
  EXPECT_EQ(CCLiveObjectCount(), before);
  EXPECT_FALSE(CCKeypadDispatcher::sharedDispatcher()->dispatchKeypadMSG(kTypeBackClicked));
}

}  // namespace
