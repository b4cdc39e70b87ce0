// The GL container on the headless window backend with real Mesa: its state table, the frame
// timer, paints, the failure paths of the EGL set-up and the read-back into the window's frame.
#include <GLES/gl.h>

#include "base/threads/ThreadTimer.h"
#include "platform/gl/GlPbuffer.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/ui/WndTestFixture.h"
#include "ui/gl/CYGLContainer.h"
#include "ui/views/CYView.h"

namespace {

using wndtest::g_log;

// Logs what the base calls and clears its frames to one colour.
class CTestGL : public CYGLContainer {
 public:
  // The count raised here is lowered in the destructor, so a container that is never freed leaves
  // g_alive too high.
  explicit CTestGL(float r = 1, float g = 0, float b = 0) : m_r(r), m_g(g), m_b(b) {
    EnableRefCount();
    ++wndtest::g_alive;
  }
  ~CTestGL() override { --wndtest::g_alive; }

  void OnSurfaceReady() override {
    g_log.push_back("ready");
    CYGLContainer::OnSurfaceReady();
  }
  void OnSurfaceLost() override {
    // The record is read before the base call, so the logged text tells what still existed when
    // the loss was reported. The test on r covers a container that has no record.
    const YGLRecord* r = GetGLRecord();
    g_log.push_back(r && r->gl.context && r->gl.surface ? "lost with surface" : "lost without surface");
    CYGLContainer::OnSurfaceLost();
  }
  // Logs the size without calling the base, unlike the overrides around it.
  void OnSurfaceSize(int width, int height) override {
    g_log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
  }
  // The request is logged before the base decides what to do with it, so a "start" line alone does
  // not prove that the timer runs. The state table therefore checks IsAnimating and the timer
  // count as well.
  void StartRendering(int reason) override {
    g_log.push_back("start " + std::to_string(reason));
    CYGLContainer::StartRendering(reason);
  }
  void StopRendering(int reason) override {
    g_log.push_back("stop " + std::to_string(reason));
    CYGLContainer::StopRendering(reason);
  }
  void OnDrawFrame() override {
    ++frames;
    // The clear colour is state of the current GL context, so it is set on each frame and two
    // containers with different colours do not depend on each other.
    glClearColor(m_r, m_g, m_b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  int frames = 0;

 private:
  float m_r, m_g, m_b;
};

class GLContainerTest : public wndtest::WndTest {
 protected:
  // A failure point set by a test must not reach the next one. TearDown runs even when an ASSERT
  // ended the test early, so the reset belongs here and not at the end of the test body.
  void TearDown() override {
    plat::SetGlFailPointForTests(plat::kGlFailNone);
    WndTest::TearDown();
  }
  // Created (not yet sized) under the main window.
  CTestGL* Make(uint32_t flags = YWF_STATIC_CONTROL, float r = 1, float g = 0, float b = 0) {
    auto* c = new CTestGL(r, g, b);
    // EXPECT and not ASSERT: a fatal assertion needs a void function, and this one returns the
    // container. A failed creation is reported and the pointer is still handed back.
    EXPECT_EQ(c->Create(0, 7, nullptr, flags), 1);
    return c;
  }
  static void Place(CYWindow* w, YRect r) { w->Move(&r); }
};

TEST_F(GLContainerTest, StateTable) {
  struct Case {
    const char* name;
    std::function<void(GLContainerTest&, CTestGL*)> steps;
    std::vector<std::string> log;
    bool ready, animating;
    int timers;
  };
  // The log is compared whole, so an extra callback, a missing one or a changed order fails the
  // case. A first size reports "ready" before "size", and a start comes after both.
  const std::vector<Case> cases = {
      {"created: nothing yet", [](GLContainerTest&, CTestGL*) {}, {}, false, false, 0},
      {"start before the first size changes nothing",
       [](GLContainerTest&, CTestGL* c) { c->StartRendering(0); },
       {"start 0"},
       false,
       false,
       0},
      {"sized while not active: ready and a size, no timer",
       [](GLContainerTest&, CTestGL* c) {
         // The rectangle holds edges, not a size: 110 - 10 by 80 - 20 gives the logged 100x60.
         Place(c, {10, 20, 110, 80});
       },
       {"ready", "size 100x60"},
       true,
       false,
       0},
      {"stop while idle changes nothing",
       [](GLContainerTest&, CTestGL* c) {
         Place(c, {0, 0, 50, 50});
         // The stop is logged with its reason, but the surface stays ready, since there was no
         // rendering to end.
         c->StopRendering(3);
       },
       {"ready", "size 50x50", "stop 3"},
       true,
       false,
       0},
      {"activation starts the timer",
       [](GLContainerTest&, CTestGL* c) {
         Place(c, {0, 0, 50, 50});
         // The activation's argument arrives as the reason of the start, hence "start 1" where the
         // other cases log "start 0".
         c->OnActivate(1);
       },
       {"ready", "size 50x50", "start 1"},
       true,
       true,
       1},
      {"start twice: one timer",
       [](GLContainerTest&, CTestGL* c) {
         Place(c, {0, 0, 50, 50});
         c->StartRendering(0);
         // The second request is logged too, yet the timer count stays at 1.
         c->StartRendering(0);
       },
       {"ready", "size 50x50", "start 0", "start 0"},
       true,
       true,
       1},
      {"sized while active starts rendering; a resize reports its size",
       [](GLContainerTest&, CTestGL* c) {
         // Without a surface the activation logs nothing at this point. It is remembered, and the
         // start follows once the first size has made the surface ready.
         c->OnActivate(0);
         Place(c, {0, 0, 50, 50});
         Place(c, {0, 0, 60, 40});
       },
       {"ready", "size 50x50", "start 0", "size 60x40"},
       true,
       true,
       1},
      {"deactivation stops back to ready",
       [](GLContainerTest&, CTestGL* c) {
         Place(c, {0, 0, 50, 50});
         c->OnActivate(0);
         // The argument is passed on as the reason of the stop. Deactivation ends the timer but
         // keeps the surface, so ready stays true.
         c->OnDeactivate(2);
       },
       {"ready", "size 50x50", "start 0", "stop 2"},
       true,
       false,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    g_log.clear();
    // Timers are counted as a difference, so those that were there before the container do not
    // disturb the case.
    const int timersBefore = TimerCount();
    CTestGL* c = Make();
    k.steps(*this, c);
    EXPECT_EQ(g_log, k.log);
    EXPECT_EQ(c->IsSurfaceReady(), k.ready);
    EXPECT_EQ(c->IsAnimating(), k.animating);
    EXPECT_EQ(TimerCount() - timersBefore, k.timers);
    // Some cases leave the timer running; destroying the container must remove it.
    c->Destroy();
    EXPECT_EQ(TimerCount(), timersBefore);
  }
}

TEST_F(GLContainerTest, TimerDrawsAFrameEvery15Ms) {
  CTestGL* c = Make();
  Place(c, {0, 0, 40, 30});
  c->OnActivate(0);
  // Drains the work left by sizing and activation first, so that the frames counted below come
  // from the timer: 150 ms at 15 ms each make 10.
  pump.RunUntilIdle();
  const int before = c->frames;
  pump.RunFor(150);
  EXPECT_EQ(c->frames - before, 10);
  c->OnDeactivate(1);
  // The same span again after deactivation must add no frame, so the difference stays 10.
  pump.RunFor(150);
  EXPECT_EQ(c->frames - before, 10);
  c->Destroy();
}

TEST_F(GLContainerTest, PaintDrawsAndPresentsOnlyWhenReady) {
  // This container is never activated, so no timer runs and its frames come from paints.
  CTestGL* c = Make();
  c->Show(1);
  pump.RunUntilIdle();
  const uint32_t presentsBeforeReady = system->PresentCount();
  c->Invalidate(nullptr);
  pump.RunUntilIdle();
  EXPECT_EQ(c->frames, 0);  // size 0, not ready: nothing drawn
  EXPECT_EQ(system->PresentCount(), presentsBeforeReady);  // and nothing presented

  Place(c, {20, 10, 60, 40});
  pump.RunUntilIdle();
  const int framesAfterSize = c->frames;  // the sizing's repaint draws one
  const uint32_t presents = system->PresentCount();
  c->Invalidate(nullptr);
  pump.RunUntilIdle();
  EXPECT_EQ(c->frames, framesAfterSize + 1);
  EXPECT_EQ(system->PresentCount(), presents + 1);
  EXPECT_EQ(system->LastPresented(), (plat::Rect{20, 10, 60, 40}));
  EXPECT_EQ(Pixel(20, 10), 0xFFFF0000u);  // red, BGRA
  // Right and bottom edges are exclusive: with {20, 10, 60, 40} the last covered pixel is (59,
  // 39), and x = 60 is already the main window.
  EXPECT_EQ(Pixel(59, 39), 0xFFFF0000u);
  EXPECT_EQ(Pixel(19, 10), 0xFFFFFFFFu);  // the white main window beside it
  EXPECT_EQ(Pixel(60, 39), 0xFFFFFFFFu);
  c->Destroy();
}

TEST_F(GLContainerTest, TimerFramesReachTheFrameOfEachContainer) {
  // Two containers drawing in turn, each into its own context and its own part of the frame.
  CTestGL* a = Make(YWF_STATIC_CONTROL, 0, 0, 1);
  // The two colours differ, so a frame drawn into the wrong context or copied to the wrong place
  // shows up in the pixels below.
  CTestGL* b = Make(YWF_STATIC_CONTROL, 0, 1, 0);
  a->Show(1);
  b->Show(1);
  Place(a, {0, 0, 100, 100});
  Place(b, {200, 0, 300, 50});
  a->OnActivate(0);
  b->OnActivate(0);
  pump.RunFor(100);
  EXPECT_GT(a->frames, 0);
  EXPECT_GT(b->frames, 0);
  EXPECT_EQ(Pixel(50, 50), 0xFF0000FFu);
  EXPECT_EQ(Pixel(250, 25), 0xFF00FF00u);
  // This point lies below the second container, which ends at y = 50, so it must keep the white of
  // the main window.
  EXPECT_EQ(Pixel(250, 75), 0xFFFFFFFFu);
  a->Destroy();
  b->Destroy();
}

TEST_F(GLContainerTest, DestroyedWhileAnimatingLosesTheSurfaceFirstAndNeverStops) {
  CTestGL* c = Make();
  Place(c, {0, 0, 50, 50});
  c->OnActivate(0);
  ASSERT_EQ(TimerCount(), 1);
  // Drops the lines from set-up, so the comparison below sees what Destroy alone causes.
  g_log.clear();
  c->Destroy();
  // The loss is reported while context and surface still exist, so a subclass can free its GL
  // objects there. StopRendering is not called on this path, and clean-up placed in it would not
  // run.
  EXPECT_EQ(g_log, std::vector<std::string>{"lost with surface"});
  EXPECT_EQ(TimerCount(), 0);
}

TEST_F(GLContainerTest, PressesAndKeysDoNothingAndLeaveTheFocus) {
  // The qualified name is needed because Make of this fixture hides the one of the base class.
  wndtest::CLogWnd* other = WndTest::Make("other", nullptr, {300, 0, 400, 50}, 0, YWF_FOCUSABLE_CONTROL);
  CTestGL* c = Make(YWF_FOCUSABLE_CONTROL);
  c->Show(1);
  other->Show(1);
  Place(c, {0, 0, 100, 100});
  // The focus is given to the other window first. The press at (50, 50) then lands inside the
  // container, which is focusable and could have taken it.
  other->SetFocus();
  pump.RunUntilIdle();
  ASSERT_TRUE(other->GetState() & YWS_FOCUSED);
  system->InjectButton(50, 50, true);
  system->InjectButton(50, 50, false);
  system->InjectKey('a', true);
  system->InjectKey('a', false);
  pump.RunUntilIdle();
  EXPECT_TRUE(other->GetState() & YWS_FOCUSED);
  EXPECT_FALSE(c->GetState() & YWS_FOCUSED);
  c->Destroy();
  other->Destroy();
}

// A view without a title bar whose content is a test GL container.
class CGLView : public CYView {
 public:
  CGLView() : content(new CTestGL) {
    EnableRefCount();
    // The view holds its own reference, released in the destructor. This keeps the content alive
    // after a failed creation, so that the test can still look at it.
    content->AddRef();
  }
  ~CGLView() override { content->Release(); }
  CYContainer* GetContent() override { return content; }
  CTestGL* content;
};

TEST_F(GLContainerTest, AnEglFailureFailsTheViewCleanly) {
  for (plat::GlFailPoint point :
       {plat::kGlFailDisplay, plat::kGlFailConfig, plat::kGlFailContext, plat::kGlFailSurface}) {
    SCOPED_TRACE(point);
    plat::SetGlFailPointForTests(point);
    g_log.clear();
    // Baseline for the check that a failed creation leaves no window item behind.
    const int items = WndItemCount();
    auto* view = new CGLView;
    view->AddRef();  // kept past the failed creation to look at it
    view->Setup(YVF_NO_TITLE, 5);
    // Whichever EGL step fails, the creation of the whole view must return 0, and the content ends
    // up with neither a window nor a GL record.
    EXPECT_EQ(view->Create(0, 5, nullptr, YWF_VIEW), 0);
    CTestGL* c = view->content;
    EXPECT_EQ(c->GetHwnd(), nullptr);
    EXPECT_EQ(c->GetGLRecord(), nullptr);
    EXPECT_EQ(WndItemCount(), items);
    EXPECT_FALSE(c->IsSurfaceReady());
    c->OnPaint(nullptr);  // nothing to draw with
    EXPECT_EQ(c->frames, 0);
    // A surface that never became ready must not be reported as lost either, so neither callback
    // may appear.
    EXPECT_TRUE(g_log.empty());
    // Gives back the reference taken before Setup; until here the view and its content had to stay
    // valid.
    view->Release();
  }
}

}  // namespace
