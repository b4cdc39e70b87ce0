// The skin reader on a fixture skin made of SheetStyle's pictures: sections, names in any case,
// coordinate forms, anchors, the element rules and the fall distance, checked as a text dump of
// the node tree it builds.
#include <cstdio>

#include "scene/game/CMGNoteButton.h"
#include "scene/game/CNoteButtonMenu.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/scene/game/PlayViewFixture.h"

namespace play_test {
namespace {

const char* Kind(CCNode* n) {
  if (dynamic_cast<CCLayerColor*>(n)) return "LayerColor";
  if (dynamic_cast<CNoteButtonMenu*>(n)) return "KeyMenu";
  if (dynamic_cast<CCMenu*>(n)) return "Menu";
  if (dynamic_cast<CMGNoteButton*>(n)) return "Key";
  if (dynamic_cast<CCMenuItem*>(n)) return "MenuItem";
  if (dynamic_cast<CCProgressTimer*>(n)) return "Progress";
  if (dynamic_cast<CCLabelBMFont*>(n)) return "BMFont";
  if (dynamic_cast<CCLabelAtlas*>(n)) return "Atlas";
  if (dynamic_cast<CCLabelTTF*>(n)) return "Label";
  if (dynamic_cast<CCScale9Sprite*>(n)) return "Scale9";
  if (dynamic_cast<CCParticleSystemQuad*>(n)) return "Particles";
  if (dynamic_cast<CCSprite*>(n)) return "Sprite";
  return "Node";
}

// One line a node: kind, tag, z, position, anchor, visible; layers and menus with their children.
void Dump(CCNode* node, int depth, std::string* out) {
  if (node->getChildren() == nullptr) return;
  for (CCNode* c : *node->getChildren()) {
    char line[160];
    std::snprintf(line, sizeof line, "%*s%s tag %d z %d at %g,%g anchor %g,%g%s\n", depth * 2, "",
                  Kind(c), c->getTag(), c->getZOrder(), c->getPosition().x, c->getPosition().y,
                  c->getAnchorPoint().x, c->getAnchorPoint().y, c->getIsVisible() ? "" : " hidden");
    *out += line;
    if (dynamic_cast<CCLayer*>(c) || dynamic_cast<CCMenuItemSprite*>(c)) Dump(c, depth + 1, out);
  }
}

const char kFixture[] = R"(<?xml version="1.0"?>
<Skin><INFO name="fixture"/>
<Image file="bk.png"/>
<BACKGROUND>
  <Image file="bk.png" anchor="3" x="0" y="0" layer="0"/>
  <image FILE="marker.png" Anchor="9" X="c-206" y="-5" tag="7" opacity="100" blendOneOne="1">
  <Image file="marker.png" tag="650" layer="5"/>
  <Image file="marker.png" tag="500"/>
  <Image file="marker.png"/>
<notechannel>
  <Activate id="1" file="hl.png" y="186"/>
  <slidingstartpos w="60" y="-5"/>
  <FALLINGSTART w="72" y="240"/>
  <fallingend y="127"/>
  <JudgePos y="0.5"/>
  <Activate id="2" file="hl.png" y="186" anchor="3" layer="2"/>
  <Activate id="7" file="hl.png"/>
<Button>
  <key normal="key%s.png"/>
  <key normal="key%d_%d.png"/>
  <KEY normal="key1.png" down="key1_down.png" y="50" count="5" p1="2" p2="2" p3="2" p4="2"/>
  <close normal="pause.png" x="-22" y="-18"/>
<status>
  <GREAT file="great.png" x="0" y="170" layer="6"/>
  <miss file="miss.png" x="c10" y="170" layer="6" anchor="1"/>
  <LeftScoreMiss file="digits.png" fontw="10" fonth="14" x="30" y="250"/>
<SummaryDialog background="dialog.png" button="button.png" font="stars.fnt"/>
<Image file="bk.png"/>
</Skin>
)";

// Read against the rules: the element before the first section and the one inside the summary
// section make nothing; the judge marks use the judge line read so far (the default 100); lane 1's
// highlight, read before FallingStart, sits at the centre of a zero-width lane row; the key formats
// "%s" and "%d_%d" are plain names of missing files; the intro has hidden the keys and the pause
// button and put the key sprites half their height below the screen.
const char kExpectedTree[] = R"(Sprite tag -1 z 0 at 0,0 anchor 0,0
Sprite tag 7 z 1 at 34,315 anchor 0.5,0.5
Sprite tag 500 z 1 at 240,76 anchor 0.5,0.5
Sprite tag 500 z 1 at 240,88 anchor 0.5,0.5
Sprite tag 500 z 1 at 240,124 anchor 0.5,0.5
Sprite tag 500 z 1 at 240,112 anchor 0.5,0.5
Sprite tag -1 z 1 at 0,0 anchor 0.5,0.5
Sprite tag 0 z 1 at 240,186 anchor 0.5,0.5 hidden
Atlas tag -1 z 1 at 30,250 anchor 0.5,0.5
Sprite tag 1 z 2 at 168,186 anchor 0,0 hidden
Menu tag -1 z 3 at 0,0 anchor 0.5,0.5
  MenuItem tag 100 z 0 at 458,302 anchor 0.5,0.5 hidden
    Sprite tag -1 z 0 at 0,0 anchor 0,0
    Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
Sprite tag 650 z 5 at -100,-100 anchor 0.5,0.5
Sprite tag -1 z 6 at 0,170 anchor 0.5,0.5
Sprite tag -1 z 6 at 250,170 anchor 0,1
KeyMenu tag 114 z 15 at 0,0 anchor 0.5,0.5 hidden
  Key tag 0 z 0 at 92,50 anchor 0.5,0.5
    Sprite tag -1 z 0 at 0,0 anchor 0,0
    Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Key tag 1 z 1 at 166,50 anchor 0.5,0.5
    Sprite tag -1 z 0 at 0,0 anchor 0,0
    Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Key tag 2 z 2 at 240,50 anchor 0.5,0.5
    Sprite tag -1 z 0 at 0,0 anchor 0,0
    Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Key tag 3 z 3 at 314,50 anchor 0.5,0.5
    Sprite tag -1 z 0 at 0,0 anchor 0,0
    Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Key tag 4 z 4 at 388,50 anchor 0.5,0.5
    Sprite tag -1 z 0 at 0,0 anchor 0,0
    Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
Sprite tag 115 z 15 at 92,-50 anchor 0.5,0.5
Sprite tag 116 z 15 at 166,-50 anchor 0.5,0.5
Sprite tag 117 z 15 at 240,-50 anchor 0.5,0.5
Sprite tag 118 z 15 at 314,-50 anchor 0.5,0.5
Sprite tag 119 z 15 at 388,-50 anchor 0.5,0.5
LayerColor tag -1 z 100 at 0,320 anchor 0.5,0.5 hidden
  Scale9 tag -1 z 0 at 240,160 anchor 0.5,0.5
  Menu tag -1 z 1 at 0,0 anchor 0.5,0.5
    MenuItem tag 105 z 0 at 166.667,84 anchor 0.5,0.5
      Sprite tag -1 z 0 at 0,0 anchor 0,0
      Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Menu tag -1 z 1 at 0,0 anchor 0.5,0.5
    MenuItem tag 101 z 0 at 313.333,84 anchor 0.5,0.5
      Sprite tag -1 z 0 at 0,0 anchor 0,0
      Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Label tag 111 z 1 at 240,210 anchor 0.5,0.5
  BMFont tag 112 z 1 at 240,170 anchor 0.5,0.5
  Label tag 113 z 1 at 240,130 anchor 0.5,0.5
LayerColor tag -1 z 100 at 0,320 anchor 0.5,0.5
  Scale9 tag -1 z 0 at 240,160 anchor 0.5,0.5
  Menu tag -1 z 1 at 0,0 anchor 0.5,0.5
    MenuItem tag 102 z 0 at 170,84 anchor 0.5,0.5
      Sprite tag -1 z 0 at 0,0 anchor 0,0
      Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Menu tag -1 z 1 at 0,0 anchor 0.5,0.5
    MenuItem tag 101 z 0 at 310,84 anchor 0.5,0.5
      Sprite tag -1 z 0 at 0,0 anchor 0,0
      Sprite tag -1 z 0 at 0,0 anchor 0,0 hidden
  Label tag -1 z 1 at 240,170 anchor 0.5,0.5
)";

