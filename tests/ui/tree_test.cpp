// The tree control on the headless window layer with the virtual clock: which part of a row a
// point hits, expanding with the one-branch style and with a leaf that only says it could
// expand, the notice at the end of an animated expansion, sticky group rows, and a picture.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/drawables/CYStateBoxDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/tree/CYAniTreeExpand.h"
#include "ui/tree/CYTreeCtrl.h"

namespace {

using namespace wndtest;

// The tests build small trees under a logging view, drive them by direct calls, keys or injected
// touches, step the virtual clock, and then read row flags, y positions, focus and notices. Row
// positions are in content coordinates, so a row's y does not change with scrolling unless the row
// is sticky. Notices turns the logged commands into short strings and empties the log, so each
// check covers only what came since the last clearing. The fixture owns the trees and frees them
// after each test.
constexpr int kRow = 20;
constexpr int kIndent = 20;
constexpr uint32_t kScrollingControl = YWF_FOCUSABLE_CONTROL | YWS_VSCROLL;

class Tree : public ControlTest {
 protected:
  // The trees are children of the view, so they go before it. They are made without EnableRefCount
  // and are deleted by hand. The view is null if a test made no tree.
  void TearDown() override {
    for (CYTreeCtrl* t : trees) {
      t->Destroy();
      delete t;
    }
    if (view) view->Destroy();
    ControlTest::TearDown();
  }
  // A tree at (0, 0, 300, height) with id 7 under a logging view; rows 20 px, indent 20 px.
  CYTreeCtrl* MakeTree(uint32_t style, int height = 200) {
    // The view is made on the first call and shared by later trees, which all lie at the same
    // place. Tests with several trees therefore call the tree directly instead of injecting
    // touches.
    if (!view) view = Make("view", nullptr, {0, 0, 480, 320}, 0, YWF_VIEW);
    auto* tree = new CYTreeCtrl;
    tree->SetDefaultRowHeight(kRow);
    tree->SetIndent(kIndent);
    EXPECT_EQ(tree->Create(style, 7, view, kScrollingControl), 1);
    const YRect r{0, 0, 300, height};
    tree->Move(&r);
    trees.push_back(tree);
    return tree;
  }
  // A null parent makes a top-level row. Siblings keep the order in which they are added.
  YTreeItem* Add(CYTreeCtrl* tree, YTreeItem* parent, const YWCHAR* text, uint32_t flags = 0) {
    YTreeItem* row = tree->InsertItem(parent, text, -1, flags);
    EXPECT_NE(row, nullptr);
    return row;
  }
  // The tree's notices as "code row-name".
  std::vector<std::string> Notices(const std::vector<std::pair<YTreeItem*, std::string>>& names) {
    std::vector<std::string> out;
    for (const auto& line : g_log) {
      // Keeps codes that start with 17 or 18 from the control with id 7, and skips the rest of the
      // log, such as lines from other controls.
      if (line.rfind("view:command 7 17", 0) != 0 && line.rfind("view:command 7 18", 0) != 0) continue;
      // In "view:command 7 1797 1234" the code takes the four characters from offset 15, and the
      // parameter starts at offset 20. A control id of two digits would shift both.
      const std::string code = line.substr(15, 4);
      const intptr_t param = std::stoll(line.substr(20));
      // A row missing from the list shows as "?", so an unexpected notice still fails the
      // comparison. The parameter is compared only as a number, which also works for a row that
      // has been deleted.
      std::string name = "?";
      for (const auto& n : names)
        if (reinterpret_cast<intptr_t>(n.first) == param) name = n.second;
      out.push_back(code + " " + name);
    }
    g_log.clear();
    return out;
  }

