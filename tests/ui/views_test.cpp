// The application's main window, message loop, status bar and view stack, and views with their
// title bar, container, edge gesture, back key and side menu, on the headless backend with the
// shipped resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "base/threads/PostedCallback.h"
#include "platform/window/KeyMap.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/CYTitle.h"
#include "ui/images/CYImage.h"
#include "ui/pointer/PointerGesture.h"

using namespace apptest;
using testing_support::Wide;

// Rectangles compare and print as "{l,t,r,b}".
static std::string Str(const YRect& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

namespace {

class Views : public AppTest {
 protected:
  // The main window made; the loop is driven by the pump.
  void Start() {
    // An ASSERT leaves only the function it stands in, so after a failure here Start returns and
    // the calling test still runs on.
    ASSERT_EQ(app.InitInstance(), 1);
    pump.RunUntilIdle();
  }
  YRect RectOf(CYWindow* w) {
    YRect r{};
    w->GetWindowRectInParent(&r);
    return r;
  }
  std::vector<std::string> TakeLog() {
    // The swap empties g_log as it hands the entries over, so each expectation sees just what was
    // logged since the last call. Tests also call it for that effect alone, to drop entries from
    // the set-up.
    std::vector<std::string> out;
    out.swap(g_log);
    return out;
  }

  // As a member it is built after the AppTest base for each test and destroyed before that base.
  CTestApp app;
};

using Log = std::vector<std::string>;

TEST_F(Views, MainWindowHasTheShippedScreenSize) {
  Start();
  plat::Rect client;
  ASSERT_TRUE(plat::GetClientRect(GetMainWindow(), &client));
  EXPECT_EQ(client.Width(), 480);
  EXPECT_EQ(client.Height(), 320);
  // Metrics 1 and 2 hold the screen width and height; the main window's client area has to agree
  // with them.
  EXPECT_EQ(GetDeviceMetric(1), 480);
  EXPECT_EQ(GetDeviceMetric(2), 320);
  ASSERT_NE(GetTitleIcons(), nullptr);
  int cw = 0, ch = 0;
  GetTitleIcons()->GetCellSize(&cw, &ch);
  EXPECT_EQ(cw, 22);
  EXPECT_EQ(ch, 12);
}

TEST_F(Views, ActivationOrderOfTheStack) {
  Start();
  CLogView* a = MakeView("A", 0, 3000);
  CLogView* b = MakeView("B", 0, 3002);
  // Both views are made with flags 0, so the gesture flag A carries was added during set-up and
  // not asked for by the caller.
  EXPECT_TRUE(a->GetViewFlags() & YVF_GESTURE_VIEW);
  EXPECT_FALSE(b->GetViewFlags() & YVF_GESTURE_VIEW);
  EXPECT_EQ(PushView(a), 0);  // registered once

  ASSERT_EQ(ShowView(a), 1);
  // The number tells the direction. "activate 0" is a view being put on the stack, "activate 1"
  // one that is uncovered again; "deactivate 1" is a view that gets covered and stays on the
  // stack, "deactivate 0" one that leaves it.
  EXPECT_EQ(TakeLog(), (Log{"A:activate 0"}));
  ASSERT_EQ(ShowView(b), 1);
  EXPECT_EQ(TakeLog(), (Log{"A:deactivate 1", "B:activate 0"}));
  EXPECT_FALSE(a->GetState() & YWS_VISIBLE);
  EXPECT_TRUE(b->GetState() & YWS_VISIBLE);
  EXPECT_TRUE(b->Content().IsShownOnTop());
  EXPECT_FALSE(a->Content().IsShownOnTop());
  // A covered view loses YWS_VISIBLE but is still counted, because it is what a close of the top
  // view goes back to.
  EXPECT_EQ(GetShownCount(), 2);

  // A lies below B on the stack. Showing it takes B off instead of pushing A a second time, so the
  // count falls from 2 to 1 and B gets "deactivate 0".
  ASSERT_EQ(ShowView(a), 1);
  EXPECT_EQ(TakeLog(), (Log{"B:deactivate 0", "A:activate 1"}));
  EXPECT_FALSE(b->GetState() & YWS_VISIBLE);
  EXPECT_TRUE(a->GetState() & YWS_VISIBLE);
  EXPECT_EQ(GetShownCount(), 1);
  EXPECT_EQ(GetTopView(), a);

  // The top view again: nothing happens.
  EXPECT_EQ(ShowViewById(3000), 1);
  EXPECT_TRUE(TakeLog().empty());
  // No view was made with this id, so the lookup fails with 0 and the stack is left as it is.
  EXPECT_EQ(ShowViewById(4242), 0);
  // Only the top view hides or closes.
  EXPECT_EQ(HideTopView(b), 0);
  EXPECT_EQ(CloseTopView(b), 0);
  // B is still registered but left the stack when A was shown again, so its own Close is refused
  // in the same way as the two calls above.
  EXPECT_EQ(b->Close(), 0);
}

TEST_F(Views, ClosingTheSeventeenthViewShowsTheSixteenth) {
  Start();
  std::vector<CLogView*> views;
  for (int i = 0; i < 17; ++i) views.push_back(MakeView("V" + std::to_string(i), 0, 5000 + i));
  // Each view covers the one before, so by the end V16 is on top with the earlier views under it.
  for (CLogView* v : views) ASSERT_EQ(ShowView(v), 1);
  EXPECT_EQ(GetShownCount(), kShownStackSize);
  EXPECT_EQ(GetTopView(), views[16]);
  // Drops the entries of the seventeen shows, so that the next check sees the close alone.
  TakeLog();
  ASSERT_EQ(views[16]->Close(), 1);
  EXPECT_EQ(TakeLog(), (Log{"V16:deactivate 0", "V15:activate 1"}));
  EXPECT_EQ(GetTopView(), views[15]);
  // V0 to V15 remain, so the oldest views were not lost when the seventeenth came. The second
  // close checks that the stack goes on unwinding by one: V14 is uncovered and fifteen are left.
  EXPECT_EQ(GetShownCount(), 16);
  ASSERT_EQ(views[15]->Close(), 1);
  EXPECT_EQ(TakeLog(), (Log{"V15:deactivate 0", "V14:activate 1"}));
  EXPECT_EQ(GetShownCount(), 15);
}

TEST_F(Views, DialogViewLeavesTheOwnerVisibleAndDisabled) {
  Start();
  CLogView* a = MakeView("A", 0, 3000);
  // The dialog is built by hand and not through MakeView, and the test destroys it itself at the
  // end.
  auto* d = new CLogView("D");
  d->LoadDefaults(4);
  d->Setup(4, 7000);
  ASSERT_EQ(ShowView(a), 1);
  TakeLog();
  ASSERT_EQ(ShowDialogView(d), 1);
  EXPECT_EQ(TakeLog(), (Log{"A:deactivate 1", "D:activate 0"}));
  // The log reads the same as for ShowView, but the state differs: a view covered by ShowView
  // loses YWS_VISIBLE, while the owner of a dialog stays visible and is disabled instead, so it is
  // seen but takes no input.
  EXPECT_TRUE(a->GetState() & YWS_VISIBLE);
  EXPECT_FALSE(a->IsEnabled());
  // The dialog takes the owner's rectangle, both measured in the main window.
  EXPECT_EQ(Str(RectOf(d)), Str(RectOf(a)));
  ASSERT_EQ(CloseDialogView(d), 1);
  EXPECT_EQ(TakeLog(), (Log{"D:deactivate 0", "A:activate 1"}));
  // Closing has to undo the disabling as well as the covering; an owner left disabled would be on
  // top and deaf to input.
  EXPECT_TRUE(a->IsEnabled());
  EXPECT_EQ(GetTopView(), a);
  d->Destroy();
}

TEST_F(Views, SizesWithAndWithoutTitleBar) {
  Start();
  CLogView* titled = MakeView("T", 0, 3002);
  CLogView* bare = MakeView("N", YVF_NO_TITLE, 3000);
  CLogView* full = MakeView("F", YVF_FULL_SCREEN | YVF_NO_TITLE, 3001);
  ASSERT_EQ(ShowView(titled), 1);
  // Metric 6 is the height of the status bar and metric 7 that of the title bar. The expected
  // rectangles below are built from them.
  const int bar = GetDeviceMetric(6), title = GetDeviceMetric(7);
  EXPECT_EQ(bar, 24);
  EXPECT_EQ(title, 44);
  EXPECT_EQ(Str(RectOf(titled)), Str(YRect{0, bar, 480, 320}));
  ASSERT_NE(titled->GetTitle(), nullptr);
  EXPECT_EQ(titled->GetTitleHeight(), title);
  EXPECT_EQ(Str(RectOf(titled->GetTitle())), Str(YRect{0, 0, 480, title}));
  // RectOf measures in the parent, so the content's rectangle starts from the view and not from
  // the screen. The view begins at 24 and is 320 - 24 = 296 high; with the title's 44 rows on top
  // the content runs from 44 to 296.
  EXPECT_EQ(Str(RectOf(&titled->Content())), Str(YRect{0, title, 480, 320 - bar}));
  // The view-bar row: the title text and both buttons.
  EXPECT_EQ(std::u16string(titled->GetTitle()->GetTitle()), u"Select Song");
  ASSERT_NE(titled->GetTitle()->GetLeftButton(), nullptr);
  ASSERT_NE(titled->GetTitle()->GetRightButton(), nullptr);

  ASSERT_EQ(ShowView(bare), 1);
  EXPECT_EQ(bare->GetTitle(), nullptr);
  EXPECT_EQ(bare->GetTitleHeight(), 0);
  EXPECT_TRUE(bare->GetViewFlags() & YVF_NO_TITLE);
  // Without a title the content starts at 0 in its view, but the view itself still begins below
  // the status bar, hence 296 and not 320.
  EXPECT_EQ(Str(RectOf(&bare->Content())), Str(YRect{0, 0, 480, 320 - bar}));

  ASSERT_EQ(ShowView(full), 1);
  // A full-screen view starts at row 0 and so covers the status bar, which leaves the content all
  // 320 rows.
  EXPECT_EQ(Str(RectOf(full)), Str(YRect{0, 0, 480, 320}));
  EXPECT_EQ(Str(RectOf(&full->Content())), Str(YRect{0, 0, 480, 320}));
}

TEST_F(Views, TitleButtonReachesTheContainer) {
  Start();
  CLogView* v = MakeView("T", 0, 3002);
  ASSERT_EQ(ShowView(v), 1);
  pump.RunUntilIdle();
  // Showing the view logged an activation; it is dropped so that the click's entry stands alone.
  TakeLog();
  YRect r;
  ASSERT_TRUE(v->GetTitle()->GetRightButton()->GetClientRect(&r));
  plat::Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // GetClientRect answers in the button's own coordinates, while injected input is given in screen
  // coordinates. Mapping to a null window makes the conversion.
  ASSERT_TRUE(plat::MapPoint(v->GetTitle()->GetRightButton()->GetHwnd(), nullptr, &p));
  System().InjectButton(p.x, p.y, true);
  System().InjectButton(p.x, p.y, false);
  pump.RunUntilIdle();
  // The click arrives at the content as a title command carrying the button's id, 3004 for this
  // view's right button.
  EXPECT_EQ(TakeLog(), (Log{"T:title 3004"}));
}

TEST_F(Views, StatusBarOnlyBelowViewsThatAreNotFullScreen) {
  Start();
  CLogView* a = MakeView("A", YVF_NO_TITLE, 3000);
  CLogView* f = MakeView("F", YVF_FULL_SCREEN | YVF_NO_TITLE, 3001);
  a->Content().colour = 0xff00ff00;
  // Drawing colours hold red in the low byte, frame pixels hold it in the third. 0xff0000ff is
  // therefore red and is read back from the frame as 0xffff0000; the green above looks the same in
  // both orders.
  f->Content().colour = 0xff0000ff;
  ASSERT_EQ(ShowView(a), 1);
  // Marks the whole main window for painting; the pump then paints it, so the pixels read below
  // are fresh ones.
  plat::Invalidate(GetMainWindow(), nullptr);
  pump.RunUntilIdle();
  // The bands of the bar, sampled where neither icon nor text lies.
  // The upper half runs from 0x4a to 0x2f, the lower from 0x24 to 0 (grey, row by row).
  const int x = 120;
  for (int y = 0; y < 24; ++y) {
    // Each half of the bar is a fade of 12 rows with its own start. Row 0 gives 0x4a = 74, row 6
    // has t = 0.5 and gives 74 - 13.5 = 60.5, row 12 starts again at 0x24 = 36 and row 23 ends at
    // 36 / 12 = 3. The tolerance of 1 allows for rounding.
    const double t = (y % 12) / 12.0;
    const double grey = y < 12 ? 0x4a + (0x2f - 0x4a) * t : 0x24 * (1 - t);
    const uint32_t px = Pixel(x, y);
    EXPECT_NEAR(static_cast<double>(px & 0xff), grey, 1.0) << y;
    // The multiplication copies the low byte into all three colour channels, 0x4a becoming
    // 0x4a4a4a, so this checks that the pixel is a true grey and opaque.
    EXPECT_EQ(px, 0xff000000u | (px & 0xff) * 0x10101u) << y;
  }
  // Row 24 is the first one below the bar. The view has no title, so its content's colour starts
  // right there.
  EXPECT_EQ(Pixel(x, 24), 0xff00ff00u);
  ASSERT_EQ(ShowView(f), 1);
  plat::Invalidate(GetMainWindow(), nullptr);
  pump.RunUntilIdle();
  EXPECT_EQ(Pixel(x, 0), 0xffff0000u);
  EXPECT_EQ(Pixel(x, 23), 0xffff0000u);
}

TEST_F(Views, ClockShowsTwoDigitsEach) {
  YWCHAR text[16];
  for (auto [h, m] : {std::pair{9, 5}, {0, 0}, {23, 59}, {12, 30}}) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d", h, m);
    // The result is the number of characters, five for "09:05". The comparison below builds a
    // string from the bare array, so the text must also end in a zero.
    ASSERT_EQ(FormatStatusClock(h, m, text), 5);
    EXPECT_EQ(std::u16string(text), Wide(expected));
  }
  // Drawn: the text area changes with the minute, the bands beside it do not.
  Start();
  // Draws the bar into an image of its own, away from the window, with the given clock. The pixels
  // are copied out before the image goes out of scope, and the copy takes the 24 rows of 480
  // pixels as lying one after another.
  auto draw = [](YLocalTimeFn fn) {
    CYImage image;
    EXPECT_EQ(image.Create(480, 24, 32), 1);
    CYCanvas canvas;
    EXPECT_EQ(canvas.BeginImage(&image, 0, 0), 1);
    const YRect bar{0, 0, 480, 24};
    // The clock has to be set before the drawing, and it stays set when the lambda returns. That
    // is why FixedClock is put back after the second drawing.
    SetStatusClock(fn);
    DrawStatusBar(&canvas, &bar);
    canvas.EndImage(nullptr);
    const auto* px = static_cast<const uint32_t*>(image.GetBits());
    return std::vector<uint32_t>(px, px + 480 * 24);
  };
  const std::vector<uint32_t> at905 = draw(FixedClock);
  const std::vector<uint32_t> at906 = draw([](int* h, int* m) { *h = 9, *m = 6; });
  SetStatusClock(FixedClock);
  int differ = 0, white = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 480; ++x) {
      const uint32_t a = at905[y * 480 + x];
      if (a != at906[y * 480 + x]) {
        ++differ;
        // Changed pixels are allowed just in columns 241 to 279, the middle of the bar where the
        // clock stands. A change outside would mean that something else depends on the time.
        EXPECT_GT(x, 240) << x;
        EXPECT_LT(x, 280) << x;
      }
      if ((a & 0xffffff) == 0xffffff) ++white;
    }
  }
  // Without these two counts the test would also pass if no text were drawn at all.
  EXPECT_GT(differ, 0);
  EXPECT_GT(white, 10);
}

