// Pointer gestures through the window procedure on the headless window layer and the virtual
// clock: presses go to the nearest tab stop, a drag starts past 2 pixels along a scrolling axis,
// the rubber band halves the overshoot, and the release ends at once or after the return.
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/ui/WndTestFixture.h"
#include "ui/pointer/PointerGesture.h"

namespace {

using namespace wndtest;

class PointerGesture : public WndTest {
 protected:
  // A 200 x 200 container scrolling both ways over 600 x 600 of content, a static label in it.
  void MakeBox() {
    box = Make("box", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW | YWS_VSCROLL | YWS_HSCROLL);
    box->SetContentSize(600, 600);
    Make("label", box, {20, 20, 180, 60});
    pump.RunUntilIdle();
    g_log.clear();
  }
  void Press(int x, int y) {
    system->InjectButton(x, y, true);
    pump.RunUntilIdle();
  }
  void MoveTo(int x, int y) {
    system->InjectMouseMove(x, y);
    pump.RunUntilIdle();
  }
  void Release(int x, int y) {
    system->InjectButton(x, y, false);
    pump.RunUntilIdle();
  }
  int ScrollY() const {
    int x = 0, y = 0;
    box->GetScrollPos(&x, &y);
    return y;
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : g_log) {
      if (l == line) return true;
    }
    return false;
  }
  CLogWnd* box = nullptr;
};

struct DragCase {
  const char* what;
  int dx, dy;
  std::vector<std::string> log;
};

// The press lands on the static label; the container gets the gesture in its own coordinates.
TEST_F(PointerGesture, ThreePixelsAlongAnAxisStartADragTwoDoNot) {
  const DragCase cases[] = {
      {"up 3", 1, -3, {"box:touch 33 100,40 0", "box:touch 37 0,0 0", "box:scroll 51 0,0", "box:scroll 0 0,3"}},
      {"left 3", -3, 2, {"box:touch 33 100,40 0", "box:touch 37 0,0 0", "box:scroll 51 0,0", "box:scroll 0 3,0"}},
      {"up 2", 0, -2, {"box:touch 33 100,40 0", "box:touch 34 100,38 0"}},
      {"diagonal 3", 3, -3, {"box:touch 33 100,40 0", "box:touch 34 103,37 0"}},
  };
  MakeBox();
  for (const DragCase& c : cases) {
    g_log.clear();
    Press(100, 40);
    MoveTo(100 + c.dx, 40 + c.dy);
    EXPECT_EQ(g_log, c.log) << c.what;
    Release(100 + c.dx, 40 + c.dy);
    pump.RunFor(300);
    box->SetScrollPos(0, 0);
    clock.AdvanceBy(1000);  // no double click
  }
  box->Destroy();
}

TEST_F(PointerGesture, FortyPixelsPastTheStartShowMinusTwentyAndTheReleaseReturnsOver200Ms) {
  MakeBox();
  Press(100, 40);
  MoveTo(100, 60);
  MoveTo(100, 80);
  EXPECT_EQ(ScrollY(), -20);
  EXPECT_TRUE(Logged("box:scroll 0 0,-10"));
  EXPECT_TRUE(Logged("box:scroll 0 0,-20"));
  g_log.clear();
  Release(100, 80);
  EXPECT_FALSE(Logged("box:touch 35 100,80 0"));  // taken by the drag
  pump.RunFor(100);
  EXPECT_EQ(ScrollY(), -10);
  EXPECT_FALSE(Logged("box:scroll 52 0,0"));
  pump.RunFor(95);
  EXPECT_FALSE(Logged("box:scroll 52 0,0"));
  pump.RunFor(100);
  EXPECT_EQ(ScrollY(), 0);
  ASSERT_TRUE(Logged("box:scroll 52 0,0"));
  EXPECT_EQ(box->GetAnimation(), nullptr);
  box->Destroy();
}

TEST_F(PointerGesture, PastTheFarEndTheBandHalvesTheOvershootAndReturnsToTheEnd) {
  MakeBox();
  Press(100, 190);
  MoveTo(100, 10);  // 180 up: in range
  Release(100, 10);
  EXPECT_EQ(g_log.back(), "box:scroll 52 0,180");  // at once, without animation
  EXPECT_EQ(box->GetAnimation(), nullptr);
  clock.AdvanceBy(1000);
  box->SetScrollPos(0, 380);
  g_log.clear();
  Press(100, 150);
  MoveTo(100, 10);  // n = 520, overflow 400: 400 + 60
  EXPECT_EQ(ScrollY(), 460);
  Release(100, 10);
  pump.RunFor(300);
  EXPECT_EQ(ScrollY(), 400);
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log[g_log.size() - 2], "box:scroll 52 0,400");
  EXPECT_EQ(g_log.back(), "box:animation end");
  box->Destroy();
}

TEST_F(PointerGesture, ResetDragEndsTheDragAndLaterMovesScrollNothing) {
  MakeBox();
  Press(100, 100);
  MoveTo(100, 90);
  ASSERT_EQ(ScrollY(), 10);
  g_log.clear();
  EXPECT_EQ(box->ResetDrag(), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"box:scroll 52 0,10"}));
  EXPECT_EQ(GetPointerGestureState().vertOverflow, -1);
  g_log.clear();
  MoveTo(100, 50);
  Release(100, 50);
  EXPECT_EQ(ScrollY(), 10);
  EXPECT_TRUE(g_log.empty()) << g_log.front();
  CLogWnd* still = Make("still", nullptr, {0, 0, 10, 10}, 0, YWF_VIEW);
  EXPECT_EQ(still->ResetDrag(), 0);  // does not scroll
  still->Destroy();
  box->Destroy();
}

TEST_F(PointerGesture, AContentThatFitsDoesNotDrag) {
  MakeBox();
  box->SetContentSize(100, 150);
  Press(100, 100);
  MoveTo(100, 50);
  Release(100, 50);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"box:touch 33 100,100 0", "box:touch 34 100,50 0", "box:touch 35 100,50 0"}));
  box->Destroy();
}

TEST_F(PointerGesture, PressAndReleaseOnATabStopGiveThePressReleaseAndTheFocus) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW);
  CLogWnd* stop = Make("stop", view, {10, 10, 60, 60}, 0, YWF_FOCUSABLE_CONTROL, 7);
  pump.RunUntilIdle();
  g_log.clear();
  Press(20, 30);
  EXPECT_EQ(plat::CaptureWindow(), stop->GetHwnd());
  MoveTo(60, 80);  // outside: still the captured window's, in its coordinates
  Release(60, 80);
  EXPECT_EQ(plat::CaptureWindow(), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"stop:touch 33 10,20 0", "view:command 7 1 0", "stop:touch 34 50,70 0",
                                             "stop:touch 35 50,70 0"}));
  EXPECT_TRUE(stop->GetState() & YWS_FOCUSED);
  view->Destroy();
}

}  // namespace
