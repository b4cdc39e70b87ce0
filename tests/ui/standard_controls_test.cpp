// A picture of the standard controls on the headless window layer with the shipped drawables: a
// bordered edit with the focus, a password edit, check, delete and radio boxes, a bordered combo
// box with a selection, and the time and date pickers.
#include <cstdlib>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/controls/CYComboBox.h"
#include "ui/controls/CYDateTimePicker.h"
#include "ui/controls/CYEdit.h"
#include "ui/controls/CYStateBox.h"
#include "ui/drawables/CYColorDrawable.h"

namespace {

using namespace wndtest;

class StandardControls : public ControlTest {
 protected:
  // Creates the control as a child of view, so view must already be set. Create is given no
  // rectangle, so Move places the control afterwards. Returning T* rather than a base pointer lets
  // callers go on to type-specific setters such as SetCheck.
  template <class T>
  T* Add(T* w, uint32_t style, uint32_t id, YRect r) {
    w->EnableRefCount();
    EXPECT_EQ(w->Create(style, id, view, YWF_FOCUSABLE_CONTROL), 1);
    w->Move(&r);
    return w;
  }
  CLogWnd* view = nullptr;
};

TEST_F(StandardControls, TheControlsLookAsCommitted) {
  view = Make("view", nullptr, {0, 0, 480, 320}, 0xFFF4EEE8, YWF_VIEW);
  auto* edit = new CYEdit;
  edit->SetText(u"Tinkla", -1);
  // The width is fixed at 220 and Measure supplies cy. Both edits use that height, so their bottom
  // edge is 10 + cy, and both are 220 wide (10 to 230 and 250 to 470).
  YSize editSize{220, 0};
  edit->Measure(&editSize);
  Add(edit, YES_BORDER, 1, {10, 10, 230, 10 + editSize.cy});
  auto* password = Add(new CYEdit, YES_PASSWORD | YES_BORDER, 2, {250, 10, 470, 10 + editSize.cy});
  password->SetText(u"secret", -1);

  auto* loop = Add(new CYCheckBox, 1, 3, {10, 60, 150, 92});
  loop->SetText(u"Loop", -1);
  loop->SetCheck(1);
  auto* remove = Add(new CYCheckBox, 1 | YSBS_GROUP, 4, {160, 60, 300, 92});
  remove->SetText(u"Delete", -1);
  auto* slow = Add(new CYRadioBox, 1, 5, {10, 100, 150, 132});
  slow->SetText(u"Slow", -1);
  auto* fast = Add(new CYRadioBox, 1, 6, {160, 100, 300, 132});
  fast->SetText(u"Fast", -1);
  fast->SetCheck(1);

  auto* combo = Add(new CYComboBox, YDDS_BORDER, 7, {310, 60, 470, 100});
  combo->AddItem(u"Piano", -1, 0, nullptr, -1);
  combo->AddItem(u"Organ", -1, 0, nullptr, -1);
  combo->SetCurSel(0);

  // Fixed values keep the picture independent of the clock: 09:05:07 here, and the leap day 29
  // February 2000 below.
  Add(new CYTimePicker(YSystemTime{0, 0, 0, 0, 9, 5, 7, 0}), 0, 8, {10, 140, 230, 310});
  Add(new CYDatePicker(YSystemTime{2000, 2, 0, 29, 0, 0, 0, 0}), 0, 9, {250, 140, 470, 310});
  edit->SetFocus();
  // Drains the queued work from the calls above before the frame is read.
  pump.RunUntilIdle();

  const plat::Frame f = system->GetFrame();
  // The size repeats the view's 480 by 320, so change both together with the golden picture.
  testing_support::ExpectFrameMatchesGolden(f, 480, 320, "tests/ui/fixtures/standard_controls.png");
  view->Destroy();
}

}  // namespace
