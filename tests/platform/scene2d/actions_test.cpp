/*
 * Runs actions on nodes in a live scene with a fixed tick and compares position, scale, opacity
 * and callback counts with values worked out by hand. The table test builds a fresh node and
 * action for each case, then walks its probes forward in time. The first tick after an action is
 * started only records its start, so n ticks give n - 1 steps of progress, and the pause and stop
 * tests count the same way. The ease test needs no ticks and evaluates the curves directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "tests/platform/scene2d/SceneTestSupport.h"

namespace {

using namespace cocos2d;
using scene_test::SceneTest;

// The receiver of the callback and the node running the action are one object here, so the check
// on the argument shows which node the callback is handed.
struct Target : CCNode {
  int calls = 0;
  void onCall(CCNode* node) {
    EXPECT_EQ(node, this);
    ++calls;
  }
};

// What the target shows once `at` seconds of the action have passed.
struct Probe {
  // Must not decrease within a case, as time only runs forward, and should be a multiple of kDt: a
  // probe at 0.3 would be checked at 0.375.
  float at;
  float x;
  float scaleX;
  int opacity;
  int calls;
};

struct Case {
  const char* name;
  // A factory, because the callback actions need the Target, which exists only once the loop
  // reaches the case.
  std::function<CCAction*(Target*)> make;
  std::vector<Probe> probes;
};

constexpr float kDt = 0.125f;  // exact in binary, so ticks land on the probes exactly

class ActionsTest : public SceneTest {};

TEST_F(ActionsTest, SteppedTime) {
  // Rate 2 squares the progress: 0.5 gives 0.25 * 100 = 25 and 0.75 gives 56.25. The probe at 2 s
  // shows the end value being held.
  const std::vector<Case> cases = {
      {"eased move (in, rate 2)",
       [](Target*) { return CCEaseIn::actionWithAction(CCMoveTo::actionWithDuration(1, ccp(100, 0)), 2); },
       {{0, 0, 1, 255, 0},
        {0.5f, 25, 1, 255, 0},
        {0.75f, 56.25f, 1, 255, 0},
        {1, 100, 1, 255, 0},
        {2, 100, 1, 255, 0}}},
      {"move then callback",
       [](Target* t) {
         // The callback fires in the very tick that ends the move, and the probe at 1.5 s shows
         // that it fires once.
         return CCSequence::actions(CCMoveTo::actionWithDuration(0.5f, ccp(50, 0)),
                                    CCCallFuncN::actionWithTarget(t, callfuncN_selector(Target::onCall)), nullptr);
       },
       {{0.375f, 37.5f, 1, 255, 0}, {0.5f, 50, 1, 255, 1}, {1.5f, 50, 1, 255, 1}}},
      {"spawn of a move and a shorter scale",
       [](Target*) {
         return CCSpawn::actions(CCMoveTo::actionWithDuration(1, ccp(100, 0)), CCScaleTo::actionWithDuration(0.5f, 2),
                                 nullptr);
       },
       {{0.25f, 25, 1.5f, 255, 0}, {0.5f, 50, 2, 255, 0}, {0.75f, 75, 2, 255, 0}, {1, 100, 2, 255, 0}}},
      {"delay then fade",
       [](Target*) {
         // Halfway through the fade the opacity is 127.5, expected as 128, so the result is
         // rounded and not cut off.
         return CCSequence::actions(CCDelayTime::actionWithDuration(0.5f), CCFadeOut::actionWithDuration(0.5f),
                                    nullptr);
       },
       {{0.25f, 0, 1, 255, 0}, {0.5f, 0, 1, 255, 0}, {0.75f, 0, 1, 128, 0}, {1, 0, 1, 0, 0}}},
      {"callback first, then a move, endlessly",
       [](Target* t) {
         // One round lasts 1 s, as the callback takes no time. At 1.125 s the second round has
         // called back and moved for 0.125 s: 50 * 0.125 / 0.5 = 12.5.
         return CCRepeatForever::actionWithAction(CCSequence::actions(
             CCCallFuncN::actionWithTarget(t, callfuncN_selector(Target::onCall)),
             CCMoveTo::actionWithDuration(0.5f, ccp(50, 0)), CCMoveTo::actionWithDuration(0.5f, ccp(0, 0)), nullptr));
       },
       {{0, 0, 1, 255, 1}, {0.75f, 25, 1, 255, 1}, {1.125f, 12.5f, 1, 255, 2}, {2.25f, 25, 1, 255, 3}}},
      {"scale to x and y in a sequence after a callback",
       [](Target* t) {
         return CCSequence::actions(CCCallFuncN::actionWithTarget(t, callfuncN_selector(Target::onCall)),
                                    CCScaleTo::actionWithDuration(0.25f, 3, 0), nullptr);
       },
       {{0, 0, 1, 255, 1}, {0.125f, 0, 2, 255, 1}, {0.25f, 0, 3, 255, 1}}},
  };
  CCScene* scene = runScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target* target = new Target();
    scene->addChild(target);
    // The scene's reference is now the only one the test relies on, so the target must not be used
    // after its removal below.
    target->release();
    target->runAction(c.make(target));
    float elapsed = -kDt;  // the first tick takes the start and lets no time pass
    for (const Probe& p : c.probes) {
      // Time carries over between probes: a probe at 0 takes one tick, and one at 0.5 five ticks
      // in all.
      while (elapsed < p.at) {
        director()->tick(kDt);
        elapsed += kDt;
      }
      SCOPED_TRACE(p.at);
      EXPECT_FLOAT_EQ(target->getPosition().x, p.x);
      EXPECT_FLOAT_EQ(target->getScaleX(), p.scaleX);
      EXPECT_EQ(target->getOpacity(), p.opacity);
      EXPECT_EQ(target->calls, p.calls);
    }
    // Cleanup also stops the node's actions, which the endless repeat needs because it would not
    // finish by itself.
    target->removeFromParentAndCleanup(true);
  }
}

TEST_F(ActionsTest, PausedTargetHoldsAndResumes) {
  CCScene* scene = runScene();
  Target* moving = new Target();
  Target* other = new Target();
  scene->addChild(moving);
  scene->addChild(other);
  moving->release();
  other->release();
  moving->runAction(CCMoveTo::actionWithDuration(1, ccp(100, 0)));
  other->runAction(CCMoveTo::actionWithDuration(1, ccp(100, 0)));
  step(3, kDt);  // start + 0.25 s
  EXPECT_FLOAT_EQ(moving->getPosition().x, 25);
  moving->pauseSchedulerAndActions();
  step(4, kDt);
  EXPECT_FLOAT_EQ(moving->getPosition().x, 25);
  EXPECT_FLOAT_EQ(other->getPosition().x, 75);
  // The paused ticks are not caught up: two more ticks add 25 to the held 25, where a jump would
  // give 100.
  moving->resumeSchedulerAndActions();
  step(2, kDt);
  EXPECT_FLOAT_EQ(moving->getPosition().x, 50);
}

TEST_F(ActionsTest, StopAndTags) {
  CCScene* scene = runScene();
  Target* t = new Target();
  scene->addChild(t);
  t->release();
  CCAction* move = CCMoveTo::actionWithDuration(1, ccp(100, 0));
  move->setTag(7);
  t->runAction(move);
  t->runAction(CCScaleTo::actionWithDuration(1, 2));
  EXPECT_EQ(t->getActionByTag(7), move);
  EXPECT_EQ(t->numberOfRunningActions(), 2u);
  step(3, kDt);
  t->stopActionByTag(7);
  EXPECT_EQ(t->numberOfRunningActions(), 1u);
  step(2, kDt);
  // The move stopped after 0.25 s, while the scale ran on to 0.5 s and so reached 1.5.
  EXPECT_FLOAT_EQ(t->getPosition().x, 25);
  EXPECT_FLOAT_EQ(t->getScaleX(), 1.5f);
  t->stopAllActions();
  EXPECT_EQ(t->numberOfRunningActions(), 0u);
}

// Each curve at 0, 0.5 and 1, worked out from its definition.
TEST_F(ActionsTest, EaseCurves) {
  struct Curve {
    const char* name;
    CCActionEase* ease;
    float at0, atHalf, at1;
  };
  auto inner = [] { return CCMoveTo::actionWithDuration(1, ccp(1, 0)); };
  const Curve curves[] = {
      {"in, rate 3: t^3", CCEaseIn::actionWithAction(inner(), 3), 0, 0.125f, 1},
      {"out, rate 2: t^(1/2)", CCEaseOut::actionWithAction(inner(), 2), 0, 0.70710678f, 1},
      {"out, rate 0.36: t^(1/0.36)", CCEaseOut::actionWithAction(inner(), 0.36f), 0, 0.14581613f, 1},
      {"sine out: sin(pi/4)", CCEaseSineOut::actionWithAction(inner()), 0, 0.70710678f, 1},
      {"exponential out: 1 - 2^-5", CCEaseExponentialOut::actionWithAction(inner()), 0, 0.96875f, 1},
      // 2^-5 * sin((0.5 - 0.075) * 2 pi / 0.3) + 1 = 2^-5 * sin(5 pi / 6) + 1
      {"elastic out, period 0.3", CCEaseElasticOut::actionWithAction(inner()), 0, 1.015625f, 1},
      // 2^-5 * sin((0.5 - 0.09) * 2 pi / 0.36) + 1 = 2^-5 * sin(50 degrees) + 1
      {"elastic out, period 0.36", CCEaseElasticOut::actionWithAction(inner(), 0.36f), 0, 1.0239388f, 1},
  };
  for (const Curve& c : curves) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.ease->ease(0), c.at0, 1e-6);
    EXPECT_NEAR(c.ease->ease(0.5f), c.atHalf, 1e-6);
    // The end must be exact even where the formula misses it: 1 - 2^-10 is about 0.99902, well
    // outside the tolerance.
    EXPECT_NEAR(c.ease->ease(1), c.at1, 1e-6);
  }
}

}  // namespace
