// The alert box and the toast over a view, on the headless backend with the shipped resources:
// results reach the listener, toasts replace each other and time out, their places on screen, and
// a picture of a three-button alert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/popups/CYAlertDialog.h"
#include "ui/popups/CYAniDialog.h"
#include "ui/popups/DialogEasing.h"
#include "ui/popups/CYListDialog.h"
#include "ui/popups/CYMenu.h"
#include "ui/popups/CYInputDialog.h"
#include "ui/popups/CYPickerDialogs.h"
#include "ui/popups/CYToastDialog.h"
#include "base/threads/TimeFunctions.h"
#include "ui/popups/LibraryInfo.h"

using namespace apptest;

namespace {

// Not counted: a dialog may call it as long as it lives.
class CListener : public CYWindow {
 public:
  // Keeps only dialog results: 0, which a dialog closed without a result sends, and the range from
  // cancel to the third button. Other commands are dropped, so tests can count results exactly.
  void OnCommand(uint32_t id, int code, intptr_t param) override {
    if (!(code == 0 || (code >= YDR_CANCEL && code <= YDR_BUTTON3))) return;
    results.push_back({id, code, param});
    // What a result points at lives only as long as its dialog: copied here.
    if (takesText && param) texts.push_back(reinterpret_cast<const char16_t*>(param));
    if (takesTime && param) times.push_back(*reinterpret_cast<const YSystemTime*>(param));
  }
  // The parameter has no type of its own, so a test must set the one flag that fits its dialogs.
  // With the wrong one the pointer would be read as something it is not. A null parameter adds no
  // entry.
  bool takesText = false;
  bool takesTime = false;
  std::vector<std::u16string> texts;
  std::vector<YSystemTime> times;
  // Receives the chosen menu item's id, which comes apart from the dialog's result and later than
  // it.
  void OnTitleCommand(intptr_t param) override { commands.push_back(param); }
  std::vector<intptr_t> commands;
  struct Result {
    uint32_t id;
    int code;
    intptr_t param;
  };
  std::vector<Result> results;
};

// Each test runs with a started application and one ordinary view on screen, because the popups
// need a shown view to stand over. Tests check GetTopView() against that view to see that a popup
// has gone.
class Popups : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_EQ(app.InitInstance(), 1);
    view = MakeView("A", 0, 3000);
    // An even colour gives the alert picture a fixed background.
    view->Content().colour = 0xff3060a0;
    ASSERT_EQ(ShowView(view), 1);
    pump.RunUntilIdle();
  }
  // A dialog still up goes before the library shuts down.
  void TearDown() override {
    // Dialogs can be stacked, so this closes the top one until an ordinary view is on top. The
    // break matters when a dialog refuses to close: it would stay on top and the loop would never
    // end.
    while (CYDialog* d = TopDialog()) {
      if (!d->Close(YDR_CANCEL, 0)) break;
    }
    // Longer than the longest toast time used here, 1000 ms, so pending timers run out while the
    // library is still up.
    pump.RunFor(2000);
    AppTest::TearDown();
  }
  // Gives null both when no view is shown and when the top view is no dialog. The class check must
  // come before the cast.
  CYDialog* TopDialog() {
    CYView* top = GetTopView();
    return top && top->IsKindOf(YRUNTIME_CLASS(CYDialog)) ? static_cast<CYDialog*>(top) : nullptr;
  }

  CTestApp app;
  CLogView* view = nullptr;
};

TEST_F(Popups, AlertResultReachesTheListenerAfterTheButton) {
  CListener listener;
  ASSERT_EQ(ShowAlertBox(u"Load file Error", nullptr, u"OK", nullptr, nullptr, 42, &listener), 1);
  pump.RunUntilIdle();
  CYDialog* dialog = TopDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsKindOf(YRUNTIME_CLASS(CYAlertDialog)));
  dialog->OnButton(1);
  pump.RunFor(20);
  ASSERT_EQ(listener.results.size(), 1u);
  EXPECT_EQ(listener.results[0].id, 42u);
  EXPECT_EQ(listener.results[0].code, YDR_BUTTON1);
  EXPECT_EQ(GetTopView(), view);
}

TEST_F(Popups, AlertWithoutAShownViewIsNotMade) {
  // With no view left there is nothing to stand over, and the call answers 0 instead of 1.
  CloseAllViews();
  EXPECT_EQ(ShowAlertBox(u"x", nullptr, u"OK", nullptr, nullptr, 1, nullptr), 0);
}