TEST_F(PlayViewTest, FixtureSkinNodeTree) {
  std::string text = kFixture;
  Attach();
  ASSERT_EQ(view->LoadSkinText(text.data(), static_cast<int>(text.size()), "skins/SheetStyle/"), 1);
  // Sliding start 315 less falling end 127.
  EXPECT_FLOAT_EQ(GetFallDistance(), 188);
  EXPECT_FLOAT_EQ(song.GetFallTime(), 1.0f);
  EXPECT_EQ(view->Pool()->Skin().judgeY, 160);
  EXPECT_EQ(view->Pool()->Skin().fallingWidth, 72);
  std::string dump;
  Dump(view, 0, &dump);
  EXPECT_EQ(dump, kExpectedTree);
}

// A skin without main.xml sets the game up without one: nothing is built and no play starts.
TEST_F(PlayViewTest, MissingSkinFile) {
  ASSERT_EQ(SetSkinName(u"NoSuchSkin"), 1);
  Attach();
  EXPECT_EQ(view->LoadSkin(), 0);
  EXPECT_EQ(view->PauseDialog(), nullptr);
  EXPECT_EQ(view->getChildByTag(kTagKeyMenu), nullptr);
  Seconds(2);
  EXPECT_TRUE(player.log.empty());
  // A name from the user data names one folder under skins/ and nothing above it.
  for (const char16_t* name : {u"../skins/SheetStyle", u"SheetStyle/.", u"..", u""}) {
    ASSERT_EQ(SetSkinName(name), 1);
    EXPECT_EQ(view->LoadSkin(), 0);
  }
}

}  // namespace
}  // namespace play_test
