// The start-up view: its picture, the hand-over to the first real view 500 ms after its first
// paint, and the hand-over's preconditions, on the headless backend with the shipped resources.
#include <gtest/gtest.h>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/CYImage.h"
#include "ui/popups/CYStartupView.h"

using namespace apptest;

namespace {

constexpr uint32_t kStartupId = 5000;
constexpr uint32_t kMainId = 5001;

class CStartupApp : public CTestApp {
 public:
  void CreateViews() override {
    ++createViewsCalls;
    mainView = MakeView("main", 0, kMainId);
  }
  int createViewsCalls = 0;
  CLogView* mainView = nullptr;
};

class StartupView : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_EQ(app.InitInstance(), 1);
    pump.RunUntilIdle();
  }
  CStartupApp app;
};

TEST_F(StartupView, LoadsThePictureOfTheOrientation) {
  const bool landscape = (GetDeviceMetric(5) & 2) != 0;
  CYStartupView* view = CreateStartupView(kStartupId);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetImage(), nullptr);
  EXPECT_EQ(view->GetImage()->GetWidth(), landscape ? 480 : 320);
  EXPECT_EQ(view->GetImage()->GetHeight(), landscape ? 320 : 480);
  EXPECT_EQ(GetViewAt(0), view);
  EXPECT_TRUE(view->GetViewFlags() & YVF_NO_TITLE);
  EXPECT_EQ(view->OnBack(), 1);
}

// With and without a picture: the real view owns the window 500 ms after the first paint, and
// the start-up view is gone (ASan checks that nothing touches it afterwards).
TEST_F(StartupView, HandsOverFiveHundredMillisecondsAfterTheFirstPaint) {
  for (bool withImage : {true, false}) {
    SCOPED_TRACE(withImage ? "with picture" : "without picture");
    CloseAllViews();
    app.createViewsCalls = 0;
    CYStartupView* startup = nullptr;
    if (withImage) {
      startup = CreateStartupView(kStartupId);
    } else {
      startup = new CYStartupView(nullptr);
      startup->LoadDefaults(YVF_NO_TITLE);
      startup->CYView::Setup(YVF_NO_TITLE, kStartupId);
      PushView(startup);
    }
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(ShowViewById(kStartupId), 1);
    pump.RunUntilIdle();  // the first paint
    const YHWND hwnd = startup->GetHwnd();
    ASSERT_NE(hwnd, nullptr);
    pump.RunFor(490);
    EXPECT_EQ(app.createViewsCalls, 0);
    EXPECT_EQ(CYWindow::FromHwnd(hwnd), startup);
    pump.RunFor(10);
    EXPECT_EQ(app.createViewsCalls, 1);
    ASSERT_NE(app.mainView, nullptr);
    EXPECT_EQ(CYWindow::FromHwnd(hwnd), app.mainView);
    EXPECT_EQ(app.mainView->GetHwnd(), hwnd);
    EXPECT_EQ(GetViewCount(), 1);
    EXPECT_EQ(GetViewAt(0), app.mainView);
    EXPECT_EQ(GetTopView(), app.mainView);
    EXPECT_EQ(GetShownCount(), 1);
    pump.RunFor(1000);  // paints of the real view post nothing more
    EXPECT_EQ(app.createViewsCalls, 1);
    EXPECT_EQ(GetTopView(), app.mainView);
  }
}

TEST_F(StartupView, SwapNeedsTheStartupViewAloneOnScreenAndASecondView) {
  EXPECT_FALSE(SwapStartupView());  // nothing registered
  CYStartupView* startup = CreateStartupView(kStartupId);
  ASSERT_NE(startup, nullptr);
  EXPECT_FALSE(SwapStartupView());  // not shown, no second view
  ASSERT_EQ(ShowViewById(kStartupId), 1);
  EXPECT_FALSE(SwapStartupView());  // no second view
  CLogView* other = MakeView("other", 0, kMainId);
  CLogView* third = MakeView("third", 0, kMainId + 1);
  ASSERT_EQ(ShowView(third), 1);
  EXPECT_FALSE(SwapStartupView());  // two views shown
  EXPECT_EQ(GetViewAt(0), startup);
  ASSERT_EQ(HideTopView(third), 1);
  ASSERT_EQ(ShowView(startup), 1);
  EXPECT_TRUE(SwapStartupView());
  EXPECT_EQ(GetTopView(), other);
  EXPECT_TRUE(other->GetViewFlags() & YVF_GESTURE_VIEW);
  EXPECT_FALSE(SwapStartupView());  // entry 0 is no start-up view any more
}

}  // namespace