TEST_F(Popups, TwoToastsInARowTheFirstClosesAtOnceAndEachTimerRuns) {
  ASSERT_EQ(ShowToast(u"first", 1000, YTOAST_BOTTOM), 1);
  pump.RunUntilIdle();
  CYToastDialog* first = GetCurrentToast();
  ASSERT_NE(first, nullptr);
  // The second toast starts 300 ms into the first, so their timers end at about 1000 and 1300 ms.
  // The checks at 1100 and 1400 ms fall just after each.
  pump.RunFor(300);
  ASSERT_EQ(ShowToast(u"second", 1000, YTOAST_BOTTOM), 1);
  CYToastDialog* second = GetCurrentToast();
  ASSERT_NE(second, first);
  // Checked without running the loop in between: the replacement happens inside ShowToast itself.
  EXPECT_EQ(GetTopView(), second);
  pump.RunFor(800);  // the first toast's timer fires in here and only lets go of it
  EXPECT_EQ(GetCurrentToast(), second);
  EXPECT_EQ(GetTopView(), second);
  pump.RunFor(300);
  EXPECT_EQ(GetCurrentToast(), nullptr);
  EXPECT_EQ(GetTopView(), view);
  pump.RunFor(1000);
}

TEST_F(Popups, ToastTappedAwayLeavesNoCurrentToast) {
  ASSERT_EQ(ShowToast(u"tap", 1000, YTOAST_CENTRE), 1);
  pump.RunUntilIdle();
  CYToastDialog* toast = GetCurrentToast();
  ASSERT_NE(toast, nullptr);
  const YRect f = toast->GetRecord()->frame;
  // One pixel left of the frame, so a release outside the toast's box dismisses it as well.
  toast->OnTouch(YTOUCH_RELEASE, f.left - 1, f.top, 0);
  EXPECT_EQ(GetCurrentToast(), nullptr);
  // Runs past the toast's own 1000 ms, so that its timer also comes due after the toast has been
  // dismissed.
  pump.RunFor(1500);
  EXPECT_EQ(GetTopView(), view);
}

// An alert and a toast asked for while the main window is going down: both are set up over the
// view still on top, but their windows cannot be made. Neither is shown nor kept as the current
// toast, and both are gone (the sanitizer build's leak check sees one left).
TEST_F(Popups, AnAlertAndAToastAskedForWhileTheMainWindowGoesAreNotLeftBehind) {
  CListener listener;
  // A child of the view's content, so it is destroyed along with the main window, and its callback
  // runs in the middle of DestroyMainWindow.
  CActOnDestroy player;
  ASSERT_TRUE(player.Create(0, 77, view->GetContent(), 0x40000000));
  // Neither call answers -1, so the zeros expected below also prove that the callback ran.
  int alert = -1, toast = -1;
  CYView* topThen = nullptr;
  CYToastDialog* currentThen = nullptr;
  // Captures the locals by reference, so they must outlive the DestroyMainWindow call. The checks
  // wait until it has returned, and the callback only records.
  player.onDestroy = [&] {
    topThen = GetTopView();  // what both are set up over
    alert = ShowAlertBox(u"Not saved", nullptr, u"OK", nullptr, nullptr, 42, &listener);
    toast = ShowToast(u"Goodbye", 1000, YTOAST_BOTTOM);
    currentThen = GetCurrentToast();
  };
  DestroyMainWindow();
  EXPECT_EQ(topThen, view);
  EXPECT_EQ(alert, 0);
  EXPECT_EQ(toast, 0);
  EXPECT_EQ(currentThen, nullptr);
  EXPECT_EQ(GetCurrentToast(), nullptr);
  EXPECT_EQ(GetTopView(), view);
}

TEST_F(Popups, ToastSitsTenMillimetresFromTheBottomOrTheTopCentred) {
  const int edge = UnitsToPixels(40, 1);
  // Both kinds share one test, so the first toast must have timed out before the second is shown:
  // 600 ms of running against a display time of 500.
  for (int kind : {YTOAST_BOTTOM, YTOAST_TOP}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(ShowToast(u"Server message", 500, kind), 1);
    pump.RunUntilIdle();
    CYToastDialog* toast = GetCurrentToast();
    ASSERT_NE(toast, nullptr);
    YRect client;
    ASSERT_TRUE(toast->GetClientRect(&client));
    const YRect f = toast->GetRecord()->frame;
    EXPECT_GT(f.bottom - f.top, 0);
    // The expected place is worked out from the toast's own size, so the test does not depend on
    // how wide the font makes the text.
    EXPECT_EQ(f.left, (client.left + client.right - (f.right - f.left)) / 2);
    if (kind == YTOAST_TOP) {
      EXPECT_EQ(f.top, client.top + edge);
    } else {
      EXPECT_EQ(f.bottom, client.bottom - edge);
    }
    pump.RunFor(600);
    EXPECT_EQ(GetCurrentToast(), nullptr);
  }
}