TEST_F(Views, RunRoutesThreadMessagesAndEndsWithTheLastView) {
  // Run calls this hook during start-up. What is posted here waits in the queue until the loop
  // begins and is then handled in the order of posting.
  app.onInit = [] {
    CLogView* a = MakeView("A", 0, 3000);
    ShowView(a);
    plat::UiQueue().Post(nullptr, 0x1000, 7, 8);
    plat::UiQueue().Post(nullptr, 0x0fff, 1, 2);  // below the application's range: dispatched
    plat::UiQueue().Post(nullptr, 0x1234, 3, 4);
    // Closing the view through a posted callback puts the close behind the three messages, so both
    // "user" entries come first. As A is the last view, its close ends the loop.
    PostUiCallback(
        a, 0, 0, [](void* view, uintptr_t, uintptr_t) { static_cast<CYView*>(view)->Close(); }, 0);
  };
  EXPECT_EQ(app.Run(), 0);
  // The log prints the message numbers in decimal: 0x1000 is 4096 and 0x1234 is 4660. 0x0fff
  // leaves no entry.
  EXPECT_EQ(g_log, (Log{"A:activate 0", "user 4096 7 8", "user 4660 3 4", "A:deactivate 0", "exit"}));
  EXPECT_EQ(GetMainWindow(), nullptr);
  EXPECT_EQ(GetViewCount(), 0);
}

