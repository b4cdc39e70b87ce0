#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "tests/platform/scene2d/SceneTestSupport.h"

namespace {

using namespace cocos2d;
using scene_test::SceneTest;

std::vector<std::string> g_log;

// A menu item that logs what its menu does to it.
struct LoggedItem : CCMenuItem {
  std::string name;
  static LoggedItem* make(const std::string& n, float w, float h) {
    LoggedItem* item = new LoggedItem();
    item->initWithTarget(nullptr, nullptr);
    item->name = n;
    item->setContentSize({w, h});
    item->autorelease();
    return item;
  }
  void selected() override {
    CCMenuItem::selected();
    g_log.push_back(name + "+");
  }
  void unselected() override {
    CCMenuItem::unselected();
    g_log.push_back(name + "-");
  }
  void activate() override { g_log.push_back(name + "!"); }
};

// A menu in which each item holds the touch that pressed it, so several pointers hold several
// items at once (as the game's lane keys do), built on the menu's virtual handlers.
struct MultiTouchMenu : CCMenu {
  static MultiTouchMenu* make() {
    MultiTouchMenu* m = new MultiTouchMenu();
    m->init();
    m->autorelease();
    return m;
  }
  CCMenuItem* holder(CCTouch* touch) {
    for (CCNode* child : *m_pChildren)
      if (child->getUserData() == touch) return static_cast<CCMenuItem*>(child);
    return nullptr;
  }
  bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
    if (!isShownInTree()) return false;
    CCMenuItem* item = itemForTouch(touch);
    if (item == nullptr) return false;
    item->setUserData(touch);
    item->selected();
    return true;
  }
  void ccTouchMoved(CCTouch* touch, CCEvent*) override {
    CCMenuItem* under = itemForTouch(touch);
    CCMenuItem* held = holder(touch);
    if (under == held) return;
    if (held) {
      held->setUserData(nullptr);
      held->unselected();
    }
    if (under) {
      under->setUserData(touch);
      under->selected();
    }
  }
  void ccTouchEnded(CCTouch* touch, CCEvent*) override {
    if (CCMenuItem* held = holder(touch)) {
      held->setUserData(nullptr);
      held->unselected();
      held->activate();
    }
  }
};

// A plain targeted receiver that logs and claims every touch it is offered.
struct Receiver : CCObject, CCTouchDelegate {
  std::string name;
  bool claim = true;
  std::function<void()> onBegan;
  explicit Receiver(std::string n) : name(std::move(n)) {}
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    g_log.push_back(name + ".began");
    if (onBegan) onBegan();
    return claim;
  }
  void ccTouchMoved(CCTouch*, CCEvent*) override { g_log.push_back(name + ".moved"); }
  void ccTouchEnded(CCTouch*, CCEvent*) override { g_log.push_back(name + ".ended"); }
  void ccTouchCancelled(CCTouch*, CCEvent*) override { g_log.push_back(name + ".cancelled"); }
};

class TouchTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_log.clear();
    scene = runScene();
    for (int i = 0; i < 2; ++i) touches[i] = new CCTouch();
  }
  void TearDown() override {
    for (CCTouch* t : touches) t->release();
    SceneTest::TearDown();
  }
  // A touch phase at an engine point (origin bottom-left), as the host sends it: window points.
  enum Phase { kBegan, kMoved, kEnded, kCancelled };
  void send(Phase phase, int pointer, float x, float y) {
    CCTouch* touch = touches[pointer];
    touch->SetTouchInfo(pointer, x, 320 - y);
    CCSet* set = new CCSet();
    set->addObject(touch);
    CCTouchDispatcher* d = CCTouchDispatcher::sharedDispatcher();
    if (phase == kBegan) d->touchesBegan(set, nullptr);
    if (phase == kMoved) d->touchesMoved(set, nullptr);
    if (phase == kEnded) d->touchesEnded(set, nullptr);
    if (phase == kCancelled) d->touchesCancelled(set, nullptr);
    set->release();
  }
  // Whether a press at the point lands on the menu's one item (the press is then let go).
  bool hits(float x, float y) {
    g_log.clear();
    send(kBegan, 0, x, y);
    bool hit = !g_log.empty();
    send(kCancelled, 0, x, y);
    return hit;
  }

  CCScene* scene = nullptr;
  CCTouch* touches[2] = {};
};

TEST_F(TouchTest, TouchKeepsItsPreviousPoint) {
  CCTouch* t = touches[0];
  t->SetTouchInfo(3, 10, 20);
  t->SetTouchInfo(3, 15, 25);
  EXPECT_EQ(t->previousLocationInView(), ccp(10, 20));
  EXPECT_EQ(t->locationInView(), ccp(15, 25));
  EXPECT_EQ(t->id(), 3);
  EXPECT_EQ(director()->convertToGL(ccp(15, 25)), ccp(15, 295));
}

