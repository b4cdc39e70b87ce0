// Number, date and time pickers on the headless window layer: clamping, the buttons at the ends
// of the range, the month lengths against Python's calendar module, the day kept within the
// month, and the time picker's two-digit fields.
#include <cstdlib>
#include <sstream>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/controls/CYDateTimePicker.h"
#include "ui/controls/CYNumberPicker.h"
#include "ui/drawables/CYDrawable.h"

namespace {

using namespace wndtest;

// Every test starts with an empty 480 x 320 view, and the picker under test is its child, so a
// command the picker sends to its parent shows up in g_log as a "view:command" line.
class Pickers : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    view = Make("view", nullptr, {0, 0, 480, 320}, 0, YWF_VIEW);
  }
  void TearDown() override {
    view->Destroy();
    ControlTest::TearDown();
  }
  // Clears the log last, after the loop has gone idle, so that a test sees only what its own steps
  // cause and nothing from creation or the first layout.
  template <class T>
  T* Place(T* w, uint32_t id, YRect r) {
    w->EnableRefCount();
    EXPECT_EQ(w->Create(0, id, view, YWF_FOCUSABLE_CONTROL), 1);
    w->Move(&r);
    pump.RunUntilIdle();
    g_log.clear();
    return w;
  }
  // A press and a release at the middle of a rectangle of the window's client area.
  void Click(CYWindow* w, const YRect& part) {
    YRect r = part;
    // Converts in place, which is why it works on a copy: injected input takes root coordinates,
    // while the picker reports its rectangles in client coordinates.
    w->ClientRectToRoot(&r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    system->InjectButton(x, y, true);
    system->InjectButton(x, y, false);
    pump.RunUntilIdle();
    // Without the second that passes here, the next click could count as the second half of a
    // double click.
    clock.AdvanceBy(1000);
  }
  CLogWnd* view = nullptr;
};

TEST_F(Pickers, TheNumberPickerClampsAndStopsAtItsEnds) {
  auto* picker = Place(new CYNumberPicker, 7, {10, 10, 90, 150});
  picker->SetValue(-3);
  EXPECT_EQ(picker->GetValue(), 0);
  picker->SetValue(12);
  EXPECT_EQ(picker->GetValue(), 10);
  // Narrowing the range pulls the value along: 10 falls to 5 here. Raising the minimum to 3 then
  // leaves 5 alone, as it lies in 3..5, and the later SetValue(1) gives 3.
  picker->SetMaximum(5);
  EXPECT_EQ(picker->GetValue(), 5);
  picker->SetMinimum(3);
  EXPECT_EQ(picker->GetValue(), 5);
  picker->SetValue(1);
  EXPECT_EQ(picker->GetValue(), 3);
  picker->SetValue(4);
  EXPECT_TRUE(g_log.empty()) << "setters never notify";

  // A rectangle without height would mean the picker has no layout yet, and the clicks below would
  // hit nothing.
  ASSERT_GT(picker->GetUpRect().bottom, picker->GetUpRect().top);
  Click(picker, picker->GetUpRect());
  EXPECT_EQ(picker->GetValue(), 5);
  // The press brings the focus notice (1) first. The step from 4 to 5 follows as 2816 with the new
  // value as its parameter.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 7 1 0", "view:command 7 2816 5"}));
  pump.RunUntilIdle();
  EXPECT_TRUE(picker->GetUpDrawable()->GetState() & YDS_DISABLED) << "up at the maximum";
  EXPECT_FALSE(picker->GetDownDrawable()->GetState() & YDS_DISABLED);

  g_log.clear();
  Click(picker, picker->GetUpRect());
  EXPECT_EQ(picker->GetValue(), 5);
  EXPECT_TRUE(g_log.empty());
  // Only this step is logged. The click on the text that follows neither steps nor notifies, so
  // the log still holds the single line with value 4.
  Click(picker, picker->GetDownRect());
  EXPECT_EQ(picker->GetValue(), 4);
  Click(picker, picker->GetTextRect());
  EXPECT_EQ(g_log, std::vector<std::string>{"view:command 7 2816 4"});
  // Both the pressed and the inside bits must be gone once the button is up.
  EXPECT_EQ(picker->GetStyle() & YNPS_POINTER_MASK, 0u);

  // A release outside the pressed button steps nothing.
  YRect up = picker->GetUpRect();
  picker->ClientRectToRoot(&up);
  system->InjectButton(up.left + 2, up.top + 2, true);
  pump.RunUntilIdle();
  EXPECT_TRUE(picker->GetStyle() & YNPS_UP_INSIDE);
  system->InjectMouseMove(300, 300);
  pump.RunUntilIdle();
  EXPECT_FALSE(picker->GetStyle() & YNPS_UP_INSIDE);
  // Leaving the button drops only the inside bit. The press itself is remembered until the
  // release, which steps only when both hold.
  EXPECT_TRUE(picker->GetStyle() & YNPS_UP_PRESSED);
  system->InjectButton(300, 300, false);
  pump.RunUntilIdle();
  EXPECT_EQ(picker->GetValue(), 4);

  // The value is 4 with a maximum of 5, so an enabled picker would step here; only the disabling
  // can hold it back.
  picker->Enable(0);
  g_log.clear();
  Click(picker, picker->GetUpRect());
  EXPECT_EQ(picker->GetValue(), 4);
}