// A window that posts callbacks as it is destroyed, the way a closing player posts its notice.
class CPostOnDestroy : public CYWindow {
 public:
  // Static because the callback captures nothing and has to count without reaching back to the
  // window, which is going away.
  static inline int ran = 0;
  void OnDestroy() override {
    auto count = [](void*, uintptr_t, uintptr_t) { ++ran; };
    // Two posts cover both ways a record can be left over: one waiting as a message and one still
    // held back by its delay. Both are made before the base handler runs, while the window still
    // exists.
    PostUiCallback(this, 0, 0, count, 0);
    PostUiCallback(this, 0, 0, count, 50);
    CYWindow::OnDestroy();
  }
};

// Closing the main window destroys its children after the quit is posted; their callbacks can
// never run, and their records are freed (the sanitizer build's leak check sees it) rather than
// dropped with the messages to the window that is gone.
TEST_F(Views, CallbacksPostedWhileTheMainWindowGoesAreFreed) {
  CPostOnDestroy child;
  app.onInit = [&child] {
    CLogView* a = MakeView("A", 0, 3000);
    ShowView(a);
    ASSERT_TRUE(child.Create(0, 77, a->GetContent(), 0x40000000));
    // The close is posted, not sent, so it is handled by the running loop after the hook has
    // returned.
    plat::PostToWindow(GetMainWindow(), plat::kMsgClose, 0, 0);
  };
  CPostOnDestroy::ran = 0;
  EXPECT_EQ(app.Run(), 0);
  // Pumps well past the delay of 50, so that a callback which had survived would get its chance to
  // run and be counted.
  pump.RunFor(200);
  EXPECT_EQ(CPostOnDestroy::ran, 0);
  // With the window gone, a new post fails at once (and frees its record).
  auto nothing = [](void*, uintptr_t, uintptr_t) {};
  EXPECT_EQ(PostUiCallback(nullptr, 0, 0, nothing, 0), 0);
}

