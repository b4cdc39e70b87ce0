// The list box on the headless window layer with the virtual clock: grid arithmetic, taps on rows
// and boxes with the notifications they send, the radio rule, swipe to delete, keys, and item
// changes while an animation runs.
#include <cstdlib>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/controls/CYButtonGroup.h"
#include "ui/listbox/CYListBox.h"

namespace {

using namespace wndtest;

// Height given to each row by MakeList. In a plain list row i starts at i * kRow, and a list 200
// high shows five rows.
constexpr int kRow = 40;

class ListBox : public ControlTest {
 protected:
  // A list of `count` items at (0, 0, 300, 200) with id 7 under a logging view.
  CYListBox* MakeList(uint32_t style, int count, uint32_t itemFlags = 0) {
    view = Make("view", nullptr, {0, 0, 480, 320}, 0, YWF_VIEW);
    // This local hides the member of the same name. The member is set when a test stores the
    // returned pointer, and FindPart depends on that.
    auto* list = new CYListBox;
    list->EnableRefCount();
    EXPECT_EQ(list->Create(style, 7, view, YWF_FOCUSABLE_CONTROL), 1);
    list->SetRedraw(1);
    list->SetRowHeight(kRow);
    const YRect r{0, 0, 300, 200};
    list->Move(&r);
    for (int i = 0; i < count; ++i) list->AddItem(itemFlags);
    // Lets the set-up settle and then empties the log, so tests see the notifications of their own
    // steps.
    pump.RunUntilIdle();
    g_log.clear();
    return list;
  }
  // Press and release at one point, in window coordinates. As the list sits at (0, 0), these are
  // its own coordinates too.
  void Tap(int x, int y) {
    system->InjectButton(x, y, true);
    system->InjectButton(x, y, false);
    pump.RunUntilIdle();
    clock.AdvanceBy(1000);  // no double click with the next tap
  }
  // The list's notifications, without the focus ones.
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    // The prefix "view:command " has 13 characters, so the cut leaves id, code and item. "7 1283
    // 1" adds 8 more, and the total of 21 passes the length test, while shorter lines are dropped.
    for (const auto& line : g_log)
      if (line.rfind("view:command 7 1", 0) == 0 && line.size() > 20) out.push_back(line.substr(13));
    return out;
  }
  // An x on row `index` whose part is `part`, or -1.
  int FindPart(int index, int part) {
    // Scans from the left and returns the first hit. The row is taken at index * kRow, so the list
    // must not be scrolled or hold rows of other heights above it.
    for (int x = 0; x < 300; ++x)
      if (list->HitTestPart(index, x, index * kRow + 5) == part) return x;
    return -1;
  }

  CLogWnd* view = nullptr;
  CYListBox* list = nullptr;
};

