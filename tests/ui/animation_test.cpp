// Animations stepped by posted callbacks on the virtual clock: the frame values and the finish one
// step after 1000, replacing and stopping, a start at tick 0, and the scroll and move kinds.
#include "base/threads/TimeFunctions.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/ui/WndTestFixture.h"
#include "ui/animations/CYAniScroll.h"
#include "ui/animations/CYAniWndMove.h"
#include "ui/animations/CYAnimate.h"

namespace {

using namespace wndtest;

// CLogAnim writes its steps into the same g_log that the windows use, so one list shows the order
// of events between an animation and its window. A test starts an animation, runs the pump over
// virtual time and compares the log with ExpectedRun or with a list of its own. This counter holds
// the number of live CLogAnim objects, which shows when the window and the posted steps have both
// let go.
int g_animations = 0;

// Logs "name:event@tick" for each step, the tick relative to `base`.
class CLogAnim : public CYAnimate {
 public:
  CLogAnim(const std::string& name, uint64_t base) : m_name(name), m_base(base) { ++g_animations; }
  ~CLogAnim() override { --g_animations; }
  void OnBegin() override { Log("begin"); }
  void OnFrame(int perMille) override { Log("frame " + std::to_string(perMille)); }
  void OnFinish() override { Log("finish"); }

 private:
  void Log(const std::string& what) {
    // Taking off the base makes the lines independent of where the clock starts: a step at tick
    // 1010 with base 1000 logs "@10".
    g_log.push_back(m_name + ":" + what + "@" + std::to_string(TimeGetTickCount() - m_base));
  }
  std::string m_name;
  uint64_t m_base;
};

std::vector<std::string> ExpectedRun(const std::string& name, const std::string& window) {
  std::vector<std::string> want{window + ":animation start", name + ":begin@0"};
  // The run takes 200 ms, so the per mille value is five times the elapsed time: 50 at 10 ms, 1000
  // at 200 ms, twenty frames in all.
  for (int t = 10; t <= 200; t += 10)
    want.push_back(name + ":frame " + std::to_string(t * 5) + "@" + std::to_string(t));
  want.push_back(name + ":finish@210");
  want.push_back(window + ":animation end");
  return want;
}

class AnimationTest : public WndTest {};

TEST_F(AnimationTest, FramesComeEvery10MsUpTo1000AndTheFinishOneStepLater) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 100}, 0, YWF_VIEW);
  g_log.clear();
  EXPECT_EQ(view->StartAnimation(new CLogAnim("a", clock.NowMs())), 1);
  EXPECT_NE(view->GetAnimation(), nullptr);
  // Well past the finish at 210, so a step that came after it would show up as an extra line.
  pump.RunFor(400);
  EXPECT_EQ(g_log, ExpectedRun("a", "view"));
  EXPECT_EQ(view->GetAnimation(), nullptr);
  EXPECT_EQ(g_animations, 0);
  view->Destroy();
}

// The library's tick may be 0 at any moment; a start there is a start like any other.
class AnimationAtTickZero : public WndTest {
 protected:
  AnimationAtTickZero() : WndTest(0) {}
};

TEST_F(AnimationAtTickZero, RunsTheSameWhenItStartsAtTick0) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 100}, 0, YWF_VIEW);
  g_log.clear();
  // Makes sure the pump run in SetUp did not move the clock; otherwise the start would not be at
  // tick 0.
  ASSERT_EQ(clock.NowMs(), 0u);
  view->StartAnimation(new CLogAnim("a", 0));
  pump.RunFor(400);
  EXPECT_EQ(g_log, ExpectedRun("a", "view"));
  EXPECT_EQ(g_animations, 0);
  view->Destroy();
}

TEST_F(AnimationTest, AReplacementFinishesTheOldOneFirst) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 100}, 0, YWF_VIEW);
  const uint64_t base = clock.NowMs();
  view->StartAnimation(new CLogAnim("a", base));
  // Steps have run at 0, 10 and 20, and the next one is due at 30, so the replacement comes while
  // a step is pending.
  pump.RunFor(25);
  g_log.clear();
  view->StartAnimation(new CLogAnim("b", base));
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:finish@25", "view:animation replaced"}));
  // Runs to tick 40. The second animation counts from its own start at 25, so its first frame, 50
  // per mille, falls at 35.
  pump.RunFor(15);
  // a's pending step only ends its chain; b begins on the next turn.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:finish@25", "view:animation replaced", "view:animation start",
                                             "b:begin@25", "b:frame 50@35"}));
  // The old animation's step at 30 has run and released it; the new one lives until its finish at
  // 235.
  EXPECT_EQ(g_animations, 1);
  pump.RunFor(400);
  EXPECT_EQ(g_animations, 0);
  view->Destroy();
}