TEST_F(Views, RunWithoutAMainWindowEndsAtOnce) {
  // The start-up fails on request, so Run goes straight to the exit step: "exit" is still logged
  // and the result is still 0.
  app.failInit = true;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(g_log, (Log{"exit"}));
}

// A screen wider than the window system opens (a metrics file asking too much): the base start-up
// cannot make the main window, says so, and the loop ends at once without ever running.
TEST_F(Views, AMainWindowTheSystemRefusesFailsTheStartUpAndRunEndsAtOnce) {
  // Would leave "init" in the log if start-up came as far as the hook. The final log holds just
  // "exit", so neither InitInstance nor Run reached it.
  app.onInit = [] { g_log.push_back("init"); };
  // Metric 1 is the screen width. It has to be changed before InitInstance, which makes the main
  // window from it.
  SetDeviceMetric(1, 20000);
  ASSERT_EQ(app.InitInstance(), 0);
  EXPECT_EQ(GetMainWindow(), nullptr);
  EXPECT_EQ(plat::MainWindow(), nullptr);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(g_log, (Log{"exit"}));
  EXPECT_EQ(plat::MainWindow(), nullptr);
}

TEST_F(Views, EscapeIsTheBackKey) {
  app.onInit = [] {
    MakeView("A", 0, 3000);
    CLogView* b = MakeView("B", 0, 3002);
    b->Content().backResult = 1;  // keeps the first back key only
    ShowViewById(3000);
    ShowViewById(3002);
    g_log.clear();
    // Three presses take three different ways: B's content keeps the first, the second closes B
    // and uncovers A, and the third closes A, the last view, which ends the loop. The keys are
    // queued here and handled once the loop runs.
    for (int i = 0; i < 3; ++i) {
      GetAppWindowSystem()->InjectKey(0xff1b, true);
      GetAppWindowSystem()->InjectKey(0xff1b, false);
    }
  };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(g_log, (Log{"B:back", "B:content back 1", "B:back", "B:content back 0", "B:deactivate 0", "A:activate 1",
                        "A:back", "A:content back 0", "A:deactivate 0", "exit"}));
}