TEST_F(ListBox, AGridOf32PixelCellsIn100PixelsHas3ColumnsAnd7ItemsFill3Rows) {
  list = MakeList(YLBS_GRID, 0);
  list->SetCellWidth(32);
  const YRect r{0, 0, 100, 200};
  list->Move(&r);
  for (int i = 0; i < 7; ++i) list->AddItem(0);
  // 100 / 32 gives 3 whole columns, 96 pixels wide; the 4 pixels left over belong to no cell.
  // Seven items need three rows, the last one partly filled.
  EXPECT_EQ(list->GetColumns(), 3);
  EXPECT_EQ(list->GetContentHeightOfItems(), 3 * kRow);
  EXPECT_EQ(list->GetContentWidth(), 96);
  // Item 4 is in row 4 / 3 = 1 and column 4 % 3 = 1, so it starts at (32, 40).
  EXPECT_EQ(list->GetItem(4)->x, 32);
  EXPECT_EQ(list->GetItem(4)->y, kRow);
  EXPECT_EQ(list->HitTest(40, kRow + 1), 4);
  EXPECT_EQ(list->HitTest(97, 1), -1);             // beyond the third column
  EXPECT_EQ(list->HitTest(40, 2 * kRow + 1), -1);  // row 2 holds only item 6
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, TheListWantsTheArrowKeysInADialog) {
  list = MakeList(0, 1);
  EXPECT_EQ(plat::SendToWindow(list->GetHwnd(), plat::kMsgGetDialogCode, 0, 0), plat::kDialogWantArrows);
  // The plain view answers 0 to the same message, so the wish for the arrow keys comes from the
  // list. Without it a dialog would use those keys to move the focus.
  EXPECT_EQ(plat::SendToWindow(view->GetHwnd(), plat::kMsgGetDialogCode, 0, 0), 0);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, ABoxTapSelectsTogglesAndSendsTheBoxClickARowTapSendsAClick) {
  list = MakeList(0, 3, YLI_BOX_CHECK | YLI_BOX_RIGHT);
  const int boxX = FindPart(1, YLBP_BOX);
  ASSERT_GT(boxX, 150);  // the box sits at the right end
  Tap(boxX, kRow + 5);
  // The order is part of the contract: 1283 for the new selection, then 1284 for the changed
  // check, then 1297 for the box. The row's click, 1281, is not sent.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1283 1", "7 1284 1", "7 1297 1"}));
  EXPECT_EQ(list->GetItemCheck(1), 1);
  g_log.clear();
  Tap(20, 2 * kRow + 5);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1283 2", "7 1281 2"}));
  // The tap was outside the box, so it selects and clicks but leaves the check alone.
  EXPECT_EQ(list->GetItemCheck(2), 0);
  g_log.clear();
  Tap(20, 2 * kRow + 5);  // the selected row again: no selection change
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1281 2"}));
  // An index far below the range is refused with 0.
  EXPECT_EQ(list->SetCurSel(-5, 0), 0);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, WithRowTogglesBoxATapAnywhereTogglesAndSendsAClick) {
  list = MakeList(YLBS_ROW_TOGGLES_BOX, 2, YLI_BOX_CHECK);
  Tap(150, 5);
  // With this style the check change comes between selection and click, and the tap ends with 1281
  // and not with the box code 1297.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1283 0", "7 1284 0", "7 1281 0"}));
  EXPECT_EQ(list->GetItemCheck(0), 1);
  g_log.clear();
  Tap(150, 5);
  // The row is already selected, so 1283 is missing, while the check still flips back and is
  // announced.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1284 0", "7 1281 0"}));
  EXPECT_EQ(list->GetItemCheck(0), 0);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, CheckingARadioItemClearsOnlyItsRun) {
  list = MakeList(0, 0);
  // Run one: items 0-2; run two: items 3-4.
  for (int i = 0; i < 5; ++i) list->AddItem(YLI_BOX_RADIO | ((i == 0 || i == 3) ? uint32_t{YLI_RADIO_FIRST} : 0u));
  // Each run gets a checked item first, so the test can show which of them a later check clears.
  list->SetItemCheck(0, 1);
  list->SetItemCheck(3, 1);
  g_log.clear();
  list->SetItemCheck(2, 1);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1284 2"}));  // nothing for the cleared one
  // Checking item 2 clears item 0. Item 3 starts the second run and keeps its check.
  const int expected[] = {0, 0, 1, 1, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list->GetItemCheck(i), expected[i]) << i;
  g_log.clear();
  // A radio item is not toggled off by checking it again, and without a change no notification is
  // sent.
  list->SetItemCheck(2, 1);  // already checked
  EXPECT_TRUE(Commands().empty());
  list->SetItemCheck(4, 1);
  EXPECT_EQ(list->GetItemCheck(3), 0);
  EXPECT_EQ(list->GetItemCheck(2), 1);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, ASwipeOfMoreThanAThirdOpensTheDeleteButtonAndATapOnItDeletesTheRow) {
  list = MakeList(YLBS_SWIPE_DELETE, 3);
  list->SetItemData(1, 111);
  list->SetItemData(2, 222);
  // W3 = 100: a 20 px swipe closes again.
  system->InjectButton(200, kRow + 5, true);
  system->InjectMouseMove(190, kRow + 5);
  system->InjectMouseMove(180, kRow + 5);
  system->InjectButton(180, kRow + 5, false);
  // Runs the virtual clock long enough for the row to slide back. The move of 20 px was less than
  // a third of the 100 px strip, about 33.
  pump.RunFor(400);
  EXPECT_EQ(list->GetSwipedItem(), -1);
  EXPECT_EQ(list->GetItem(1)->x, 0);
  EXPECT_FALSE(list->GetItem(1)->flags & YLI_DELETE_SHOWING);
  clock.AdvanceBy(1000);
  // A 60 px swipe opens it.
  system->InjectButton(200, kRow + 5, true);
  system->InjectMouseMove(190, kRow + 5);
  system->InjectMouseMove(140, kRow + 5);
  pump.RunUntilIdle();
  // While the button is down the row follows the pointer, measured from the press: 140 - 200 =
  // -60.
  EXPECT_EQ(list->GetItem(1)->x, -60);
  system->InjectButton(140, kRow + 5, false);
  pump.RunFor(400);
  clock.AdvanceBy(1000);
  EXPECT_EQ(list->GetSwipedItem(), 1);
  // After the release the row goes on to the full 100 px, so the delete button lies at x 200 to
  // 300, where the tap at 250 hits it.
  EXPECT_EQ(list->GetItem(1)->x, -100);
  EXPECT_TRUE(Commands().empty());  // a swipe neither selects nor clicks
  // The tap on the button: the row shrinks away, then 1285, then it is gone.
  Tap(250, kRow + 5);
  // The item must still be there while its row shrinks; it is removed when the animation ends.
  EXPECT_EQ(list->GetItemCount(), 3);
  pump.RunFor(400);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1285 1"}));
  ASSERT_EQ(list->GetItemCount(), 2);
  // The former item 2 has moved up to index 1, and its position follows: one row of 40 above it.
  EXPECT_EQ(list->GetItemData(1), 222u);
  EXPECT_EQ(list->GetItem(1)->y, kRow);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, ADeleteDuringADeleteAnimationRemovesTheRowItNamed) {
  list = MakeList(YLBS_SWIPE_DELETE, 4);
  // The data values 10 to 13 name the rows, since their indices shift during the test.
  for (int i = 0; i < 4; ++i) list->SetItemData(i, 10 + i);
  system->InjectButton(200, kRow + 5, true);
  system->InjectMouseMove(190, kRow + 5);
  system->InjectMouseMove(100, kRow + 5);
  system->InjectButton(100, kRow + 5, false);
  pump.RunFor(400);
  clock.AdvanceBy(1000);
  // Tap is not used because it moves the clock on by 1000 ms, past the end of the animation that
  // this test must interrupt.
  system->InjectButton(250, kRow + 5, true);
  system->InjectButton(250, kRow + 5, false);
  pump.RunFor(50);  // row 1 is shrinking
  ASSERT_NE(list->GetAnimation(), nullptr);
  // The running delete is finished first, which shifts the rows below it. The index was meant
  // before that shift, so the row holding 12 must go and not the one holding 13.
  list->DeleteItem(2);  // the row holding 12, though row 1 goes first
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemData(0), 10u);
  EXPECT_EQ(list->GetItemData(1), 13u);
  // The row deleted by the user is announced; the one deleted by the direct call is not.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1285 1"}));
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, AVerticalMoveDropsTheSwipeAndAPressElsewhereClosesTheOpenRow) {
  list = MakeList(YLBS_SWIPE_DELETE, 3);
  system->InjectButton(200, 5, true);
  system->InjectMouseMove(200, 20);  // down first: no swipe
  // The first move went down, which settles the direction: 100 px to the side afterwards no longer
  // open the row.
  system->InjectMouseMove(100, 20);
  system->InjectButton(100, 20, false);
  pump.RunFor(400);
  EXPECT_EQ(list->GetItem(0)->x, 0);
  EXPECT_EQ(list->GetSwipedItem(), -1);
  clock.AdvanceBy(1000);
  system->InjectButton(200, 5, true);
  system->InjectMouseMove(190, 5);
  system->InjectMouseMove(100, 5);
  system->InjectButton(100, 5, false);
  pump.RunFor(400);
  clock.AdvanceBy(1000);
  ASSERT_EQ(list->GetSwipedItem(), 0);
  g_log.clear();
  // While a row is open, a press on another row is used up by closing it, so neither a selection
  // nor a click may follow.
  Tap(50, 2 * kRow + 5);  // another row: closes, nothing else
  pump.RunFor(400);
  EXPECT_EQ(list->GetSwipedItem(), -1);
  EXPECT_EQ(list->GetItem(0)->x, 0);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(list->GetItemCount(), 3);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, LeftWithoutSelectionSelectsTheFirstAndUpOnTheFirstRowDoesNothing) {
  list = MakeList(0, 4);
  list->OnKey(YKEY_DOWN, YK_LEFT, 0);
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1283 0"}));
  g_log.clear();
  // The selection stops at the first row and does not wrap round, and as nothing changes nothing
  // is sent.
  list->OnKey(YKEY_DOWN, YK_UP, 0);
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_TRUE(Commands().empty());
  list->OnKey(YKEY_DOWN, YK_DOWN, 0);
  // In a list of one column Right moves on like Down, so the selection goes from 0 over 1 to 2.
  list->OnKey(YKEY_DOWN, YK_RIGHT, 0);
  EXPECT_EQ(list->GetCurSel(), 2);
  g_log.clear();
  list->OnKey(YKEY_DOWN, YK_ENTER, 0);
  // The click needs the whole key stroke; press and release together give a single 1281.
  list->OnKey(YKEY_UP, YK_ENTER, 0);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"7 1281 2"}));
  pump.RunFor(400);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, DeletingBeforeTheSelectionKeepsTheSelectedItem) {
  list = MakeList(0, 4);
  list->SetItemData(2, 42);
  list->SetCurSel(2, 0);
  list->DeleteItem(0);
  // The selection follows the item, not the number: with item 0 gone, the selected item 2 is now
  // item 1. The insertion below moves it back to 2.
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_EQ(list->GetItemData(list->GetCurSel()), 42u);
  list->InsertItem(0, 0);
  EXPECT_EQ(list->GetCurSel(), 2);
  EXPECT_TRUE(list->GetItem(2)->flags & YLI_SELECTED);
  list->DeleteItem(2);
  // Deleting the selected item leaves no selection; no neighbour takes its place.
  EXPECT_EQ(list->GetCurSel(), -1);
  list->DeleteAllItems();
  EXPECT_EQ(list->GetItemCount(), 0);
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, ItemsDeletedDuringAnExpandAnimationStopItFirst) {
  list = MakeList(YLBS_EXPANDABLE | YLBS_CLICK_EXPANDS, 0);
  for (int i = 0; i < 4; ++i) {
    list->AddItem(0);
    auto* group = new CYButtonGroup;
    group->SetItemSize(60, 30);
    group->AddItem(0, 100 + i);
    group->AddItem(0, 200 + i);
    list->SetItemAttachment(i, group);
  }
  // Called once the items have their button groups, before a row is expanded to show them.
  list->LayoutAttachments();
  // The second argument 1 asks for the animation, which the check after 50 ms needs. The later
  // call with 0 expands at once.
  list->Expand(3, 1);
  pump.RunFor(50);
  ASSERT_NE(list->GetAnimation(), nullptr);
  // The animation works on this item, so it has to stop before the item goes. Otherwise its next
  // step would use an item that no longer exists.
  list->DeleteItem(3);  // the animated item goes mid-way
  EXPECT_EQ(list->GetAnimation(), nullptr);
  EXPECT_EQ(list->GetExpandedItem(), -1);
  pump.RunFor(400);
  list->Expand(1, 0);
  // Both 60 px buttons fit side by side in the 300 px width, so the group adds one line of 30: 40
  // + 30 = 70. Item 2 then starts at 40 + 70 = 110.
  EXPECT_EQ(list->GetItem(1)->height, kRow + 30);
  EXPECT_EQ(list->GetItem(2)->y, 2 * kRow + 30);
  // Row 1 is still expanded here, so this also covers deleting an open row.
  list->DeleteAllItems();
  list->Destroy();
  view->Destroy();
}