// Rectangles worked by hand; the menu sits at (10, 5) inside a layer at (20, 15), so the item's
// space is offset by (30, 20) from the window.
TEST_F(TouchTest, HitTestThroughAnchorScaleAndSkew) {
  struct Shape {
    const char* name;
    CCPoint anchor;
    float scale;
    float skewX;
    std::vector<std::pair<CCPoint, bool>> points;  // in the menu's space
  };
  const Shape shapes[] = {
      // 40 x 20 about its centre at (100, 100), doubled: x 60..140, y 80..120.
      {"centre anchor, scale 2",
       {0.5f, 0.5f},
       2,
       0,
       {{{60.1f, 80.1f}, true},
        {{139.9f, 119.9f}, true},
        {{59.9f, 100}, false},
        {{140.1f, 100}, false},
        {{100, 120.1f}, false},
        {{100, 79.9f}, false}}},
      // Anchor top-right: x 60..100, y 80..100.
      {"top-right anchor",
       {1, 1},
       1,
       0,
       {{{99.9f, 99.9f}, true}, {{60.1f, 80.1f}, true}, {{100.1f, 90}, false}, {{80, 100.1f}, false}}},
      // Bottom-left at (100, 100), skewed 45 degrees: x runs from 100 + y' to 140 + y' (y' the
      // height above 100).
      {"skew 45",
       {0, 0},
       1,
       45,
       {{{121, 119}, true},
        {{158.9f, 119}, true},
        {{118, 119}, false},
        {{140.5f, 101}, true},
        {{140.9f, 100.5f}, false},
        {{130, 120.1f}, false}}},
  };
  CCLayer* layer = CCLayer::node();
  layer->setPosition({20, 15});
  scene->addChild(layer);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    LoggedItem* item = LoggedItem::make("i", 40, 20);
    item->setAnchorPoint(s.anchor);
    item->setPosition({100, 100});
    item->setScale(s.scale);
    item->setSkewX(s.skewX);
    CCMenu* menu = CCMenu::menuWithItems(item, nullptr);
    menu->setPosition({10, 5});
    layer->addChild(menu);
    for (const auto& [p, inside] : s.points) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      EXPECT_EQ(hits(p.x + 30, p.y + 20), inside);
    }
    layer->removeChild(menu, true);
  }
}

TEST_F(TouchTest, MenuSlideMovesTheSelectionAndEndActivates) {
  LoggedItem* a = LoggedItem::make("a", 50, 50);
  LoggedItem* b = LoggedItem::make("b", 50, 50);
  CCMenu* menu = CCMenu::menuWithItems(a, b, nullptr);
  menu->alignItemsHorizontallyWithPadding(0);  // a: x -50..0, b: 0..50, y -25..25
  menu->setPosition({240, 160});
  scene->addChild(menu);
  EXPECT_EQ(a->getPosition(), ccp(-25, 0));
  EXPECT_EQ(b->getPosition(), ccp(25, 0));
  send(kBegan, 0, 200, 160);
  send(kMoved, 0, 210, 170);
  send(kMoved, 0, 260, 170);
  send(kMoved, 0, 400, 170);  // off every item
  send(kMoved, 0, 250, 150);
  send(kEnded, 0, 250, 150);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "b+", "b-", "b!"}));
  // A second pointer is refused while the menu tracks a touch.
  g_log.clear();
  send(kBegan, 0, 200, 160);
  send(kBegan, 1, 250, 160);
  send(kCancelled, 0, 200, 160);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a+", "a-"}));
}

TEST_F(TouchTest, ItemCallbackRemovingItsMenu) {
  struct Closer : CCObject {
    void onItem(CCObject* sender) { static_cast<CCNode*>(sender)->getParent()->removeFromParentAndCleanup(true); }
  };
  Closer* closer = new Closer();
  CCMenuItem* item = CCMenuItem::itemWithTarget(closer, menu_selector(Closer::onItem));
  item->setContentSize({50, 50});
  item->setPosition({100, 100});
  CCMenu* menu = CCMenu::menuWithItems(item, nullptr);
  scene->addChild(menu);
  EXPECT_TRUE(CCTouchDispatcher::sharedDispatcher()->hasDelegate(menu));
  menu->retain();
  send(kBegan, 0, 100, 100);
  send(kEnded, 0, 100, 100);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_FALSE(CCTouchDispatcher::sharedDispatcher()->hasDelegate(menu));
  menu->release();
  closer->release();
}