TEST_F(AnimationTest, StopBeforeTheFirstStepFinishesWithoutBeginning) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 100}, 0, YWF_VIEW);
  g_log.clear();
  view->StartAnimation(new CLogAnim("a", clock.NowMs()));
  view->StopAnimation();
  // The window is told of an end although it never logged a start.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:finish@0", "view:animation end"}));
  EXPECT_EQ(view->GetAnimation(), nullptr);
  EXPECT_EQ(g_animations, 1);  // the step chain still holds it
  pump.RunFor(100);
  // The leftover step ran without logging anything.
  EXPECT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_animations, 0);
  view->StopAnimation();  // nothing runs
  view->Destroy();
}

TEST_F(AnimationTest, WithoutAWindowItStillStepsAndFinishes) {
  auto* a = new CLogAnim("a", clock.NowMs());
  // Start is called directly here, so the test turns on the counting that lets the step chain
  // delete the object.
  a->EnableRefCount();
  g_log.clear();
  EXPECT_EQ(a->Start(), 1);
  pump.RunFor(400);
  // One begin, twenty frames and one finish; there are no window lines. The ASSERT also protects
  // front and back, which need a log that is not empty.
  ASSERT_EQ(g_log.size(), 22u);
  EXPECT_EQ(g_log.front(), "a:begin@0");
  EXPECT_EQ(g_log.back(), "a:finish@210");
  EXPECT_EQ(g_animations, 0);
}

TEST_F(AnimationTest, AWindowDestroyedMidwayLetsGoAndTheChainEnds) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 100}, 0, YWF_VIEW);
  view->StartAnimation(new CLogAnim("a", clock.NowMs()));
  pump.RunFor(50);
  view->Destroy();  // the last reference: the window is deleted and detaches the animation
  EXPECT_EQ(g_alive, 0);
  pump.RunFor(400);
  // The steps went on to their normal finish, and no window event follows it.
  EXPECT_EQ(g_log.back(), "a:finish@210");
  EXPECT_EQ(g_animations, 0);
}

TEST_F(AnimationTest, ScrollMovesOnlyTheAxesThatChangeAndEndsWithScrollEnd) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 100}, 0, YWF_VIEW | YWS_VSCROLL | YWS_HSCROLL);
  view->SetContentSize(1000, 1000);
  auto* scroll = new CYAniScroll;
  // The horizontal position goes from 10 to 10 and the vertical one from 0 to 200.
  scroll->SetScroll(10, 10, 0, 200);
  view->StartAnimation(scroll);
  pump.RunUntilIdle();  // the first step: the start position
  int x = -1, y = -1;
  view->GetScrollPos(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 0);
  view->SetScrollPos(55, 0);  // the unchanging axis is not touched by the frames
  g_log.clear();
  pump.RunFor(50);
  view->GetScrollPos(&x, &y);
  EXPECT_EQ(x, 55);
  EXPECT_EQ(y, 50);  // 250 per mille of 200
  pump.RunFor(400);
  view->GetScrollPos(&x, &y);
  // The frames left 55 alone, but the finish sets both axes to their end values.
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 200);
  ASSERT_GE(g_log.size(), 2u);
  // The last line is the window's animation end, so the scroll line is the one before it.
  EXPECT_EQ(g_log[g_log.size() - 2], "view:scroll 52 10,200");
  view->Destroy();
}

TEST_F(AnimationTest, WindowMoveInterpolatesEveryEdgeAndShowsTheWindows) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 300, 300}, 0, YWF_VIEW);
  CLogWnd* a = Make("a", view, {0, 0, 10, 10});
  // Hidden first, so the visible flag after the first step can only come from the animation.
  a->Show(0);
  auto* move = new CYAniWndMove;
  move->AddWindow(a, YRect{0, 0, 10, 10}, YRect{100, 200, 300, 220});
  EXPECT_EQ(move->AddWindow(nullptr, YRect{}, YRect{}), 0);
  view->StartAnimation(move);
  pump.RunUntilIdle();
  EXPECT_TRUE(a->GetState() & YWS_VISIBLE);
  pump.RunFor(100);  // 500 per mille
  YRect r;
  a->GetWindowRectInParent(&r);
  // Halfway for each edge: left 0 to 100 gives 50, top 0 to 200 gives 100, right 10 to 300 gives
  // 155 and bottom 10 to 220 gives 115. The size changes along with the position.
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 155);
  EXPECT_EQ(r.bottom, 115);
  pump.RunFor(400);
  a->GetWindowRectInParent(&r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 220);
  view->Destroy();
}

}  // namespace
