// A demo application with two views under an Xvfb of the test's own: xdotool clicks the first
// view's right title button (it shows the second view) and presses Escape (back to the first);
// ImageMagick's import of the window after each step equals the headless frame of the same step,
// and WM_DELETE_WINDOW ends Run with 0.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/CYTitle.h"

using namespace apptest;

namespace {

using Rgb = std::vector<uint8_t>;
using Log = std::vector<std::string>;

// The state shared by Tick, Capture and RunDemo. It is global because the timer calls Tick as a
// plain function without a context of its own.
struct Demo {
  bool x11 = false;
  std::string display;
  std::string shotDir;
  int step = 0;
  int ticks = 0;
  // The present count noted when the last input was given. A higher count later means that a new
  // frame has been presented since.
  uint32_t presents = 0;
  CLogView* first = nullptr;
  CLogView* second = nullptr;
  std::vector<Rgb> frames;
  std::string error;
};
Demo g_demo;

// What the window shows now: the server's pixels under X, the frame headless.
bool Capture() {
  plat::WindowSystem* system = GetAppWindowSystem();
  if (!g_demo.x11) {
    g_demo.frames.push_back(testing_support::FrameAsRgb(system->GetFrame()));
    return true;
  }
  // Shots are numbered by the frames taken so far, shot0.rgb and then shot1.rgb. The test finds
  // them again by these names.
  const std::string shot = g_demo.shotDir + "/shot" + std::to_string(g_demo.frames.size()) + ".rgb";
  const std::string wid = std::to_string(system->NativeWindowId());
  // "rgb:" with a depth of 8 writes bare pixel bytes without a header, so the file can be compared
  // byte by byte with the headless frame.
  if (!testing_support::RunOk({"import", "-window", wid, "-depth", "8", "rgb:" + shot})) return false;
  const std::string bytes = testing_support::ReadFileBytes(shot);
  g_demo.frames.emplace_back(bytes.begin(), bytes.end());
  return true;
}

// Quits with 99, where the test expects 0 from Run, and leaves the reason to be printed with that
// failure.
void Fail(const std::string& why) {
  g_demo.error = why;
  plat::UiQueue().PostQuit(99);
}

// The script, one check each 10 ms tick; a tick comes only when nothing else waits, so the
// window is painted and presented by then.
void Tick(uint32_t, uint64_t) {
  plat::WindowSystem* system = GetAppWindowSystem();
  // Counts ticks over all steps. At 10 ms each, 1000 of them are about ten seconds at the least,
  // after which a step that never comes ends the run instead of hanging it.
  if (++g_demo.ticks > 1000) return Fail("timed out at step " + std::to_string(g_demo.step));
  const uint32_t presents = system->PresentCount();
  const bool settled = presents > g_demo.presents;
  const std::string wid = std::to_string(system->NativeWindowId());
  switch (g_demo.step) {
    case 0: {
      if (g_demo.x11 && !testing_support::WaitViewable(g_demo.display, system->NativeWindowId()))
        return Fail("not viewable");
      // Nothing has been presented yet; the step stays at 0 and the next tick looks again.
      if (presents < 1) return;
      CYButton* button = g_demo.first->GetTitle()->GetRightButton();
      YRect r;
      button->GetClientRect(&r);
      plat::Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      plat::MapPoint(button->GetHwnd(), nullptr, &p);
      // Under X the click goes through the server as a user's would; headless the same point is
      // injected directly. From here on both runs must behave alike.
      if (g_demo.x11) {
        if (!testing_support::RunOk(
                {"xdotool", "mousemove", "--window", wid, std::to_string(p.x), std::to_string(p.y), "click", "1"})) {
          return Fail("xdotool click");
        }
      } else {
        system->InjectMouseMove(p.x, p.y);
        system->InjectButton(p.x, p.y, true);
        system->InjectButton(p.x, p.y, false);
      }
      // Holds the count read before the click, so a frame presented in answer to it counts as new.
      g_demo.presents = presents;
      g_demo.step = 1;
      return;
    }
    case 1:
      // Both conditions are needed: the top view changes before it is painted, and a capture in
      // between would still show the old view.
      if (GetTopView() != g_demo.second || !settled) return;
      if (!Capture()) return Fail("capture 1");
      if (g_demo.x11) {
        if (!testing_support::RunOk({"xdotool", "key", "Escape"})) return Fail("xdotool key");
      } else {
        system->InjectKey(0xff1b, true);
        system->InjectKey(0xff1b, false);
      }
      g_demo.presents = system->PresentCount();
      g_demo.step = 2;
      return;
    case 2:
      if (GetTopView() != g_demo.first || !settled) return;
      if (!Capture()) return Fail("capture 2");
      if (g_demo.x11) {
        testing_support::SendDeleteWindow(g_demo.display, system->NativeWindowId());
      } else {
        system->InjectClose();
      }
      // Step 3 does nothing more; the close just requested ends the loop. The tick count still
      // runs and catches a close that has no effect.
      g_demo.step = 3;
      return;
    default: return;
  }
}

// Runs the demo on one backend; returns Run's result.
int RunDemo(bool x11, const std::string& display, const std::string& shotDir) {
  plat::MessageQueue queue;
  // Clears frames, ticks and step of the run before. The caller must copy the frames it wants
  // before the next run.
  g_demo = Demo{};
  g_demo.x11 = x11;
  g_demo.display = display;
  g_demo.shotDir = shotDir;
  EXPECT_TRUE(StartApp(&queue, x11 ? "x11" : "headless", x11 ? display.c_str() : nullptr));
  int code = -1;
  {
    // The inner block destroys the application before StopApp takes down what it runs on; the
    // queue, declared outside, outlives both.
    CTestApp app;
    app.onInit = [&queue] {
      g_demo.first = MakeView("A", 0, 3002);
      g_demo.second = MakeView("B", 0, 3000);
      // Two different colours, so that the captures of the two views cannot be equal by chance.
      g_demo.first->Content().colour = 0xff80c0ff;
      g_demo.second->Content().colour = 0xff606060;
      // The right title button sends 3004, which shows the view registered as 3000. Escape later
      // closes that view and uncovers this one.
      g_demo.first->Content().onTitle = [](intptr_t id) {
        if (id == 3004) ShowViewById(3000);
      };
      ShowViewById(3002);
      // The script starts after the first view is shown, so Tick can rely on both views being set.
      queue.StartTimer(10, Tick);
    };
    code = app.Run();
  }
  StopApp();
  return code;
}

TEST(ViewsX11Demo, TitleButtonAndEscapeOnScreenEqualHeadlessAndCloseEndsRun) {
  testing_support::XvfbServer server;
  ASSERT_TRUE(server.Start()) << "Xvfb did not start";
  setenv("DISPLAY", server.Name().c_str(), 1);  // for xdotool and import
  testing_support::TempDir dir;

  EXPECT_EQ(RunDemo(true, server.Name(), dir.path()), 0) << g_demo.error;
  // A copy, because the second RunDemo resets g_demo.
  const std::vector<Rgb> onScreen = g_demo.frames;
  EXPECT_EQ(g_log, (Log{"A:activate 0", "A:title 3004", "A:deactivate 1", "B:activate 0", "B:back", "B:content back 0",
                        "B:deactivate 0", "A:activate 1", "exit"}));

  EXPECT_EQ(RunDemo(false, "", dir.path()), 0) << g_demo.error;
  const std::vector<Rgb> headless = g_demo.frames;
  ASSERT_EQ(onScreen.size(), 2u);
  ASSERT_EQ(headless.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(onScreen[i].size(), headless[i].size()) << i;
    size_t differing = 0;
    for (size_t k = 0; k < headless[i].size(); ++k) differing += onScreen[i][k] != headless[i][k];
    // No tolerance: a single differing byte in any channel fails the state.
    EXPECT_EQ(differing, 0u) << "state " << i;
  }
  // Guards the comparison itself. If both steps had captured the same view, equal frames would
  // prove nothing about the switch.
  EXPECT_NE(headless[0], headless[1]);
  // Keep the frames for a look.
  for (int i = 0; i < 2; ++i) {
    const std::string raw = dir.File("headless" + std::to_string(i) + ".rgb");
    FILE* f = std::fopen(raw.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(headless[i].data(), 1, headless[i].size(), f);
    std::fclose(f);
    // Optional: with the variable set to a directory, both sets of frames are kept there as PNG
    // files. The size is passed along because raw RGB data does not carry it, and a failed
    // conversion does not fail the test.
    if (const char* keep = std::getenv("TINKLA_KEEP_FRAMES")) {
      testing_support::RunOk({"convert", "-size", "480x320", "-depth", "8", "rgb:" + raw,
                              std::string(keep) + "/views" + std::to_string(i) + ".png"});
      testing_support::RunOk({"convert", "-size", "480x320", "-depth", "8",
                              "rgb:" + dir.File("shot" + std::to_string(i) + ".rgb"),
                              std::string(keep) + "/screen" + std::to_string(i) + ".png"});
    }
  }
}

}  // namespace