TEST_F(Popups, ThreeButtonAlertOverAViewPicture) {
  ASSERT_EQ(ShowAlertBox(u"The song could\nnot be opened.", u"Std Alert Info", u"Yes", u"No", u"Retry", 7, nullptr), 1);
  // Gives the alert time to be laid out and painted before the whole screen is taken as a picture.
  pump.RunFor(50);
  const plat::Frame f = System().GetFrame();
  testing_support::ExpectFrameMatchesGolden(f, f.width, f.height, "tests/ui/fixtures/alert.png");
}

}  // namespace

namespace {

TEST_F(Popups, LibraryInfoListsTheVersionAndTheScreen) {
  ShowLibraryInfo();
  pump.RunUntilIdle();
  CYDialog* dialog = TopDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsKindOf(YRUNTIME_CLASS(CYAlertDialog)));
  // The cast relies on the class check just before it.
  const std::string text = testing_support::Narrow(static_cast<CYAlertDialog*>(dialog)->Content().Label().GetText());
  // Built from the same metric calls the dialog reports, so the text holds for any screen size.
  // What is tested is the wording, the order and the blank lines.
  const std::string want =
      "Yorvel Version: " + testing_support::Narrow(GetLibraryVersion()) +
      "\n\nScreen Size in Pixel: " + std::to_string(GetDeviceMetric(1)) + ", " + std::to_string(GetDeviceMetric(2)) +
      "\n\nLog Pixel in DPI: " + std::to_string(GetDeviceMetric(3)) + ", " + std::to_string(GetDeviceMetric(4)) +
      "\n\nStatus & Title Bar: " + std::to_string(GetDeviceMetric(6)) + ", " + std::to_string(GetDeviceMetric(7)) +
      "\n\n";
  EXPECT_EQ(text, want);
  ASSERT_NE(dialog->GetRecord()->title, nullptr);
  EXPECT_EQ(testing_support::Narrow(dialog->GetRecord()->title->GetText()), "Std Alert Info");
  EXPECT_NE(dialog->GetRecord()->buttons[0], nullptr);
  // A missing button leaves a null entry, so this shows that the dialog has one button only.
  EXPECT_EQ(dialog->GetRecord()->buttons[1], nullptr);
}

}  // namespace

namespace {

TEST_F(Popups, FrameAnimationEasesAndAHidingDialogFinishesAtTheEnd) {
  CListener listener;
  ASSERT_EQ(ShowAlertBox(u"moving", nullptr, u"OK", nullptr, nullptr, 9, &listener), 1);
  pump.RunUntilIdle();
  CYDialog* dialog = TopDialog();
  ASSERT_NE(dialog, nullptr);
  // The resting place becomes the end of the movement, and the start lies 200 pixels above it.
  const YRect end = dialog->GetRecord()->frame;
  const YRect start{end.left, end.top - 200, end.right, end.bottom - 200};
  auto* animation = new CYAniDialog(dialog);
  animation->EnableRefCount();
  animation->SetRects(start, end);
  animation->SetEasing(YDE_ELASTIC_IN);
  // Makes the end of the animation close the dialog, which is how the result arrives below without
  // a button.
  animation->SetCloseAtEnd(1);
  ASSERT_EQ(dialog->StartAnimation(animation), 1);
  pump.RunUntilIdle();
  EXPECT_EQ(dialog->GetRecord()->frame.top, start.top);  // OnBegin
  // Half of the running time. With an easing of -15 per mille the offset is 200 x -15 / 1000 = -3,
  // so the frame stands three pixels above its start. The product is divided last; -15 / 1000
  // alone would be 0 in integers.
  pump.RunFor(100);
  // Half time: 0x400 gives -15 per mille, a little before the start.
  EXPECT_EQ(dialog->GetRecord()->frame.top, start.top + 200 * -15 / 1000);
  EXPECT_TRUE(listener.results.empty());
  // Takes the animation past its end, where the dialog closes itself.
  pump.RunFor(300);
  ASSERT_EQ(listener.results.size(), 1u);
  EXPECT_EQ(listener.results[0].code, 0);  // no result was set before the hide
  EXPECT_EQ(GetTopView(), view);
}

}  // namespace