// Global so that the gesture handler, which captures nothing, can count its calls.
int g_alerts = 0;

// One call of TrackEdgeGesture. Codes are 33 press, 34 move, 35 release, 36 double click and 37
// cancel; x and y are in the view's coordinates.
struct Step {
  int code, x, y;
};

TEST_F(Views, EdgeGestureOpensTheInfoOnceAfterTheWholeRoute) {
  Start();
  CLogView* a = MakeView("A", 0, 3000);
  ASSERT_EQ(ShowView(a), 1);
  g_alerts = 0;
  SetEdgeGestureHandler([] { ++g_alerts; });
  const int e = GetEdgeWidth(), w = GetDeviceMetric(1);
  ASSERT_EQ(e, UnitsToPixels(32, 1));
  ASSERT_GT(e, 10);
  // The accepted route: press in the top left corner, move to the right edge, back to the left
  // edge, then out of the corner, and release in the middle. All of it runs within the strip of
  // height e at the top.
  const Step press{33, 1, 1}, right{34, w - 1, 1}, left{34, 1, 1}, out{34, e + 1, 1}, mid{35, w / 2, 1};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int alerts;
  };
  // The cases sit on the limits. The press needs x < e and y < e, moves must keep y below e, and
  // the release needs e < x < w - e: w - e - 1 still counts, w - e and e do not.
  const std::vector<Case> cases = {
      {"whole route", {press, right, left, out, mid}, 1},
      {"release at E", {press, right, left, out, {35, e, 1}}, 0},
      {"release at W - E", {press, right, left, out, {35, w - e, 1}}, 0},
      {"release just inside", {press, right, left, out, {35, w - e - 1, 1}}, 1},
      {"press at x = E", {{33, e, 1}, right, left, out, mid}, 0},
      {"press below the strip", {{33, 1, e}, right, left, out, mid}, 0},
      {"leaves the strip", {press, right, {34, w / 2, e}, left, out, mid}, 0},
      {"double click", {press, right, left, {36, e + 1, 1}, out, mid}, 0},
      {"cancel", {press, right, left, out, {37, 0, 0}, mid}, 0},
      {"back to the left edge at the end", {press, right, left, out, left, mid}, 0},
      {"skips the right edge", {press, left, out, mid}, 0},
  };
  for (const Case& c : cases) {
    g_alerts = 0;
    // The result is 0 throughout: without a side menu the view just watches the pointer and leaves
    // the touches to the content.
    for (const Step& st : c.steps) EXPECT_EQ(a->TrackEdgeGesture(st.code, st.x, st.y), 0);
    EXPECT_EQ(g_alerts, c.alerts) << c.name;
    // The state must be back at 0 after a failed route too, or the next case would start in the
    // middle of this one.
    EXPECT_EQ(GetEdgeGestureState(), 0) << c.name;
  }
  // Through the pointer: the view's coordinates lie below the status bar.
  g_alerts = 0;
  const int bar = GetDeviceMetric(6);
  // Screen row bar + 1 is row 1 of the view, the same height as in the steps above.
  System().InjectButton(1, bar + 1, true);
  pump.RunUntilIdle();
  for (int x : {w - 1, 1, e + 1}) {
    System().InjectMouseMove(x, bar + 1);
    pump.RunUntilIdle();  // moves waiting together come as the last one
  }
  System().InjectButton(w / 2, bar + 1, false);
  pump.RunUntilIdle();
  EXPECT_EQ(g_alerts, 1);
}

