// The drop-down box and the combo box over a view with the shipped resources: the button's
// notice, the list dialog filled from the items, a chosen row and a cancelled list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/controls/CYComboBox.h"
#include "ui/controls/CYDropdownBox.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/popups/CYListDialog.h"

using namespace apptest;

namespace {

// Logs the notices of its children.
class CNoticeLog : public CTestPaintWnd {
 public:
  // Each notice becomes "id code param", such as "9 3841 0". Codes from 2560 to 2599 leave the
  // parameter out, as in "9 2576", because an address differs from run to run and could not be
  // compared with a fixed string.
  void OnCommand(uint32_t id, int code, intptr_t param) override {
    if (code == 1 || code == 2) return;  // focus
    const bool pointer = code >= 2560 && code < 2600;  // the dialog's notices carry pointers
    notices.push_back(std::to_string(id) + " " + std::to_string(code) + (pointer ? "" : " " + std::to_string(param)));
  }
  std::vector<std::string> notices;
};

// The fixture puts a logging host window into the content of a shown view. Controls are created as
// children of that host, so whatever they report ends up in host.notices.
class Dropdowns : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_EQ(app.InitInstance(), 1);
    view = MakeView("A", 0, 3000);
    ASSERT_EQ(ShowView(view), 1);
    pump.RunFor(1000);
    ASSERT_EQ(host.Create(0, 50, &view->Content(), 0x40000000), 1);
    const YRect r{0, 0, 400, 200};
    host.Move(&r);
  }
  void TearDown() override {
    // A test that stops early can leave its list open, so an open dialog is cancelled and the pump
    // run before the host and the application go.
    CYView* top = GetTopView();
    if (top && top->IsKindOf(YRUNTIME_CLASS(CYDialog))) static_cast<CYDialog*>(top)->Close(YDR_CANCEL, 0);
    pump.RunFor(2000);
    host.Destroy();
    AppTest::TearDown();
  }
  // The control is counted by reference, so tests end it with Destroy and never delete it. Notices
  // sent while it is created and moved are dropped, which lets a test compare the log with exactly
  // what its own clicks cause.
  template <class T>
  T* Place(uint32_t style, YRect r) {
    T* w = new T;
    w->EnableRefCount();
    EXPECT_EQ(w->Create(style, 9, &host, YWF_FOCUSABLE_CONTROL), 1);
    w->Move(&r);
    pump.RunUntilIdle();
    host.notices.clear();
    return w;
  }
  // A point of a window's client area, clicked in the main window.
  void Click(CYWindow* w, int x, int y) {
    plat::Point p{x, y};
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(plat::MapPoint(w->GetHwnd(), nullptr, &p));
    System().InjectButton(p.x, p.y, true);
    System().InjectButton(p.x, p.y, false);
    pump.RunUntilIdle();
    // Time moves on after each click, so two clicks in a row are 1000 apart on the test clock.
    clock.AdvanceBy(1000);
  }
  // Returns null both when no view is on top and when the top view is something other than a list
  // dialog, so it also serves to check that the list has closed.
  CYListDialog* TopList() {
    CYView* top = GetTopView();
    return top && top->IsKindOf(YRUNTIME_CLASS(CYListDialog)) ? static_cast<CYListDialog*>(top) : nullptr;
  }

  CTestApp app;
  CLogView* view = nullptr;
  CNoticeLog host;
};