namespace {

TEST_F(Popups, MenuRowsFollowTheItemsAndTheCommandComesAHundredMillisecondsAfterTheResult) {
  auto* menu = new CYMenu;
  menu->EnableRefCount();
  // The test's own reference, given back once SetMenu has handed the menu to the dialog. After
  // that the menu lives as long as the dialog holds it.
  menu->AddRef();
  ASSERT_EQ(menu->AppendItem(0, YMI_GROUP, u"Song", nullptr), 1);
  ASSERT_EQ(menu->AppendItem(11, YMI_CHECK | YMI_CHECKED, u"Loop", nullptr), 1);
  ASSERT_EQ(menu->AppendItem(12, YMI_RADIO | YMI_DISABLED, u"Slow", nullptr), 1);
  ASSERT_EQ(menu->AppendItem(13, 0, u"Open", nullptr), 1);
  CListener listener;
  auto* dialog = new CYPopMenuDialog;
  dialog->EnableRefCount();
  dialog->SetMenu(menu);
  menu->Release();  // the dialog holds the menu now
  ASSERT_EQ(dialog->Setup(nullptr, nullptr, nullptr, nullptr), 1);
  dialog->SetId(5);
  dialog->SetListener(&listener);
  // Keeps the dialog alive through OnItemChosen, which closes it; released right after that call.
  dialog->AddRef();
  ASSERT_EQ(dialog->Show(), 1);
  pump.RunUntilIdle();
  CYListBox& list = dialog->Content().List();
  ASSERT_EQ(list.GetItemCount(), 4);
  // Expected flags for the group, check, radio and plain rows. The comparison always includes
  // 0x52, the box kind and the checked and disabled bits, so a bit too many fails as well: a plain
  // row (0x12) that also had 0x40 would give 0x52. Flags outside the mask are ignored.
  const uint32_t want[] = {0x52, 0x1012 | YLI_CHECKED, 0x3012 | YLI_DISABLED, 0x12};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.GetItem(i)->flags & (want[i] | 0x52 | YLI_BOX_MASK | YLI_CHECKED | YLI_DISABLED), want[i]) << i;
  }
  // Takes the row index, not the item id: row 3 is "Open" with id 13.
  dialog->OnItemChosen(3);
  dialog->Release();
  pump.RunFor(20);
  ASSERT_EQ(listener.results.size(), 1u);
  // Choosing an item still closes the dialog with the cancel code. The choice itself comes only
  // through OnTitleCommand.
  EXPECT_EQ(listener.results[0].code, YDR_CANCEL);
  EXPECT_TRUE(listener.commands.empty());
  // Brings the time to 99 ms after the choice, one short of the delay; the next 2 ms cross it.
  pump.RunFor(79);
  EXPECT_TRUE(listener.commands.empty());
  pump.RunFor(2);
  ASSERT_EQ(listener.commands.size(), 1u);
  EXPECT_EQ(listener.commands[0], 13);
}

}  // namespace