TEST_F(Views, BackClosesTheMenuThenAsksTheContentThenCloses) {
  Start();
  CLogView* a = MakeView("A", 0, 3000);
  CLogView* m = MakeView("M", YVF_SIDE_MENU, 3002);
  EXPECT_TRUE(m->GetViewFlags() & YVF_GESTURE_VIEW);
  ASSERT_EQ(ShowView(a), 1);
  ASSERT_EQ(ShowView(m), 1);
  ASSERT_NE(m->GetMenuWindow(), nullptr);
  const int mw = m->GetMenuWidth();
  // Two thirds of 320, cut to 213.
  EXPECT_EQ(mw, 320 * 2 / 3);
  EXPECT_EQ(a->OpenMenu(0), 0);  // no side menu
  ASSERT_EQ(m->OpenMenu(0), 1);
  // With argument 0 the offset is at its full width without any pumping, unlike the close below,
  // which slides.
  EXPECT_EQ(m->GetMenuOffset(), mw);
  EXPECT_EQ(Str(RectOf(&m->Content())), Str(YRect{mw, 44, 480 + mw, 296}));
  EXPECT_TRUE(m->GetMenuWindow()->IsEnabled());
  // Set before the first back key on purpose: that key closes the menu without asking the content,
  // so this answer is still unused when the second key comes.
  m->Content().backResult = 1;
  g_log.clear();
  EXPECT_EQ(m->OnBack(), 1);
  // The menu counts as closed from the start of the slide. The offset reaches 0 and the menu
  // window is hidden after the pump has run it to the end.
  EXPECT_FALSE(m->IsMenuOpen());
  pump.RunFor(300);
  EXPECT_EQ(m->GetMenuOffset(), 0);
  EXPECT_FALSE(m->GetMenuWindow()->GetState() & YWS_VISIBLE);
  EXPECT_EQ(m->OnBack(), 1);
  EXPECT_EQ(m->OnBack(), 1);
  EXPECT_EQ(g_log, (Log{"M:back", "M:menu shown 0", "M:back", "M:content back 1", "M:back", "M:content back 0",
                        "M:deactivate 0", "A:activate 1"}));
  EXPECT_EQ(GetTopView(), a);
}