TEST_F(Dropdowns, OnlyTheButtonReactsUnlessTheWholeBoxDoes) {
  struct Case {
    uint32_t style;
    bool buttonLeft;
    bool fieldReacts;
  } const cases[] = {{0, false, false}, {YDDS_BUTTON_LEFT, true, false}, {YDDS_WHOLE, false, true}};
  // Each box stands 50 lower than the last, so its 40 pixel height never overlaps the previous
  // place.
  int top = 0;
  for (const Case& c : cases) {
    auto* box = Place<CYDropdownBox>(c.style, {0, top, 200, top + 40});
    top += 50;
    const YRect& button = box->GetButtonRect();
    ASSERT_GT(button.right, button.left);
    EXPECT_EQ(button.left == 0, c.buttonLeft) << c.style;
    EXPECT_EQ(button.right == 200, !c.buttonLeft) << c.style;
    // The field is clicked on the side away from the button: at 150 when the button is on the
    // left, at 20 otherwise.
    const int fieldX = c.buttonLeft ? 150 : 20;
    Click(box, fieldX, 20);
    EXPECT_EQ(host.notices.size(), c.fieldReacts ? 1u : 0u) << c.style;
    host.notices.clear();
    Click(box, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    EXPECT_EQ(host.notices, std::vector<std::string>{"9 3841 0"}) << c.style;
    box->Destroy();
  }
}

TEST_F(Dropdowns, TheBorderStyleKeepsHalfTheBorderFree) {
  auto* plain = Place<CYDropdownBox>(0, {0, 0, 200, 40});
  auto* bordered = Place<CYDropdownBox>(YDDS_BORDER, {0, 50, 200, 90});
  YSize a{0, 0}, b{0, 0};
  plain->Measure(&a);
  bordered->Measure(&b);
  // The two boxes differ only in the border style, so the difference in measured size is the
  // border of both sides together. Half of it is one side: if bw were 6, the button would end at
  // 197 instead of 200.
  const int bw = b.cx - a.cx, bh = b.cy - a.cy;
  EXPECT_GT(bw, 0);
  EXPECT_GT(bh, 0);
  EXPECT_EQ(bordered->GetButtonRect().right, 200 - bw / 2);
  EXPECT_EQ(bordered->GetContentRect().top, bh / 2);
  EXPECT_EQ(plain->GetContentRect().right, plain->GetButtonRect().left);
  plain->Destroy();
  bordered->Destroy();
}

TEST_F(Dropdowns, AChosenRowBecomesTheSelectionAndACancelledListKeepsIt) {
  auto* combo = Place<CYComboBox>(0, {0, 0, 200, 40});
  // The combo keeps the pointer of a borrowed text, as the comparison of addresses below shows, so
  // the array is static and outlives the control.
  static const YWCHAR kBorrowed[] = u"Slow";
  ASSERT_EQ(combo->AddItem(u"Piano", -1, 0, nullptr, -1), 0);
  ASSERT_EQ(combo->AddItem(u"Organ", 5, 0, nullptr, -1), 1);
  ASSERT_EQ(combo->AddItem(kBorrowed, -1, YCBI_BORROWED_TEXT, nullptr, -1), 2);
  EXPECT_EQ(combo->GetItem(2)->text, kBorrowed);
  EXPECT_EQ(combo->GetCurSel(), -1);
  // With three items the valid rows are 0 to 2. Both 3 and -1 are refused with 0, so -1 is a state
  // the combo starts in but cannot be set back to this way.
  EXPECT_EQ(combo->SetCurSel(3), 0);
  EXPECT_EQ(combo->SetCurSel(-1), 0);
  EXPECT_EQ(combo->SetCurSel(1), 1);

  const YRect& button = combo->GetButtonRect();
  Click(combo, (button.left + button.right) / 2, 20);
  CYListDialog* dialog = TopList();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetId(), 9u);
  CYListBox& list = dialog->Content().List();
  ASSERT_EQ(list.GetItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // Each row carries the address of its combo item as data, which ties row i to item i.
    EXPECT_EQ(list.GetItemData(i), reinterpret_cast<uintptr_t>(combo->GetItem(i)));
    EXPECT_EQ(testing_support::Narrow(list.GetItem(i)->text1), testing_support::Narrow(combo->GetItem(i)->text));
  }
  EXPECT_EQ(host.notices, (std::vector<std::string>{"9 2576", "9 2565", "9 2578"}))
      << "3841 stays inside; the dialog's notices are passed on";

  // A release outside the dialog's frame cancels it.
  host.notices.clear();
  // The click at (1, 1) counts as outside only if the frame starts below it, so that is checked
  // first.
  ASSERT_GT(dialog->GetRecord()->frame.top, 1);
  Click(dialog, 1, 1);
  pump.RunFor(50);
  EXPECT_EQ(TopList(), nullptr);
  // Cancelling reports 1334 with 0 and leaves row 1 selected.
  EXPECT_EQ(host.notices, (std::vector<std::string>{"9 2577", "9 1334 0"}));
  EXPECT_EQ(combo->GetCurSel(), 1);

  clock.AdvanceBy(1000);
  Click(combo, (button.left + button.right) / 2, 20);
  dialog = TopList();
  ASSERT_NE(dialog, nullptr);
  host.notices.clear();
  // The choice is made by calling the handler directly, so no row position is needed. The new row,
  // 2, is the parameter of both 1333 and 1329.
  dialog->OnItemChosen(2);
  pump.RunFor(50);
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_EQ(host.notices, (std::vector<std::string>{"9 2577", "9 1333 2", "9 1329 2"}));
  combo->Destroy();
}

// Destroying the combo must also take down the list it opened, and nothing about the cancelled
// list may reach the host once the combo is gone.
TEST_F(Dropdowns, AComboBoxThatGoesWhileItsListIsOpenCancelsTheList) {
  auto* combo = Place<CYComboBox>(0, {0, 0, 200, 40});
  combo->AddItem(u"Piano", -1, 0, nullptr, -1);
  const YRect& button = combo->GetButtonRect();
  Click(combo, (button.left + button.right) / 2, 20);
  ASSERT_NE(TopList(), nullptr);
  host.notices.clear();
  combo->Destroy();  // the last reference goes with the window
  pump.RunFor(50);
  EXPECT_EQ(TopList(), nullptr);
  EXPECT_TRUE(host.notices.empty());
}

}  // namespace