TEST_F(Pickers, MonthLengthsMatchPythonsCalendar) {
  // 1900 and 2100 divide by 100 but not by 400 and have 28 days in February; 2000 and 2400 have
  // 29. The script must list the same years in the same order, because its output is matched by
  // position alone.
  const int years[] = {1900, 1970, 2000, 2023, 2024, 2100, 2400};
  std::ostringstream script;
  script << "import calendar\nfor y in (1900, 1970, 2000, 2023, 2024, 2100, 2400):\n"
            "  print(' '.join(str(calendar.monthrange(y, m)[1]) for m in range(1, 13)))\n";
  // monthrange gives a pair, and [1] takes the number of days from it. The output is one line of
  // twelve numbers per year.
  const auto result = testing_support::RunProgram({testing_support::kPython, "-c", script.str()});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  std::istringstream lines(result.out);
  for (int y : years) {
    for (int m = 1; m <= 12; ++m) {
      // Stays 0 if the output runs out early, which no real month length equals, so a short output
      // fails the test.
      int expected = 0;
      lines >> expected;
      EXPECT_EQ(DaysOfMonth(y, m), expected) << y << "-" << m;
    }
  }
  EXPECT_EQ(DaysOfMonth(2000, 0), 0);
  EXPECT_EQ(DaysOfMonth(2000, 13), 0);
}

TEST_F(Pickers, TheDayFollowsTheMonthAndTheYear) {
  // January 31 of 2000, then February: 29; a year on (2001): 28; back to March: the day stays.
  auto* date = Place(new CYDatePicker(YSystemTime{2000, 1, 0, 31, 0, 0, 0, 0}), 1991, {0, 0, 300, 200});
  // The parts come in the order year, month, day. The steps below act on these inner pickers, and
  // the date picker adjusts the day's maximum in response.
  CYNumberPicker& year = date->Picker(0);
  CYNumberPicker& month = date->Picker(1);
  CYNumberPicker& day = date->Picker(2);
  EXPECT_EQ(year.GetMinimum(), 1970);
  EXPECT_EQ(year.GetMaximum(), 2100);
  EXPECT_EQ(day.GetMaximum(), 31);
  Click(&month, month.GetUpRect());
  YSystemTime t{};
  t.hour = 5;
  date->GetDate(&t);
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 5) << "other fields are left alone";
  Click(&year, year.GetUpRect());
  date->GetDate(&t);
  EXPECT_EQ(t.day, 28);
  EXPECT_EQ(day.GetMaximum(), 28);
  // Returning to a longer month widens the range to 31 but does not bring back the 31 the picker
  // started with: once cut to 28, the day stays 28.
  Click(&month, month.GetUpRect());
  date->GetDate(&t);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 28);
  EXPECT_EQ(day.GetMaximum(), 31);
  EXPECT_TRUE(g_log.empty()) << "the date picker sends nothing";
}

TEST_F(Pickers, ADatePickerStartingOnFebruary2100HasTwentyEightDays) {
  auto* date = Place(new CYDatePicker(YSystemTime{2100, 2, 0, 30, 0, 0, 0, 0}), 1991, {0, 0, 300, 200});
  // 2100 is no leap year, so the starting day 30 is cut to 28 already when the picker is made,
  // without any click.
  EXPECT_EQ(date->Picker(2).GetMaximum(), 28);
  EXPECT_EQ(date->Picker(2).GetValue(), 28);
}

TEST_F(Pickers, ATimePickerAtNineFiveSevenShowsTwoDigitsAndNotifiesChanges) {
  auto* time = Place(new CYTimePicker(YSystemTime{1999, 12, 5, 31, 9, 5, 7, 0}), 1991, {0, 0, 300, 200});
  const char* shown[3] = {"09", "05", "07"};
  const uint32_t labels[3] = {3005, 3006, 3007};
  for (int i = 0; i < 3; ++i) {
    YWCHAR text[8];
    CYNumberPicker& p = time->Picker(i);
    // The result is the number of characters, 2 even for a value below ten.
    EXPECT_EQ(p.FormatValue(p.GetValue(), text, 8), 2);
    EXPECT_EQ(testing_support::Narrow(text), shown[i]);
    EXPECT_EQ(p.GetId(), 3000u + i);
    EXPECT_EQ(time->Label(i).GetId(), labels[i]);
  }
  EXPECT_EQ(testing_support::Narrow(time->Label(1).GetText()), "Minute");
  EXPECT_EQ(time->Picker(0).GetMaximum(), 23);
  EXPECT_EQ(time->Picker(2).GetMaximum(), 59);

  YSystemTime t{};
  time->GetTime(&t);
  EXPECT_EQ(t.year, 0) << "the day of creation plays no part";
  EXPECT_EQ(t.day, 0);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 7);

  CYNumberPicker& minute = time->Picker(1);
  Click(&minute, minute.GetDownRect());
  time->GetTime(&t);
  EXPECT_EQ(t.minute, 4);
  // The inner picker's step reaches the view once, under the time picker's own id 1991 rather than
  // the inner 3001.
  EXPECT_EQ(g_log, std::vector<std::string>{"view:command 1991 3584 0"});

  // Three equal columns, the pickers above their labels.
  YRect hour, second, label;
  time->Picker(0).GetWindowRectInParent(&hour);
  time->Picker(2).GetWindowRectInParent(&second);
  time->Label(0).GetWindowRectInParent(&label);
  // A width of 300 gives columns of 100, so the third begins at 200. The labels end at the full
  // height of 200.
  EXPECT_EQ(hour.left, 0);
  EXPECT_EQ(hour.right, 100);
  EXPECT_EQ(second.left, 200);
  EXPECT_EQ(label.top, hour.bottom);
  EXPECT_EQ(label.bottom, 200);
}

}  // namespace