TEST_F(Views, MenuDragOpensPastAQuarterAndSnapsBackShort) {
  Start();
  CLogView* m = MakeView("M", YVF_SIDE_MENU, 3000);
  ASSERT_EQ(ShowView(m), 1);
  const int mw = m->GetMenuWidth(), t8 = UnitsToPixels(8, 1), t16 = UnitsToPixels(16, 1);
  // Below the strip at the top, so these presses cannot begin the edge route and test the menu
  // drag alone.
  const int y = GetEdgeWidth() + 10;
  // Short: snaps back closed.
  EXPECT_EQ(m->TrackEdgeGesture(33, 50, y), 0);
  EXPECT_EQ(m->TrackEdgeGesture(34, 50 + t8, y), 0);  // not yet more than T8
  EXPECT_EQ(m->TrackEdgeGesture(34, 50 + t8 + 1, y), 1);
  // Once the drag starts, the offset is the whole way from the press and not just the part beyond
  // T8.
  EXPECT_EQ(m->GetMenuOffset(), t8 + 1);
  EXPECT_TRUE(m->GetMenuWindow()->GetState() & YWS_VISIBLE);
  // During the drag the menu is visible but still disabled; it is enabled once it is fully open.
  EXPECT_FALSE(m->GetMenuWindow()->IsEnabled());
  // mw is 213, so a quarter is 53. A way of exactly 53 is not enough and the menu closes; the next
  // drag releases at 54 and it opens.
  EXPECT_EQ(m->TrackEdgeGesture(35, 50 + mw / 4, y), 1);
  pump.RunFor(300);
  EXPECT_EQ(m->GetMenuOffset(), 0);
  EXPECT_FALSE(m->IsMenuOpen());
  // Long: opens.
  EXPECT_EQ(m->TrackEdgeGesture(33, 50, y), 0);
  EXPECT_EQ(m->TrackEdgeGesture(34, 50 + t8 + 1, y), 1);
  EXPECT_EQ(m->TrackEdgeGesture(35, 50 + mw / 4 + 1, y), 1);
  EXPECT_TRUE(m->IsMenuOpen());
  pump.RunFor(300);
  EXPECT_EQ(m->GetMenuOffset(), mw);
  EXPECT_TRUE(m->GetMenuWindow()->IsEnabled());
  // An open menu takes presses only on the content still in view.
  EXPECT_EQ(m->TrackEdgeGesture(33, mw - 1, y), 0);
  EXPECT_EQ(m->TrackEdgeGesture(34, 0, y), 0);
  // Too far up or down before moving: dropped.
  EXPECT_EQ(m->TrackEdgeGesture(33, mw + 50, y), 0);
  // More than T16 up or down before the drag begins ends the attempt. The move to the left that
  // follows would otherwise be long enough to start closing.
  EXPECT_EQ(m->TrackEdgeGesture(34, mw + 50, y + t16 + 1), 0);
  EXPECT_EQ(m->TrackEdgeGesture(34, mw + 50 - t8 - 5, y), 0);
  EXPECT_EQ(m->GetMenuOffset(), mw);
  // The wrong way first: dropped too.
  EXPECT_EQ(m->TrackEdgeGesture(33, mw + 50, y), 0);
  // An open menu can be dragged to the left only. After a first move to the right the whole
  // gesture is ignored, even a release a full menu width to the left.
  EXPECT_EQ(m->TrackEdgeGesture(34, mw + 50 + t8 + 1, y), 0);
  EXPECT_EQ(m->TrackEdgeGesture(34, mw + 50 - t8 - 5, y), 0);
  EXPECT_EQ(m->TrackEdgeGesture(35, mw + 50 - mw, y), 0);
  EXPECT_TRUE(m->IsMenuOpen());
}

