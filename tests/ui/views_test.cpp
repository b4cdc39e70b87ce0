// The application's main window, message loop, status bar and view stack, and views with their
// title bar, container, edge gesture, back key and side menu, on the headless backend with the
// shipped resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "platform/window/KeyMap.h"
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
    ASSERT_EQ(app.InitInstance(), 1);
    pump.RunUntilIdle();
  }
  YRect RectOf(CYWindow* w) {
    YRect r{};
    w->GetWindowRectInParent(&r);
    return r;
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(g_log);
    return out;
  }

  CTestApp app;
};

using Log = std::vector<std::string>;

TEST_F(Views, MainWindowHasTheShippedScreenSize) {
  Start();
  plat::Rect client;
  ASSERT_TRUE(plat::GetClientRect(GetMainWindow(), &client));
  EXPECT_EQ(client.Width(), 480);
  EXPECT_EQ(client.Height(), 320);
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
  EXPECT_TRUE(a->GetViewFlags() & YVF_GESTURE_VIEW);
  EXPECT_FALSE(b->GetViewFlags() & YVF_GESTURE_VIEW);
  EXPECT_EQ(PushView(a), 0);  // registered once

  ASSERT_EQ(ShowView(a), 1);
  EXPECT_EQ(TakeLog(), (Log{"A:activate 0"}));
  ASSERT_EQ(ShowView(b), 1);
  EXPECT_EQ(TakeLog(), (Log{"A:deactivate 1", "B:activate 0"}));
  EXPECT_FALSE(a->GetState() & YWS_VISIBLE);
  EXPECT_TRUE(b->GetState() & YWS_VISIBLE);
  EXPECT_TRUE(b->Content().IsShownOnTop());
  EXPECT_FALSE(a->Content().IsShownOnTop());
  EXPECT_EQ(GetShownCount(), 2);

  ASSERT_EQ(ShowView(a), 1);
  EXPECT_EQ(TakeLog(), (Log{"B:deactivate 0", "A:activate 1"}));
  EXPECT_FALSE(b->GetState() & YWS_VISIBLE);
  EXPECT_TRUE(a->GetState() & YWS_VISIBLE);
  EXPECT_EQ(GetShownCount(), 1);
  EXPECT_EQ(GetTopView(), a);

  // The top view again: nothing happens.
  EXPECT_EQ(ShowViewById(3000), 1);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(ShowViewById(4242), 0);
  // Only the top view hides or closes.
  EXPECT_EQ(HideTopView(b), 0);
  EXPECT_EQ(CloseTopView(b), 0);
  EXPECT_EQ(b->Close(), 0);
}

TEST_F(Views, ClosingTheSeventeenthViewShowsTheSixteenth) {
  Start();
  std::vector<CLogView*> views;
  for (int i = 0; i < 17; ++i) views.push_back(MakeView("V" + std::to_string(i), 0, 5000 + i));
  for (CLogView* v : views) ASSERT_EQ(ShowView(v), 1);
  EXPECT_EQ(GetShownCount(), kShownStackSize);
  EXPECT_EQ(GetTopView(), views[16]);
  TakeLog();
  ASSERT_EQ(views[16]->Close(), 1);
  EXPECT_EQ(TakeLog(), (Log{"V16:deactivate 0", "V15:activate 1"}));
  EXPECT_EQ(GetTopView(), views[15]);
  EXPECT_EQ(GetShownCount(), 16);
  ASSERT_EQ(views[15]->Close(), 1);
  EXPECT_EQ(TakeLog(), (Log{"V15:deactivate 0", "V14:activate 1"}));
  EXPECT_EQ(GetShownCount(), 15);
}