TEST_F(ListBox, ASwipedRowShowsTheRedDeleteStripAndTheGoldenPicture) {
  list = MakeList(YLBS_SWIPE_DELETE, 0);
  const YWCHAR* names[] = {u"Minuet in G", u"Ode to Joy", u"Lullaby", u"Canon"};
  for (int i = 0; i < 4; ++i) {
    list->AddItem(i == 2 ? YLI_BOX_CHECK | YLI_BOX_RIGHT | YLI_CHECKED : 0);
    list->SetItemText(i, names[i], -1, i < 2 ? u"2 tracks" : nullptr, -1);
  }
  list->SetCurSel(3, 0);
  system->InjectButton(200, kRow + 5, true);
  system->InjectMouseMove(190, kRow + 5);
  system->InjectMouseMove(100, kRow + 5);
  system->InjectButton(100, kRow + 5, false);
  pump.RunFor(400);
  ASSERT_EQ(list->GetSwipedItem(), 1);
  const uint32_t red = 0xFFFF0000;
  // The row has moved 100 px to the left, so the strip starts at x = 200. The sample lies 3 px
  // inside its top left corner, away from the middle of the button.
  EXPECT_TRUE(Near(Pixel(203, kRow + 3), red)) << std::hex << Pixel(203, kRow + 3);
  // The same column in the row above must not be red, which shows that the strip stays within the
  // swiped row.
  EXPECT_FALSE(Near(Pixel(203, 3), red));
  const plat::Frame f = system->GetFrame();
  // The picture is compared over the 300 x 200 of the list, and not over the rest of the view.
  testing_support::ExpectFrameMatchesGolden(f, 300, 200, "tests/ui/fixtures/listbox.png");
  list->Destroy();
  view->Destroy();
}

}  // namespace