TEST_F(Views, AMenuDragTakesThePointerFromTheContent) {
  Start();
  CLogView* m = MakeView("M", YVF_SIDE_MENU | YVF_NO_TITLE, 3000);
  ASSERT_EQ(ShowView(m), 1);
  m->Content().logTouches = true;
  // Without a title the content begins right below the bar; y is given on the screen, below the
  // bar and the edge strip.
  const int bar = GetDeviceMetric(6), y = bar + GetEdgeWidth() + 20, t8 = UnitsToPixels(8, 1);
  g_log.clear();
  System().InjectButton(100, y, true);
  // Each step is pumped on its own, because moves that wait together are merged into the last one
  // and the log would lose entries.
  pump.RunUntilIdle();
  System().InjectMouseMove(101, y);
  pump.RunUntilIdle();
  System().InjectMouseMove(100 + t8 + 1, y);  // the menu starts moving: the content is cancelled
  pump.RunUntilIdle();
  System().InjectMouseMove(100 + t8 + 20, y);
  pump.RunUntilIdle();
  System().InjectButton(100 + t8 + 20, y, false);
  pump.RunUntilIdle();
  // The one-pixel move still goes to the content. The move past T8 reaches it as a cancel (37),
  // and nothing follows: neither the later move nor the release.
  EXPECT_EQ(g_log, (Log{"M:touch 33", "M:touch 34", "M:touch 37"}));
  // The hold on the pointer must end with the release, or the next press would not get to the
  // content.
  EXPECT_TRUE(GetPointerGestureState().taken == false);
  pump.RunFor(300);
  EXPECT_EQ(m->GetMenuOffset(), 0);  // less than a quarter: back closed
}

}  // namespace
