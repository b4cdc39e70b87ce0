// Buttons, button groups and the tool bar: the layout arithmetic as one table, clicks and checks
// through a tool bar and a push button on the headless window layer, and the drawable rules.
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/CYButtonGroup.h"
#include "ui/controls/CYToolBar.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/drawables/CYTextDrawable.h"

namespace {

using namespace wndtest;

// The layout cases run on a bare CYButtonGroup without a window: each table row sets the item
// size, area, flags and insets, and names the expected positions and content size. The fixtures
// further down put a tool bar or a push button under a logging view and inject pointer and key
// input. What the control tells its parent then appears in g_log as "view:command id code
// parameter". The test destroys the view at its end.
struct LayoutCase {
  const char* what;
  int count, dw, dh, width, height;
  // By the labels in the table, 5 is a row line, 9 a row grid, 6 a column line and 10 a column
  // grid. 0x10 aligns left, 0x20 right, 0x40 top and 0x80 bottom; without a bit for an axis the
  // items are centred on it.
  uint32_t flags;
  YRect insets;  // left, top, right, bottom of the background (margin 1 + padding rest)
  // One x, y pair per item in item order. The test indexes it up to count, so it must hold at
  // least that many.
  std::vector<std::pair<int, int>> places;
  // The extent of the items alone, without the insets.
  int contentW, contentH;
};

// Right and bottom: two 32 x 24 items in 100 x 40 with insets 5 and 4 start at 100 - 5 - 64 = 31
// and 40 - 4 - 24 = 12. A row grid 100 wide fits three items of 32, so five items make rows of
// three and two. A column grid 50 high fits two of 24; three items then take 64 x 48 and, centred,
// start at 18, 1. Where not even one item fits, a row or column still gets one.
const LayoutCase kLayouts[] = {
    {"row line centred: (100 - 96) / 2", 3, 32, 24, 100, 40, 5, {0, 0, 0, 0}, {{2, 8}, {34, 8}, {66, 8}}, 96, 24},
    {"row line left top", 2, 32, 24, 100, 40, 5 | 0x10 | 0x40, {3, 2, 5, 4}, {{3, 2}, {35, 2}}, 64, 24},
    {"row line right bottom", 2, 32, 24, 100, 40, 5 | 0x20 | 0x80, {3, 2, 5, 4}, {{31, 12}, {63, 12}}, 64, 24},
    {"row grid centred: leftover 4",
     5,
     32,
     24,
     100,
     60,
     9,
     {0, 0, 0, 0},
     {{2, 6}, {34, 6}, {66, 6}, {2, 30}, {34, 30}},
     96,
     48},
    {"row grid right: leftover minus r",
     4,
     32,
     24,
     100,
     60,
     9 | 0x20 | 0x40,
     {0, 1, 1, 0},
     {{3, 1}, {35, 1}, {67, 1}, {3, 25}},
     96,
     48},
    {"column line centred", 2, 32, 24, 50, 100, 6, {0, 0, 0, 0}, {{9, 26}, {9, 50}}, 32, 48},
    {"column line right bottom", 2, 32, 24, 50, 100, 6 | 0x20 | 0x80, {0, 0, 2, 3}, {{16, 49}, {16, 73}}, 32, 48},
    {"column grid left top",
     5,
     32,
     24,
     100,
     50,
     10 | 0x10 | 0x40,
     {4, 0, 0, 0},
     {{4, 0}, {4, 24}, {36, 0}, {36, 24}, {68, 0}},
     96,
     48},
    {"column grid centred: leftover 2", 3, 32, 24, 100, 50, 10, {0, 0, 0, 0}, {{18, 1}, {18, 25}, {50, 1}}, 64, 48},
    {"row grid narrower than one item: one a row",
     2,
     32,
     24,
     20,
     60,
     9 | 0x10 | 0x40,
     {0, 0, 0, 0},
     {{0, 0}, {0, 24}},
     32,
     48},
    {"column grid with default height 0: one a column",
     2,
     32,
     0,
     100,
     50,
     10 | 0x10 | 0x40,
     {0, 0, 0, 0},
     {{0, 0}, {32, 0}},
     64,
     0},
    {"row and column together place nothing new", 1, 32, 24, 100, 40, 4, {0, 0, 0, 0}, {{0, 0}}, 0, 0},
};

TEST(ButtonGroupLayout, PlacesItemsByTheFlagsAndTheInsets) {
  for (const LayoutCase& c : kLayouts) {
    CYButtonGroup group;
    group.SetItemSize(c.dw, c.dh);
    // Cases without insets run with no background at all, which covers that path too.
    if (c.insets.left || c.insets.top || c.insets.right || c.insets.bottom) {
      auto* bkgnd = new CYColorDrawable;
      bkgnd->EnableRefCount();
      // The left inset is split so that the layout has to add margin and padding: 3 becomes 1 + 2,
      // and 0 stays 0 + 0.
      const YRect margin{1 < c.insets.left ? 1 : c.insets.left, 0, 0, 0};
      const YRect padding{c.insets.left - margin.left, c.insets.top, c.insets.right, c.insets.bottom};
      bkgnd->SetMargin(&margin);
      bkgnd->SetPadding(&padding);
      ASSERT_EQ(group.SetBkgndDrawable(bkgnd), 1);
    }
    for (int i = 0; i < c.count; ++i) ASSERT_EQ(group.AddItem(0, 0), i);
    const YSize size{c.width, c.height};
    group.Layout(&size, c.flags);
    for (int i = 0; i < c.count; ++i) {
      const YButtonItem* item = group.GetItem(i);
      EXPECT_EQ(item->x, c.places[i].first) << c.what << " item " << i;
      EXPECT_EQ(item->y, c.places[i].second) << c.what << " item " << i;
    }
    EXPECT_EQ(group.GetContentWidth(), c.contentW) << c.what;
    EXPECT_EQ(group.GetContentHeight(), c.contentH) << c.what;
  }
}

TEST(ButtonGroupLayout, AnItemWithItsOwnSizeKeepsItAndNoItemsPlaceNothing) {
  CYButtonGroup group;
  const YSize size{200, 40};
  // With no items yet, the layout reports 0.
  EXPECT_EQ(group.Layout(&size, 5), 0);
  group.SetItemSize(32, 24);
  group.AddItem(0, 0);
  const int own = group.AddItem(YBI_OWN_SIZE, 0);
  group.GetItem(own)->width = 50;
  group.GetItem(own)->height = 30;
  group.GetItem(0)->width = 99;  // not its own: the default again
  // A row line aligned left and centred vertically.
  group.Layout(&size, 5 | 0x10);
  EXPECT_EQ(group.GetItem(0)->width, 32);
  EXPECT_EQ(group.GetItem(own)->x, 32);
  EXPECT_EQ(group.GetItem(own)->width, 50);
  EXPECT_EQ(group.GetItem(own)->height, 30);
  // 32 for the default item plus 50 for the one with its own size.
  EXPECT_EQ(group.GetContentWidth(), 82);
  EXPECT_EQ(group.HitTest(40, 10), own);
  // The right edge is exclusive: the items cover x from 0 to 81.
  EXPECT_EQ(group.HitTest(82, 10), -1);
  EXPECT_EQ(group.InsertItem(0, 0, 5), 0);
  EXPECT_EQ(group.GetItem(0)->commandId, 5u);
  // An index past the end appends: three items are there, so the new one gets index 3.
  EXPECT_EQ(group.InsertItem(17, 0, 6), 3);
}

TEST(ButtonGroupDrawables, TheWrongClassIsRefusedAndLeavesTheSlotEmpty) {
  CYButtonGroup group;
  auto* face = new CYColorDrawable;
  face->EnableRefCount();
  face->AddRef();  // the test's
  auto* text = new CYTextDrawable;
  text->EnableRefCount();
  EXPECT_EQ(group.SetBkgndDrawable(face), 1);
  // The refusal also drops the drawable set before. The test's own reference keeps that one alive
  // for the checks that follow.
  EXPECT_EQ(group.SetBkgndDrawable(text), 0);
  EXPECT_EQ(group.GetGroupBkgnd(), nullptr);
  EXPECT_EQ(group.SetTextDrawable(face), 0);
  EXPECT_EQ(group.SetTextDrawable(text), 1);
  EXPECT_EQ(text->GetRefCount(), 1);
  CYButton button;
  EXPECT_EQ(button.SetFaceDrawable(text), 0);
  EXPECT_EQ(button.GetFaceDrawable(), nullptr);
  EXPECT_EQ(button.SetTextDrawable(text), 1);
  // The group and the button hold one reference each. The test holds none, so the drawable goes
  // when both owners do.
  EXPECT_EQ(text->GetRefCount(), 2);
  // Just the test's reference is left, which shows that the group released its own.
  EXPECT_EQ(face->GetRefCount(), 1);
  face->Release();
}

class Buttons : public ControlTest {
 protected:
  void Click(int x, int y) {
    system->InjectButton(x, y, true);
    system->InjectButton(x, y, false);
    pump.RunUntilIdle();
    // Time passes so that the next click at the same place starts afresh and does not count as the
    // second half of a double click.
    clock.AdvanceBy(1000);
  }
  // A 120 x 40 bar of three 40 x 40 items with command ids 11, 0 and 13, under a logging view.
  CYToolBar* MakeBar(uint32_t style) {
    view = Make("view", nullptr, {0, 0, 300, 200}, 0, YWF_VIEW);
    auto* bar = new CYToolBar;
    bar->EnableRefCount();
    // Items and their size can be set before the window exists; the Move below then gives the bar
    // the area to lay them out in.
    bar->SetItemSize(40, 40);
    bar->AddItem(0, 11);
    bar->AddItem(0, 0);
    bar->AddItem(0, 13);
    EXPECT_EQ(bar->Create(style, 21, view, YWF_FOCUSABLE_CONTROL), 1);
    const YRect r{0, 0, 120, 40};
    bar->Move(&r);
    pump.RunUntilIdle();
    // Drops what creation logged, so a test sees just the notifications it causes.
    g_log.clear();
    return bar;
  }
  CLogWnd* view = nullptr;
};

TEST_F(Buttons, APressOnOneItemAndAReleaseOnAnotherClickNothing) {
  CYToolBar* bar = MakeBar(0x10);
  ASSERT_EQ(bar->GetItem(1)->x, 40);
  system->InjectButton(10, 10, true);
  pump.RunUntilIdle();
  EXPECT_EQ(bar->GetPressed(), 0);
  EXPECT_TRUE(bar->GetItem(0)->flags & YBI_PRESSED);
  system->InjectMouseMove(50, 10);
  pump.RunUntilIdle();
  EXPECT_EQ(bar->GetPressed(), 0);  // leaving does not unpress
  // The release is over item 1 while item 0 is the pressed one, so no click is sent.
  system->InjectButton(50, 10, false);
  pump.RunUntilIdle();
  EXPECT_EQ(bar->GetPressed(), -1);
  EXPECT_FALSE(bar->GetItem(0)->flags & YBI_PRESSED);
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 21 1 0"}));  // the bar's focus only
  g_log.clear();
  clock.AdvanceBy(1000);
  Click(90, 10);
  Click(50, 10);  // command id 0: the bar's own id
  // x = 90 is in item 2, whose command id 13 is sent; x = 50 is in item 1, which has none, so the
  // bar's id 21 stands in. The last number is the item's index in both lines.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 13 257 2", "view:command 21 257 1"}));
  view->Destroy();
}

TEST_F(Buttons, AnExclusiveCheckLeavesOneItemCheckedAndSendsOne259) {
  CYToolBar* bar = MakeBar(YTBS_EXCLUSIVE);
  bar->SetItemCheck(0, 1);
  g_log.clear();
  bar->SetItemCheck(2, 1);
  // Item 0 loses its check without a notification of its own.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 13 259 2"}));
  EXPECT_FALSE(bar->GetItem(0)->flags & YBI_CHECKED);
  EXPECT_TRUE(bar->GetItem(2)->flags & YBI_CHECKED);
  g_log.clear();
  bar->SetItemCheck(2, 1);  // no change, no notification
  // Item 1 was not checked, so clearing it changes nothing and sends nothing.
  bar->SetItemCheck(1, 0);
  EXPECT_TRUE(g_log.empty());
  view->Destroy();
}

TEST_F(Buttons, AVerticalBarLaysOutAColumnAndMeasuresAcrossWithTheBackground) {
  CYToolBar* bar = MakeBar(YTBS_VERTICAL | 0x40);
  const YRect r{0, 0, 40, 120};
  bar->Move(&r);
  // No pump run comes between, so Move has laid the items out before it returns; the third sits at
  // 2 * 40.
  EXPECT_EQ(bar->GetItem(2)->y, 80);
  EXPECT_EQ(bar->GetItem(2)->x, 0);
  EXPECT_EQ(bar->SetRedraw(0), 1);
  EXPECT_FALSE(bar->IsRedraw());
  EXPECT_EQ(bar->SetRedraw(1), 1);
  EXPECT_TRUE(bar->IsRedraw());
  CYToolBar unmade;
  // A bar that was never created refuses the call.
  EXPECT_EQ(unmade.SetRedraw(1), 0);
  view->Destroy();
}

class PushButton : public Buttons {
 protected:
  CYButton* MakeButton() {
    view = Make("view", nullptr, {0, 0, 300, 200}, 0, YWF_VIEW);
    auto* button = new CYButton;
    button->EnableRefCount();
    EXPECT_EQ(button->Create(0, 5, view, YWF_FOCUSABLE_CONTROL), 1);
    button->SetText(u"OK", -1);
    // The points 20, 20 and 30, 30 used by the tests are inside this rectangle, and 200, 100 is
    // outside.
    const YRect r{10, 10, 110, 50};
    button->Move(&r);
    pump.RunUntilIdle();
    g_log.clear();
    return button;
  }
};

TEST_F(PushButton, PressSends260ReleaseInside257AndOutsideNothing) {
  CYButton* button = MakeButton();
  system->InjectButton(20, 20, true);
  pump.RunUntilIdle();
  EXPECT_TRUE(button->IsPressed());
  system->InjectMouseMove(200, 100);
  pump.RunUntilIdle();
  // Unlike a tool bar item, a push button comes up while the pointer is outside and goes down
  // again when it returns.
  EXPECT_FALSE(button->IsPressed());
  system->InjectMouseMove(30, 30);
  pump.RunUntilIdle();
  EXPECT_TRUE(button->IsPressed());
  system->InjectMouseMove(200, 100);
  system->InjectButton(200, 100, false);
  pump.RunUntilIdle();
  clock.AdvanceBy(1000);
  Click(20, 20);
  // The first press sends the focus command 1 and then 260; leaving, returning and releasing
  // outside add nothing. The second 260 and the 257 come from the full click.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 5 1 0", "view:command 5 260 0", "view:command 5 260 0",
                                             "view:command 5 257 0"}));
  view->Destroy();
}