TEST_F(Views, DialogViewLeavesTheOwnerVisibleAndDisabled) {
  Start();
  CLogView* a = MakeView("A", 0, 3000);
  auto* d = new CLogView("D");
  d->LoadDefaults(4);
  d->Setup(4, 7000);
  ASSERT_EQ(ShowView(a), 1);
  TakeLog();
  ASSERT_EQ(ShowDialogView(d), 1);
  EXPECT_EQ(TakeLog(), (Log{"A:deactivate 1", "D:activate 0"}));
  EXPECT_TRUE(a->GetState() & YWS_VISIBLE);
  EXPECT_FALSE(a->IsEnabled());
  EXPECT_EQ(Str(RectOf(d)), Str(RectOf(a)));
  ASSERT_EQ(CloseDialogView(d), 1);
  EXPECT_EQ(TakeLog(), (Log{"D:deactivate 0", "A:activate 1"}));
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
  const int bar = GetDeviceMetric(6), title = GetDeviceMetric(7);
  EXPECT_EQ(bar, 24);
  EXPECT_EQ(title, 44);
  EXPECT_EQ(Str(RectOf(titled)), Str(YRect{0, bar, 480, 320}));
  ASSERT_NE(titled->GetTitle(), nullptr);
  EXPECT_EQ(titled->GetTitleHeight(), title);
  EXPECT_EQ(Str(RectOf(titled->GetTitle())), Str(YRect{0, 0, 480, title}));
  EXPECT_EQ(Str(RectOf(&titled->Content())), Str(YRect{0, title, 480, 320 - bar}));
  // The view-bar row: the title text and both buttons.
  EXPECT_EQ(std::u16string(titled->GetTitle()->GetTitle()), u"Select Song");
  ASSERT_NE(titled->GetTitle()->GetLeftButton(), nullptr);
  ASSERT_NE(titled->GetTitle()->GetRightButton(), nullptr);

  ASSERT_EQ(ShowView(bare), 1);
  EXPECT_EQ(bare->GetTitle(), nullptr);
  EXPECT_EQ(bare->GetTitleHeight(), 0);
  EXPECT_TRUE(bare->GetViewFlags() & YVF_NO_TITLE);
  EXPECT_EQ(Str(RectOf(&bare->Content())), Str(YRect{0, 0, 480, 320 - bar}));

  ASSERT_EQ(ShowView(full), 1);
  EXPECT_EQ(Str(RectOf(full)), Str(YRect{0, 0, 480, 320}));
  EXPECT_EQ(Str(RectOf(&full->Content())), Str(YRect{0, 0, 480, 320}));
}

TEST_F(Views, TitleButtonReachesTheContainer) {
  Start();
  CLogView* v = MakeView("T", 0, 3002);
  ASSERT_EQ(ShowView(v), 1);
  pump.RunUntilIdle();
  TakeLog();
  YRect r;
  ASSERT_TRUE(v->GetTitle()->GetRightButton()->GetClientRect(&r));
  plat::Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ASSERT_TRUE(plat::MapPoint(v->GetTitle()->GetRightButton()->GetHwnd(), nullptr, &p));
  System().InjectButton(p.x, p.y, true);
  System().InjectButton(p.x, p.y, false);
  pump.RunUntilIdle();
  EXPECT_EQ(TakeLog(), (Log{"T:title 3004"}));
}

TEST_F(Views, StatusBarOnlyBelowViewsThatAreNotFullScreen) {
  Start();
  CLogView* a = MakeView("A", YVF_NO_TITLE, 3000);
  CLogView* f = MakeView("F", YVF_FULL_SCREEN | YVF_NO_TITLE, 3001);
  a->Content().colour = 0xff00ff00;
  f->Content().colour = 0xff0000ff;
  ASSERT_EQ(ShowView(a), 1);
  plat::Invalidate(GetMainWindow(), nullptr);
  pump.RunUntilIdle();
  // The bands of the bar, sampled where neither icon nor text lies.
  // The upper half runs from 0x4a to 0x2f, the lower from 0x24 to 0 (grey, row by row).
  const int x = 120;
  for (int y = 0; y < 24; ++y) {
    const double t = (y % 12) / 12.0;
    const double grey = y < 12 ? 0x4a + (0x2f - 0x4a) * t : 0x24 * (1 - t);
    const uint32_t px = Pixel(x, y);
    EXPECT_NEAR(static_cast<double>(px & 0xff), grey, 1.0) << y;
    EXPECT_EQ(px, 0xff000000u | (px & 0xff) * 0x10101u) << y;
  }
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
    ASSERT_EQ(FormatStatusClock(h, m, text), 5);
    EXPECT_EQ(std::u16string(text), Wide(expected));
  }
  // Drawn: the text area changes with the minute, the bands beside it do not.
  Start();
  auto draw = [](YLocalTimeFn fn) {
    CYImage image;
    EXPECT_EQ(image.Create(480, 24, 32), 1);
    CYCanvas canvas;
    EXPECT_EQ(canvas.BeginImage(&image, 0, 0), 1);
    const YRect bar{0, 0, 480, 24};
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
        EXPECT_GT(x, 240) << x;
        EXPECT_LT(x, 280) << x;
      }
      if ((a & 0xffffff) == 0xffffff) ++white;
    }
  }
  EXPECT_GT(differ, 0);
  EXPECT_GT(white, 10);
}

}  // namespace