namespace {

TEST_F(Popups, AnInputDialogsCancelStillCarriesTheTextInTheEdit) {
  CListener listener;
  // This dialog's result parameter points at the edit's text.
  listener.takesText = true;
  auto* dialog = new CYInputDialog;
  dialog->EnableRefCount();
  ASSERT_EQ(dialog->Setup(u"Name", u"OK", u"Cancel", nullptr), 1);
  dialog->SetId(4);
  dialog->SetListener(&listener);
  dialog->SetPrompt(u"The song's name");
  dialog->SetText(u"Minuet");
  ASSERT_EQ(dialog->Show(), 1);
  CYEdit& edit = dialog->Content().Edit();
  // The edit has its window as soon as Show returns, before the loop has run, so its focus delay
  // counts from here.
  ASSERT_TRUE(edit.HasWindow());
  pump.RunFor(90);
  EXPECT_FALSE(edit.GetState() & YWS_FOCUSED);
  pump.RunFor(20);  // the edit takes the focus 100 ms after it was made
  EXPECT_TRUE(edit.GetState() & YWS_FOCUSED);
  CYStringW shown;
  edit.GetText(shown);
  EXPECT_EQ(std::u16string(shown.GetString()), u"Minuet");
  // A third of the free height above the frame, centred across.
  YRect client;
  ASSERT_TRUE(dialog->GetClientRect(&client));
  const YRect f = dialog->GetRecord()->frame;
  EXPECT_EQ(f.top, client.top + (client.bottom - client.top - (f.bottom - f.top)) / 3);
  EXPECT_EQ(f.left, (client.left + client.right - (f.right - f.left)) / 2);
  // Changes the edit directly, so that its text differs from the one given to SetText. The result
  // must carry this newer text.
  edit.SetText(u"Ode to Joy", -1);  // as if typed
  dialog->OnButton(0);              // any number but 1 to 3 cancels
  pump.RunFor(100);
  ASSERT_EQ(listener.results.size(), 1u);
  EXPECT_EQ(listener.results[0].id, 4u);
  EXPECT_EQ(listener.results[0].code, YDR_CANCEL);
  ASSERT_EQ(listener.texts.size(), 1u);
  EXPECT_EQ(listener.texts[0], u"Ode to Joy");
}

TEST_F(Popups, PickerDialogsDeliverOnlyWhatThePickerShowsAndACancelDeliversNothing) {
  CListener listener;
  listener.takesTime = true;
  YSystemTime before{}, after{};
  // The dialog reads the clock while it is made, so one reading before and one after enclose it.
  // If the second changes in between, say 09:05:07 to 09:05:08, either is right. Comparing for
  // equality rather than order also holds across midnight.
  TimeGetLocalTime(&before);
  auto* time = new CYTimePickerDialog;
  TimeGetLocalTime(&after);
  time->EnableRefCount();
  ASSERT_EQ(time->Setup(u"Alarm", u"OK", u"Cancel", nullptr), 1);
  time->SetListener(&listener);
  ASSERT_EQ(time->Show(), 1);
  pump.RunUntilIdle();
  time->OnButton(1);
  pump.RunFor(100);
  ASSERT_EQ(listener.times.size(), 1u);
  // Refers into the listener's vector, so it may be used only until the next dialog adds an entry.
  const YSystemTime& t = listener.times[0];
  EXPECT_EQ(listener.results[0].code, YDR_BUTTON1);
  // The date fields stay zero: the dialog passes on only what its picker shows, not the day it was
  // opened.
  EXPECT_EQ(t.year, 0);
  EXPECT_EQ(t.month, 0);
  EXPECT_EQ(t.day, 0);
  EXPECT_EQ(t.dayOfWeek, 0);
  EXPECT_EQ(t.milliseconds, 0);
  const int got = t.hour * 3600 + t.minute * 60 + t.second;
  const int from = before.hour * 3600 + before.minute * 60 + before.second;
  const int to = after.hour * 3600 + after.minute * 60 + after.second;
  EXPECT_TRUE(got == from || got == to) << got;

  auto* date = new CYDatePickerDialog;
  date->EnableRefCount();
  ASSERT_EQ(date->Setup(nullptr, u"OK", nullptr, nullptr), 1);
  date->SetListener(&listener);
  ASSERT_EQ(date->Show(), 1);
  pump.RunUntilIdle();
  date->OnButton(1);
  pump.RunFor(100);
  ASSERT_EQ(listener.times.size(), 2u);
  const YSystemTime& d = listener.times[1];
  EXPECT_GE(d.year, 2000);
  EXPECT_TRUE(d.month >= 1 && d.month <= 12);
  EXPECT_TRUE(d.day >= 1 && d.day <= 31);
  // All are zero or positive, so a sum of zero means that each one is zero.
  EXPECT_EQ(d.hour + d.minute + d.second + d.milliseconds + d.dayOfWeek, 0);

  auto* cancelled = new CYTimePickerDialog;
  cancelled->EnableRefCount();
  ASSERT_EQ(cancelled->Setup(nullptr, u"OK", nullptr, nullptr), 1);
  cancelled->SetListener(&listener);
  ASSERT_EQ(cancelled->Show(), 1);
  pump.RunUntilIdle();
  // The back key counts as handled (1) and closes the dialog as a cancel.
  EXPECT_EQ(cancelled->OnBack(), 1);
  pump.RunFor(100);
  ASSERT_EQ(listener.results.size(), 3u);
  EXPECT_EQ(listener.results[2].code, YDR_CANCEL);
  // A null parameter, so the listener adds no time for this result, although it counts the result
  // itself.
  EXPECT_EQ(listener.results[2].param, 0);
}

}  // namespace