TEST_F(PushButton, EnterClicksAndADisabledButtonIgnoresPointerAndKeys) {
  CYButton* button = MakeButton();
  button->SetFocus();
  g_log.clear();
  system->InjectKey(0xFF0D, true);  // Return
  pump.RunUntilIdle();
  EXPECT_TRUE(button->IsPressed());
  system->InjectKey(0xFF0D, false);
  pump.RunUntilIdle();
  // A press by key sends no 260, just the click when the key comes up.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 5 257 0"}));
  // Disabled while pressed: drawn disabled, and nothing reaches the parent any more.
  button->OnKey(YKEY_DOWN, YK_ENTER, 0);
  // The button is held down at this point, so the key release below would be a click if it were
  // still enabled.
  button->Enable(0);
  EXPECT_TRUE(button->GetStyle() & YBS_DISABLED);
  g_log.clear();
  button->OnKey(YKEY_UP, YK_ENTER, 0);
  // The handlers are called directly, so it is the button itself that has to refuse the input,
  // whatever the window layer filters.
  button->OnTouch(YTOUCH_PRESS, 20, 20, 0);
  button->OnTouch(YTOUCH_RELEASE, 20, 20, 0);
  button->OnTouch(YTOUCH_DOUBLE_CLICK, 20, 20, 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{}));
  button->Enable(1);
  EXPECT_FALSE(button->GetStyle() & YBS_DISABLED);
  view->Destroy();
}

TEST_F(PushButton, MeasuresItsTextInsideTheFacePaddings) {
  CYButton* button = MakeButton();
  ASSERT_NE(button->GetTextDrawable(), nullptr);
  ASSERT_NE(button->GetFaceDrawable(), nullptr);
  YSize size{0, 0};
  button->Measure(&size);
  YSize text{0, 0};
  // The cast holds because a button's text slot refuses drawables of another class.
  auto* td = static_cast<CYTextDrawable*>(button->GetTextDrawable());
  td->SetText(u"OK", 2);
  td->GetSize(&text);
  // A copy, since InflateSize changes its argument and the bare text size is needed for the last
  // comparison.
  YSize face = text;
  button->GetFaceDrawable()->InflateSize(&face);
  EXPECT_EQ(size.cx, face.cx);
  EXPECT_EQ(size.cy, face.cy);
  // Shows that the face does add padding; without it the two equalities could hold for a button
  // that ignores its face.
  EXPECT_GT(face.cx, text.cx);
  view->Destroy();
}

}  // namespace