TEST_F(TouchTest, TwoPointersHoldTwoItems) {
  LoggedItem* a = LoggedItem::make("a", 50, 50);
  LoggedItem* b = LoggedItem::make("b", 50, 50);
  LoggedItem* c = LoggedItem::make("c", 50, 50);
  MultiTouchMenu* menu = MultiTouchMenu::make();
  menu->addChild(a);
  menu->addChild(b);
  menu->addChild(c);
  menu->alignItemsHorizontallyWithPadding(0);  // a -75..-25, b -25..25, c 25..75
  menu->setPosition({240, 160});
  scene->addChild(menu);
  send(kBegan, 0, 180, 160);  // a
  send(kBegan, 1, 250, 160);  // b
  EXPECT_TRUE(a->getIsSelected());
  EXPECT_TRUE(b->getIsSelected());
  send(kMoved, 1, 300, 160);  // pointer 1 slides from b to c; a stays held
  EXPECT_TRUE(a->getIsSelected());
  EXPECT_FALSE(b->getIsSelected());
  EXPECT_TRUE(c->getIsSelected());
  send(kEnded, 0, 180, 160);
  send(kEnded, 1, 300, 160);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a+", "b+", "b-", "c+", "a-", "a!", "c-", "c!"}));
}

TEST_F(TouchTest, SwallowingMenuStarvesALowerReceiverAndAHiddenAncestorClaimsNothing) {
  Receiver* lower = new Receiver("lower");
  CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(lower, 0, false);
  CCLayer* layer = CCLayer::node();
  scene->addChild(layer);
  LoggedItem* item = LoggedItem::make("i", 100, 100);
  item->setPosition({100, 100});
  CCMenu* menu = CCMenu::menuWithItems(item, nullptr);
  layer->addChild(menu);
  send(kBegan, 0, 100, 100);
  send(kEnded, 0, 100, 100);
  EXPECT_EQ(g_log, (std::vector<std::string>{"i+", "i-", "i!"}));
  g_log.clear();
  send(kBegan, 0, 300, 300);  // the menu claims only touches on an item
  send(kEnded, 0, 300, 300);
  EXPECT_EQ(g_log, (std::vector<std::string>{"lower.began", "lower.ended"}));
  g_log.clear();
  layer->setIsVisible(false);
  send(kBegan, 0, 100, 100);
  EXPECT_EQ(g_log, (std::vector<std::string>{"lower.began"}));
  layer->setIsVisible(true);
  g_log.clear();
  menu->setIsTouchEnabled(false);
  send(kBegan, 0, 100, 100);
  EXPECT_EQ(g_log, (std::vector<std::string>{"lower.began"}));
  CCTouchDispatcher::sharedDispatcher()->removeDelegate(lower);
  lower->release();
}

TEST_F(TouchTest, DispatchOrderAndChangesDuringADispatch) {
  CCTouchDispatcher* d = CCTouchDispatcher::sharedDispatcher();
  Receiver* first = new Receiver("first");
  Receiver* second = new Receiver("second");
  Receiver* late = new Receiver("late");
  d->addTargetedDelegate(second, 5, false);
  d->addTargetedDelegate(first, -5, false);
  // While the first hears the press it removes the second and adds a third ahead of everyone.
  first->onBegan = [&] {
    d->removeDelegate(second);
    d->addTargetedDelegate(late, -10, false);
  };
  send(kBegan, 0, 10, 10);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.began"}));
  first->onBegan = nullptr;
  g_log.clear();
  send(kEnded, 0, 10, 10);  // only the claimant hears the end
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.ended"}));
  g_log.clear();
  first->claim = false;
  send(kBegan, 1, 10, 10);
  send(kMoved, 1, 12, 12);
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.began", "first.began", "late.moved"}));
  g_log.clear();
  d->removeAllDelegates();
  send(kBegan, 1, 10, 10);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(second->retainCount(), 1u);  // the dispatcher let go of every receiver
  for (Receiver* r : {first, second, late}) r->release();
}

TEST_F(TouchTest, BackIsTakenOnlyByAKeypadEnabledRunningLayer) {
  struct BackLayer : CCLayer {
    int backs = 0;
    void keyBackClicked() override { ++backs; }
  };
  CCKeypadDispatcher* keys = CCKeypadDispatcher::sharedDispatcher();
  BackLayer* layer = new BackLayer();
  layer->init();
  EXPECT_FALSE(keys->dispatchKeypadMSG(kTypeBackClicked));
  layer->setIsKeypadEnabled(true);  // not running yet
  EXPECT_FALSE(keys->dispatchKeypadMSG(kTypeBackClicked));
  scene->addChild(layer);
  EXPECT_TRUE(keys->dispatchKeypadMSG(kTypeBackClicked));
  EXPECT_EQ(layer->backs, 1);
  EXPECT_TRUE(keys->dispatchKeypadMSG(kTypeMenuClicked));  // the empty handler takes it
  layer->setIsKeypadEnabled(false);
  EXPECT_FALSE(keys->dispatchKeypadMSG(kTypeBackClicked));
  layer->setIsKeypadEnabled(true);
  scene->removeChild(layer, true);
  EXPECT_FALSE(keys->dispatchKeypadMSG(kTypeBackClicked));
  EXPECT_EQ(layer->backs, 1);
  layer->release();
}

}  // namespace