  CLogWnd* view = nullptr;
  std::vector<CYTreeCtrl*> trees;
};

using Lines = std::vector<std::string>;

TEST_F(Tree, HitPartsFollowTheIndentTheButtonColumnAndTheStateBox) {
  CYStateBoxDrawable* shared = GetStateBoxDrawable();
  ASSERT_NE(shared, nullptr);
  LoadDefaultCtrlDrawables(shared, YTI_BOX_CHECK);
  // Measured as a checked box. The width is taken from the drawable, so the table below works with
  // w instead of a fixed pixel count.
  shared->SetState(1 | YTI_BOX_CHECK);
  YSize box{0, 0};
  shared->GetSize(&box);
  const int w = box.cx;
  ASSERT_GT(w, 4);
  // Below 60 px, a box at the right end starts beyond x 240, well clear of the indent columns.
  ASSERT_LT(w, kIndent * 3);

  struct Case {
    uint32_t style;
    int depth;
    uint32_t flags;
    int x;
    int part;
  };
  // A row has one indent column per depth level, plus one with YTCS_EXTRA_INDENT, and the button
  // sits in the last of them. At depth 1 with both styles, x 0 to 19 is indent, 20 to 39 the
  // button, and the box or body starts at 40.
  const Case cases[] = {
      {0, 0, YTI_BOX_CHECK, 0, YTCN_BOX},  // box at the left, no indent
      {0, 0, YTI_BOX_CHECK, w - 1, YTCN_BOX},
      {0, 0, YTI_BOX_CHECK, w, YTCN_CLICK},
      {0, 0, 0, 0, YTCN_CLICK},  // no box: the body
      {0, 1, 0, 5, YTCN_INDENT},
      {0, 1, 0, kIndent, YTCN_CLICK},
      {YTCS_BUTTONS, 1, 0, 5, YTCP_BUTTON},  // the last indent column holds the button
      {YTCS_BUTTONS, 2, 0, 5, YTCN_INDENT},
      {YTCS_BUTTONS, 2, 0, kIndent + 5, YTCP_BUTTON},
      {YTCS_BUTTONS | YTCS_EXTRA_INDENT, 1, 0, 5, YTCN_INDENT},
      {YTCS_BUTTONS | YTCS_EXTRA_INDENT, 1, 0, kIndent + 5, YTCP_BUTTON},
      {YTCS_BUTTONS | YTCS_EXTRA_INDENT, 1, YTI_BOX_CHECK, 2 * kIndent + w - 1, YTCN_BOX},
      {YTCS_BUTTONS | YTCS_EXTRA_INDENT, 1, YTI_BOX_CHECK, 2 * kIndent + w, YTCN_CLICK},
      {YTCS_EXTRA_INDENT, 0, 0, 5, YTCN_INDENT},
      {YTCS_EXTRA_INDENT | YTCS_BUTTONS, 0, 0, 5, YTCP_BUTTON},
      {0, 1, YTI_BOX_CHECK | YTI_BOX_RIGHT, 300 - w, YTCN_BOX},  // box at the right end
      {0, 1, YTI_BOX_CHECK | YTI_BOX_RIGHT, 300 - w - 1, YTCN_CLICK},
      {0, 1, YTI_BOX_CHECK | YTI_BOX_RIGHT, kIndent + 1, YTCN_CLICK},
  };
  for (const Case& c : cases) {
    CYTreeCtrl* tree = MakeTree(c.style);
    YTreeItem* row = nullptr;
    // Builds a chain of single children down to the wanted depth. Only the last row gets the flags
    // under test.
    for (int d = 0; d <= c.depth; ++d) row = Add(tree, row, u"row", d == c.depth ? c.flags : 0);
    EXPECT_EQ(tree->HitTestPart(row, c.x, 5), c.part)
        << "style " << c.style << " depth " << c.depth << " flags " << c.flags << " x " << c.x;
  }
  CYTreeCtrl unmade;  // no client rectangle: the body
  YTreeItem* row = unmade.InsertItem(nullptr, u"x", -1, YTI_BOX_CHECK);
  EXPECT_EQ(unmade.HitTestPart(row, 0, 0), YTCN_CLICK);
  YRect r;
  EXPECT_EQ(unmade.GetItemRect(row, &r), 0);
}

TEST_F(Tree, ATapOnTheBodyFocusesAndClicksAndAReleaseOnAnotherRowOnlyDropsThePress) {
  CYTreeCtrl* tree = MakeTree(0);
  YTreeItem* a = Add(tree, nullptr, u"a");
  YTreeItem* b = Add(tree, nullptr, u"b");
  const Lines none;
  pump.RunUntilIdle();
  g_log.clear();
  system->InjectButton(100, 5, true);
  pump.RunUntilIdle();
  EXPECT_EQ(tree->GetPressedItem(), a);
  EXPECT_TRUE(a->flags & YTI_PRESSED);
  // Pressed on a and released on b: neither row is clicked, and the focus does not move.
  system->InjectButton(100, kRow + 5, false);  // on b
  pump.RunUntilIdle();
  EXPECT_EQ(tree->GetPressedItem(), nullptr);
  EXPECT_EQ(tree->GetFocusItem(), nullptr);
  auto names = std::vector<std::pair<YTreeItem*, std::string>>{{a, "a"}, {b, "b"}};
  EXPECT_EQ(Notices(names), none);
  system->InjectButton(100, kRow + 5, true);
  system->InjectButton(100, kRow + 5, false);
  pump.RunUntilIdle();
  EXPECT_EQ(tree->GetFocusItem(), b);
  // The focus move reports 1795 before the click reports 1793.
  EXPECT_EQ(Notices(names), (Lines{"1795 b", "1793 b"}));
  EXPECT_TRUE(b->flags & YTI_FOCUSED);
  tree->OnTouch(YTOUCH_DOUBLE_CLICK, 100, 5, 0);  // a is not focused: nothing
  EXPECT_EQ(Notices(names), none);
  // Row b has the focus already, so the double click adds 1794 alone.
  tree->OnTouch(YTOUCH_DOUBLE_CLICK, 100, kRow + 5, 0);
  EXPECT_EQ(Notices(names), (Lines{"1794 b"}));
}

TEST_F(Tree, WithStyle8ExpandingARowCollapsesAnExpandedSiblingWithoutANotice) {
  CYTreeCtrl* tree = MakeTree(YTCS_SINGLE_EXPAND);
  YTreeItem* a = Add(tree, nullptr, u"a");
  Add(tree, a, u"a1");
  Add(tree, a, u"a2");
  YTreeItem* b = Add(tree, nullptr, u"b");
  YTreeItem* b1 = Add(tree, b, u"b1");
  auto names = std::vector<std::pair<YTreeItem*, std::string>>{{a, "a"}, {b, "b"}};
  g_log.clear();
  ASSERT_EQ(tree->Expand(a, 1, 0), 1);
  // With 0 as the last argument there is no animation, so both notices are in the log when Expand
  // returns.
  EXPECT_EQ(Notices(names), (Lines{"1797 a", "1798 a"}));
  // Three rows of 20 px lie above b: a, a1 and a2.
  EXPECT_EQ(b->y, 3 * kRow);
  ASSERT_EQ(tree->Expand(b, 1, 0), 1);
  EXPECT_EQ(Notices(names), (Lines{"1797 b", "1798 b"}));  // nothing for a
  EXPECT_FALSE(a->flags & YTI_EXPANDED);
  EXPECT_TRUE(b->flags & YTI_EXPANDED);
  // With a collapsed again, b moves up from 60 to 20 and its child follows at 40, which makes
  // three rows in all.
  EXPECT_EQ(b->y, kRow);
  EXPECT_EQ(b1->y, 2 * kRow);
  EXPECT_EQ(tree->GetContentHeightOfRows(), 3 * kRow);

  // Without the style both stay open.
  CYTreeCtrl* other = MakeTree(0);
  YTreeItem* c = Add(other, nullptr, u"c");
  Add(other, c, u"c1");
  YTreeItem* d = Add(other, nullptr, u"d");
  Add(other, d, u"d1");
  other->Expand(c, 1, 0);
  other->Expand(d, 1, 0);
  EXPECT_TRUE(c->flags & YTI_EXPANDED);
  EXPECT_TRUE(d->flags & YTI_EXPANDED);
}

TEST_F(Tree, AnExpandableLeafSays1797AndStaysClosed) {
  CYTreeCtrl* tree = MakeTree(YTCS_BUTTONS | YTCS_EXTRA_INDENT);
  YTreeItem* leaf = Add(tree, nullptr, u"leaf", YTI_EXPANDABLE);
  auto names = std::vector<std::pair<YTreeItem*, std::string>>{{leaf, "leaf"}};
  pump.RunUntilIdle();
  g_log.clear();
  ASSERT_EQ(tree->HitTestPart(leaf, 5, 5), YTCP_BUTTON);
  system->InjectButton(5, 5, true);  // its expand button
  system->InjectButton(5, 5, false);
  // Longer than the animated expansion in the next test needs, so a late 1798 would show up here.
  pump.RunFor(500);
  EXPECT_EQ(Notices(names), (Lines{"1797 leaf"}));
  EXPECT_FALSE(leaf->flags & YTI_EXPANDED);
  EXPECT_EQ(tree->GetAnimation(), nullptr);
  tree->SetFocusItem(leaf);
  // Drops whatever setting the focus logged, leaving only the key's notices.
  g_log.clear();
  tree->OnKey(YKEY_DOWN, YK_RIGHT, 0);
  pump.RunFor(500);
  EXPECT_EQ(Notices(names), (Lines{"1797 leaf"}));
  EXPECT_FALSE(leaf->flags & YTI_EXPANDED);
}

TEST_F(Tree, An1798ComesOnlyWhenTheAnimatedExpansionEnds) {
  CYTreeCtrl* tree = MakeTree(0, 200);
  YTreeItem* a = Add(tree, nullptr, u"a");
  for (int i = 0; i < 4; ++i) Add(tree, a, u"child");
  YTreeItem* b = Add(tree, nullptr, u"b");
  auto names = std::vector<std::pair<YTreeItem*, std::string>>{{a, "a"}, {b, "b"}};
  pump.RunUntilIdle();
  g_log.clear();
  ASSERT_EQ(tree->Expand(a, 1, 1), 1);
  // The start is reported at once; the end has to wait for the clock.
  EXPECT_EQ(Notices(names), (Lines{"1797 a"}));
  pump.RunFor(100);
  EXPECT_EQ(Notices(names), Lines{});
  EXPECT_TRUE(a->flags & YTI_ANIMATING);
  EXPECT_GT(b->y, kRow);  // sliding down
  // The resting place is 100: a and its four children, 20 px each. After 100 ms b must still be
  // between 20 and there.
  EXPECT_LT(b->y, 5 * kRow);
  pump.RunFor(300);
  EXPECT_EQ(Notices(names), (Lines{"1798 a"}));
  EXPECT_FALSE(a->flags & YTI_ANIMATING);
  EXPECT_TRUE(a->flags & YTI_EXPANDED);
  EXPECT_EQ(b->y, 5 * kRow);
  EXPECT_EQ(tree->GetContentHeightOfRows(), 6 * kRow);

  // Collapsing says nothing, at its start or its end.
  ASSERT_EQ(tree->Expand(a, 0, 1), 1);
  pump.RunFor(100);
  EXPECT_LT(b->y, 5 * kRow);
  pump.RunFor(300);
  EXPECT_EQ(Notices(names), Lines{});
  EXPECT_FALSE(a->flags & YTI_EXPANDED);
  EXPECT_EQ(b->y, kRow);

  // Deleting every row stops a running expansion: no 1798 and nothing left pointing at a row.
  YTreeItem* c = Add(tree, nullptr, u"c");
  Add(tree, c, u"c1");
  ASSERT_EQ(tree->Expand(c, 1, 1), 1);
  pump.RunFor(50);
  tree->SetFocusItem(c);
  g_log.clear();
  tree->DeleteAllItems();
  // Runs past the time at which the expansion would have ended, so an animation that outlived its
  // rows would be noticed. Row c is not in the names and would appear as "1798 ?".
  pump.RunFor(400);
  EXPECT_EQ(Notices(names), Lines{});
  EXPECT_EQ(tree->GetFocusItem(), nullptr);
  EXPECT_EQ(tree->GetContentHeightOfRows(), 0);
}

TEST_F(Tree, AStickyGroupRowStaysAtTheTopUntilTheEndOfItsChildrenPushesItUp) {
  CYTreeCtrl* tree = MakeTree(YTCS_STICKY, 100);
  YTreeItem* g1 = Add(tree, nullptr, u"g1", YTI_STICKY);
  for (int i = 0; i < 5; ++i) Add(tree, g1, u"one");
  YTreeItem* g2 = Add(tree, nullptr, u"g2", YTI_STICKY);
  for (int i = 0; i < 5; ++i) Add(tree, g2, u"two");
  tree->Expand(g1, 1, 0);
  tree->Expand(g2, 1, 0);
  // Twelve rows make 240 px in a view of 100, so the scroll position can go up to 140 and the
  // largest step, 130, is within reach.
  ASSERT_EQ(tree->GetContentHeightOfRows(), 12 * kRow);
  struct Step {
    int scroll;
    int g1y;
    int g2y;
  };
  // A pinned row's y equals the scroll position until the end of its children stops it. The
  // children of g1 end at 120, so its y cannot pass 100: at scroll 110 it stays at 100, and at 130
  // g2, whose own place is 120, is pinned at 130.
  const Step steps[] = {
      {0, 0, 6 * kRow},
      {50, 50, 6 * kRow},  // pinned at the top
      {4 * kRow + 10, 4 * kRow + 10, 6 * kRow},
      {5 * kRow + 10, 5 * kRow, 6 * kRow},       // pushed up by its last child
      {6 * kRow + 10, 5 * kRow, 6 * kRow + 10},  // the next group takes the top
      {0, 0, 6 * kRow},
  };
  for (const Step& s : steps) {
    tree->SetScrollPos(0, s.scroll);
    EXPECT_EQ(g1->y, s.g1y) << s.scroll;
    EXPECT_EQ(g2->y, s.g2y) << s.scroll;
  }
  tree->SetScrollPos(0, 50);
  // View y 5 is content y 55, where the second child (40 to 60) lies. The pinned row covers 50 to
  // 70 and is hit first.
  EXPECT_EQ(tree->HitTestItem(10, 5), g1);  // the sticky row covers the child under it
  // Below it, content y 75: the third child (60 to 80).
  EXPECT_EQ(tree->HitTestItem(10, kRow + 5), tree->GetNextSibling(tree->GetNextSibling(tree->GetFirstChild(g1))));
}

TEST_F(Tree, ABlockTallerThanTheRoomBelowMovesTheNextRowsOnlyByThatRoom) {
  CYTreeCtrl* tree = MakeTree(0, 100);
  YTreeItem* a = Add(tree, nullptr, u"a");
  for (int i = 0; i < 10; ++i) Add(tree, a, u"child");
  YTreeItem* b = Add(tree, nullptr, u"b");
  pump.RunUntilIdle();
  ASSERT_EQ(tree->Expand(a, 1, 1), 1);
  int most = 0;
  for (int t = 0; t < 20; ++t) {
    pump.RunFor(10);
    // Sampled only while the animation runs, because b jumps to its final place at the end and
    // that would spoil the maximum.
    if (a->flags & YTI_ANIMATING) most = std::max(most, static_cast<int>(b->y));
  }
  EXPECT_GT(most, kRow);
  // Row a takes 20 of the view's 100 px, so b may slide at most 80 px, from 20 to 100, although
  // the children are 200 px tall.
  EXPECT_LE(most, 100);  // the room below a in the view
  pump.RunFor(200);
  EXPECT_EQ(b->y, 11 * kRow);  // the layout's place once it ends
}

TEST_F(Tree, CollapsingAStickyRowHeldAtTheTopBringsItBackToItsPlace) {
  CYTreeCtrl* tree = MakeTree(YTCS_STICKY, 100);
  YTreeItem* g1 = Add(tree, nullptr, u"g1", YTI_STICKY);
  for (int i = 0; i < 5; ++i) Add(tree, g1, u"one");
  YTreeItem* g2 = Add(tree, nullptr, u"g2", YTI_STICKY);
  tree->Expand(g1, 1, 0);
  tree->SetScrollPos(0, 30);
  pump.RunUntilIdle();
  // Held at the scroll position, 30 px below its own place at 0.
  ASSERT_EQ(g1->y, 30);
  ASSERT_EQ(tree->Expand(g1, 0, 1), 1);
  pump.RunFor(100);
  EXPECT_TRUE(g1->flags & YTI_ANIMATING);
  pump.RunFor(300);
  int s = -1;
  tree->GetScrollPos(nullptr, &s);
  // Only two rows, 40 px, are left in a view of 100, so there is nothing to scroll and the
  // position falls back to 0.
  EXPECT_EQ(s, 0);
  EXPECT_EQ(g1->y, 0);
  EXPECT_EQ(g2->y, kRow);
  EXPECT_FALSE(g1->flags & (YTI_EXPANDED | YTI_ANIMATING));
}

TEST_F(Tree, TheArrowKeysWalkTheVisibleRowsAndEnterClicksTheFocusedOne) {
  CYTreeCtrl* tree = MakeTree(0);
  YTreeItem* a = Add(tree, nullptr, u"a");
  YTreeItem* a1 = Add(tree, a, u"a1");
  YTreeItem* a2 = Add(tree, a, u"a2");
  Add(tree, a, u"hidden", YTI_HIDDEN);
  YTreeItem* b = Add(tree, nullptr, u"b");
  auto names = std::vector<std::pair<YTreeItem*, std::string>>{{a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}};
  // Sends a key down without a key up, then gives any animation it starts time to run before the
  // next key.
  auto key = [&](int k) {
    tree->OnKey(YKEY_DOWN, k, 0);
    pump.RunFor(300);
  };
  key(YK_DOWN);
  EXPECT_EQ(tree->GetFocusItem(), a);  // no focus: the first row
  key(YK_RIGHT);
  EXPECT_TRUE(a->flags & YTI_EXPANDED);
  EXPECT_EQ(tree->GetFocusItem(), a);
  // The first Right only opened the row. On an open row, Right goes to the first child.
  key(YK_RIGHT);
  EXPECT_EQ(tree->GetFocusItem(), a1);
  key(YK_DOWN);
  EXPECT_EQ(tree->GetFocusItem(), a2);
  key(YK_DOWN);
  EXPECT_EQ(tree->GetFocusItem(), b);  // past the hidden row
  key(YK_DOWN);
  // Down on the last row leaves the focus where it is.
  EXPECT_EQ(tree->GetFocusItem(), b);
  key(YK_UP);
  EXPECT_EQ(tree->GetFocusItem(), a2);  // the previous sibling's last visible descendant
  key(YK_LEFT);
  EXPECT_EQ(tree->GetFocusItem(), a);
  // The first Left went from a child to its parent; on an open row, Left closes it and keeps the
  // focus.
  key(YK_LEFT);
  EXPECT_FALSE(a->flags & YTI_EXPANDED);
  g_log.clear();
  // Enter works in two halves, like a tap: key down presses the focused row, key up releases and
  // clicks it. The focus does not move, so no 1795 comes.
  tree->OnKey(YKEY_DOWN, YK_ENTER, 0);
  EXPECT_EQ(tree->GetPressedItem(), a);
  tree->OnKey(YKEY_UP, YK_ENTER, 0);
  EXPECT_EQ(tree->GetPressedItem(), nullptr);
  EXPECT_EQ(Notices(names), (Lines{"1793 a"}));
}

TEST_F(Tree, BoxTapsToggleACheckAndMoveTheRadioAmongSiblings) {
  CYTreeCtrl* tree = MakeTree(0);
  YTreeItem* check = Add(tree, nullptr, u"check", YTI_BOX_CHECK);
  YTreeItem* r1 = Add(tree, nullptr, u"r1", YTI_BOX_RADIO | YTI_CHECKED);
  Add(tree, nullptr, u"r2", YTI_BOX_RADIO);
  YTreeItem* r3 = Add(tree, nullptr, u"r3", YTI_BOX_RADIO);
  auto names = std::vector<std::pair<YTreeItem*, std::string>>{{check, "check"}, {r1, "r1"}, {r3, "r3"}};
  pump.RunUntilIdle();
  // Taps x 2 of the given row, which is inside the box because these rows have no indent.
  auto tap = [&](int row) {
    system->InjectButton(2, row * kRow + 5, true);
    system->InjectButton(2, row * kRow + 5, false);
    pump.RunUntilIdle();
    clock.AdvanceBy(1000);
  };
  g_log.clear();
  tap(0);
  EXPECT_TRUE(check->flags & YTI_CHECKED);
  tap(0);
  EXPECT_FALSE(check->flags & YTI_CHECKED);
  tap(3);
  EXPECT_FALSE(r1->flags & YTI_CHECKED);
  EXPECT_TRUE(r3->flags & YTI_CHECKED);
  tap(3);  // already checked: nothing
  // The first tap moves the focus and toggles, the second only toggles. Checking r3 clears r1
  // without a notice for r1, and the last tap adds nothing.
  EXPECT_EQ(Notices(names), (Lines{"1795 check", "1796 check", "1796 check", "1795 r3", "1796 r3"}));
}

TEST_F(Tree, APictureOfLinesButtonsBoxesAndAFocusedRow) {
  CYTreeCtrl* tree = MakeTree(YTCS_BUTTONS | YTCS_LINES | YTCS_EXTRA_INDENT, 200);
  // Replaces the sizes set by MakeTree while the tree is still empty, so all rows get the larger
  // ones.
  tree->SetDefaultRowHeight(30);
  tree->SetIndent(24);
  YTreeItem* songs = Add(tree, nullptr, u"Songs");
  YTreeItem* classic = Add(tree, songs, u"Classics", YTI_BOX_CHECK | YTI_CHECKED);
  Add(tree, classic, u"Minuet in G");
  Add(tree, classic, u"Ode to Joy", YTI_BOX_RADIO | YTI_BOX_RIGHT | YTI_CHECKED);
  Add(tree, songs, u"Folk", YTI_EXPANDABLE);
  Add(tree, nullptr, u"Lessons");
  tree->Expand(songs, 1, 0);
  tree->Expand(classic, 1, 0);
  tree->SetFocusItem(classic);
  pump.RunFor(100);
  const plat::Frame f = system->GetFrame();
  // Compares only the 300 by 200 px that the tree covers, not the whole frame.
  testing_support::ExpectFrameMatchesGolden(f, 300, 200, "tests/ui/fixtures/tree.png");
}

}  // namespace
