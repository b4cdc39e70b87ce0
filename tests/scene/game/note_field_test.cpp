#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/CMGNoteButton.h"
#include "scene/game/CNoteButtonMenu.h"
#include "tests/scene/game/NoteFieldFixture.h"

namespace {

using namespace cocos2d;
using note_test::kFrame;
using Log = std::vector<std::string>;

class NoteFieldPlayTest : public note_test::NoteFieldTest {
 protected:
  void SetUp() override {
    NoteFieldTest::SetUp();
    for (int i = 0; i < 2; ++i) touches[i] = new CCTouch();
  }
  void TearDown() override {
    for (CCTouch* t : touches) t->release();
    NoteFieldTest::TearDown();
  }
  // Five lane keys of 60 x 40 points side by side, centred on y 20.
  void AddLaneKeys() {
    CMGNoteButton* keys[5];
    for (int lane = 0; lane < 5; ++lane) {
      keys[lane] = CMGNoteButton::Create("key.png", "key.png", nullptr, nullptr, nullptr);
      ASSERT_NE(keys[lane], nullptr);
      keys[lane]->SetOwner(&owner);
      keys[lane]->setTag(lane);
      keys[lane]->setPosition(CCPoint(NotePool::LaneCentreX(lane, 60), 20));
    }
    menu = CNoteButtonMenu::Create(keys[0], keys[1], keys[2], keys[3], keys[4]);
    ASSERT_NE(menu, nullptr);
    layer->addChild(menu, 50);
  }
  enum Phase { kBegan, kMoved, kEnded, kCancelled };
  // A touch phase at an engine point, as the host sends it (window points, origin top-left).
  void Send(Phase phase, int pointer, float x, float y) {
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
  static float KeyX(int lane) { return static_cast<float>(NotePool::LaneCentreX(lane, 60)); }
  std::vector<int> Held() {
    std::vector<int> held;
    for (CCNode* child : *menu->getChildren())
      if (static_cast<CCMenuItem*>(child)->getIsSelected()) held.push_back(child->getTag());
    return held;
  }

  CCTouch* touches[2] = {};
  CNoteButtonMenu* menu = nullptr;
};

TEST_F(NoteFieldPlayTest, ASlideMovesThePressAndTwoPointersHoldTwoLanes) {
  AddLaneKeys();
  step(1, kFrame);  // the menu enters and registers for touches
  ASSERT_TRUE(CCTouchDispatcher::sharedDispatcher()->hasDelegate(menu));
  Send(kBegan, 0, KeyX(1), 20);
  Send(kMoved, 0, KeyX(1) + 10, 25);  // still on lane 1
  Send(kMoved, 0, KeyX(2), 20);
  EXPECT_EQ(owner.log, (Log{"lane 1 down", "on 6 49 100", "lane 1 up", "off 6 49 128", "lane 2 down", "on 6 50 100"}));
  owner.log.clear();
  Send(kBegan, 1, KeyX(4), 10);
  EXPECT_EQ(Held(), (std::vector<int>{2, 4}));
  Send(kEnded, 0, KeyX(2), 20);
  EXPECT_EQ(Held(), (std::vector<int>{4}));
  Send(kCancelled, 1, KeyX(4), 10);
  EXPECT_EQ(Held(), (std::vector<int>{}));
  // Program 19 is sustained: each release lets its lane's note go.
  EXPECT_EQ(owner.log, (Log{"lane 4 down", "on 6 52 100", "lane 2 up", "off 6 50 128", "lane 4 up", "off 6 52 128"}));
  // A press beside the keys is not claimed; a hidden menu claims nothing.
  owner.log.clear();
  Send(kBegan, 0, KeyX(0), 100);
  Send(kEnded, 0, KeyX(0), 100);
  menu->setIsVisible(false);
  Send(kBegan, 0, KeyX(0), 20);
  EXPECT_TRUE(owner.log.empty());
}

// No sprite is made during play: after a stepped song with chords, lyrics, hits and misses the
// engine holds as many objects as before it.
TEST_F(NoteFieldPlayTest, EngineObjectCountStaysFlatAcrossASong) {
  SetSkinFileName(pool->Skin().explodeImage, "explode.png");
  pool->Skin().explodeDelay = 0.05f;
  pool->Skin().slidingScale = 0.3f;
  pool->PreloadExplode();
  CCTextureCache::sharedTextureCache()->addImage("compound.png");
  AddLaneKeys();
  step(2, kFrame);
  const size_t before = CCLiveObjectCount();
  std::vector<uint8_t> lyric = {4, 'l', 'a', 'l', 'a'};
  const int keys[] = {60, 62, 64, 67, 69, 72, 74};
  size_t peak = before;
  uint32_t clock = 0;
  for (int beat = 0; beat < 60; ++beat) {
    uint32_t tick = 480u * beat;
    Add(Note(keys[beat % 7], clock, tick, 48 + beat % 3));
    if (beat % 4 == 0) Add(Note(keys[(beat + 2) % 7], clock + 30, tick));
    if (beat % 5 == 0) Add(Lyric(5, &lyric, tick, clock));
    for (int frame = 0; frame < 15; ++frame) {
      step(1, kFrame);
      clock += 17;
      // Press whatever lane the oldest note is on once it is near the line.
      if (Falling() > 0) {
        CCSprite* oldest = pool->FallingNotes()->getObjectAtIndex(0);
        if (oldest->getTag() < 5 && oldest->getPosition().y < 70 && beat % 3 != 0) {
          Send(kBegan, 0, KeyX(oldest->getTag()), 20);
          Send(kEnded, 0, KeyX(oldest->getTag()), 20);
        }
      }
      peak = std::max(peak, CCLiveObjectCount());
    }
  }
  step(240, kFrame);
  EXPECT_EQ(Falling(), 0);
  EXPECT_GT(owner.misses, 0);
  EXPECT_EQ(CCLiveObjectCount(), before);
  // Each falling note holds only its actions: far fewer objects than a sprite and label each.
  EXPECT_LT(peak, before + 400);
}

// The note field mid-fall: skewed lanes growing toward the falling start, a chord in the compound
// picture, a lyric on its note's label.
TEST_F(NoteFieldPlayTest, GoldenNoteFieldMidFall) {
  pool->Skin().slidingScale = 0.3f;
  layer->addChild(CCLayerColor::layerWithColorWidthHeight(ccc4(20, 20, 40, 255), 480, 320), -1);
  CCLayerColor* line = CCLayerColor::layerWithColorWidthHeight(ccc4(200, 200, 200, 255), 300, 2);
  line->setPosition(CCPoint(90, 59));
  layer->addChild(line, 1);
  std::vector<uint8_t> lyric = {3, 'l', 'a', ' '};
  const int keys[] = {36, 50, 64, 78, 93, 60, 74};
  for (int i = 0; i < 7; ++i) {
    Add(Note(keys[i], 300u * i, 480u * i));
    if (i == 4) {
      Add(Note(keys[i] + 4, 300u * i + 20, 480u * i));
      Add(Note(keys[i] + 7, 300u * i + 40, 480u * i));
    }
    if (i == 5) Add(Lyric(5, &lyric, 480u * i, 300u * i));
    step(11, kFrame);
  }
  std::vector<uint8_t> frame = gl.readFrame();
  EXPECT_TRUE(scene_test::MatchesGolden("game_note_field", frame, gl.width(), gl.height()));
}

}  // namespace
