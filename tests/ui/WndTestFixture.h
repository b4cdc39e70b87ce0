// A headless window system on a virtual clock with the toolkit's window module started, a white
// main window that runs posted callbacks, and logging toolkit windows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/core/Library.h"
#include "base/threads/PostedCallback.h"
#include "platform/window/TestPump.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/WndTestWindows.h"
#include "ui/windows/CYWindow.h"
#include "ui/windows/WndModule.h"

namespace wndtest {

// SetUp opens the window system, starts the library and creates the main window; Make then adds
// CLogWnd windows whose events land in g_log as text, in order of arrival. A test injects input or
// advances the pump, then compares g_log with the strings it expects, or compares Pixel with a
// colour through Over and Near. TearDown lets the remaining work run out and then checks that no
// window is left. The log belongs to the whole process, so SetUp clears it.
inline std::vector<std::string> g_log;
// It is not reset between tests, so a window leaked by one test also fails the count in later
// tests of the same process.
inline int g_alive = 0;

// A counted window that logs what reaches it as "name:event".
class CLogWnd : public CTestPaintWnd {
 public:
  CLogWnd(const std::string& name, uint32_t colour = 0) : CTestPaintWnd(colour), m_name(name) {
    // The window is deleted when its last reference goes, so a test calls Destroy on it and not
    // delete.
    EnableRefCount();
    ++g_alive;
  }
  ~CLogWnd() override { --g_alive; }

  void OnKey(int kind, int key, uint32_t flags) override {
    char line[64];
    // The kind is decimal, the key and flags are hex without a prefix: kind 0, key 13, flags 0 on
    // "a" gives "a:key 0 d 0". A line over 63 characters is cut.
    std::snprintf(line, sizeof line, "%s:key %d %x %x", m_name.c_str(), kind, static_cast<unsigned>(key),
                  static_cast<unsigned>(flags));
    g_log.push_back(line);
  }
  void OnTouch(int code, int x, int y, int pointer) override {
    g_log.push_back(m_name + ":touch " + std::to_string(code) + " " + std::to_string(x) + "," + std::to_string(y) +
                    " " + std::to_string(pointer));
    // Logged before the base class acts, so the events that its handling sets off follow this line
    // in the log.
    CYWindow::OnTouch(code, x, y, pointer);
    if (onTouch) onTouch(code);
  }
  // The base class is not called. Controls report to their parent here, so "view:command 5 257 0"
  // is control id 5, code 257, parameter 0.
  void OnCommand(uint32_t id, int code, intptr_t param) override {
    g_log.push_back(m_name + ":command " + std::to_string(id) + " " + std::to_string(code) + " " +
                    std::to_string(param));
  }
  void OnScroll(int code, int x, int y) override {
    g_log.push_back(m_name + ":scroll " + std::to_string(code) + " " + std::to_string(x) + "," + std::to_string(y));
    CYWindow::OnScroll(code, x, y);
  }
  void OnAnimationStart(CYAnimate* animation) override {
    g_log.push_back(m_name + ":animation start");
    CYWindow::OnAnimationStart(animation);
  }
  void OnAnimationEnd(CYAnimate* animation) override {
    // When an animation is replaced, the window already points at the new one by the time the old
    // one ends, and that tells the two cases apart.
    g_log.push_back(m_name + std::string(animation == GetAnimation() ? ":animation end" : ":animation replaced"));
    CYWindow::OnAnimationEnd(animation);
  }
  void OnDestroy() override {
    g_log.push_back(m_name + ":destroy");
    if (onDestroy) onDestroy();
    CYWindow::OnDestroy();
  }

  std::function<void()> onDestroy;
  std::function<void(int)> onTouch;

 private:
  std::string m_name;
};

inline intptr_t MainProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == YWM_POSTED_CALLBACK && lparam) {
    RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
    return 0;
  }
  if (msg == plat::kMsgPaint) {
    plat::PaintTarget t;
    if (!plat::BeginPaint(w, &t)) return 0;
    // The update area is in window coordinates; adding the origin turns it into frame coordinates,
    // and the clip keeps the loops inside what may be drawn.
    plat::Rect r = plat::Intersect(t.update.Offset(t.origin.x, t.origin.y), t.clip);
    for (int32_t y = r.top; y < r.bottom; ++y) {
      // The stride counts bytes, so the row address is worked out before the cast to 32-bit
      // pixels.
      auto* row = reinterpret_cast<uint32_t*>(t.frame.pixels + y * t.frame.stride);
      for (int32_t x = r.left; x < r.right; ++x) row[x] = 0xFFFFFFFF;
    }
    return 0;
  }
  return plat::DefaultWindowProc(w, msg, wparam, lparam);
}

class WndTest : public ::testing::Test {
 protected:
  explicit WndTest(uint64_t clockStart = 1000) : clock(clockStart) {}

  void SetUp() override {
    g_log.clear();
    plat::SetUiQueue(&queue);
    system = plat::WindowSystem::Open({}, queue);
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(plat::RegisterWindowClass("TestMain", MainProc, 0));
    // The module is installed before LibraryInit, and a derived fixture can add its own in its
    // constructor, which runs earlier still.
    InstallWindowModule();
    LibraryInit(nullptr);
    main = plat::CreateMainWindow("TestMain", "t", 480, 320);
    ASSERT_NE(main, nullptr);
    SetUiCallbackWindow(main);
    StartTestGraphics();
    pump.RunUntilIdle();
  }
  void TearDown() override {
    pump.RunFor(1000);  // lets animation chains end
    delete system;
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(WndItemCount(), 0);
    LibraryShutdown();
    SetUiCallbackWindow(nullptr);
    StopTestGraphics();
    LibraryResetModuleHooks();
    plat::SetUiQueue(nullptr);
  }

  // A window made, placed and shown; the test's pointer stays valid until it is destroyed.
  CLogWnd* Make(const std::string& name, CYWindow* parent, YRect r, uint32_t colour = 0,
                uint32_t flags = YWF_STATIC_CONTROL, uint32_t id = 0) {
    auto* w = new CLogWnd(name, colour);
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    EXPECT_EQ(w->Create(0, id, parent, flags), 1);
    w->Move(&r);
    return w;
  }

  uint32_t Pixel(int x, int y) const {
    plat::Frame f = system->GetFrame();
    uint32_t v;
    std::memcpy(&v, f.pixels + y * f.stride + x * 4, 4);
    return v;
  }

  // The queue and the pump are built from the clock, and members are initialised in the order of
  // declaration, so it has to stay first.
  plat::VirtualClock clock;
  plat::MessageQueue queue{&clock};
  plat::TestPump pump{queue, clock};
  plat::WindowSystem* system = nullptr;
  plat::WindowHandle main = nullptr;
};

// Source-over of a straight-alpha colour 0xAABBGGRR onto an opaque frame pixel 0xFFRRGGBB,
// channel by channel, the way any compositor rounds (within 1).
inline uint32_t Over(uint32_t abgr, uint32_t dst) {
  // 0x800000FF, red at alpha 128, over white: red stays 255, while green and blue become 255 * 127
  // / 255 = 127, so the result is 0xFFFF7F7F.
  const double a = (abgr >> 24) / 255.0;
  const uint32_t src[3] = {(abgr >> 16) & 0xFF, (abgr >> 8) & 0xFF, abgr & 0xFF};  // b, g, r
  uint32_t out = 0xFF000000;
  for (int i = 0; i < 3; ++i) {
    const double d = (dst >> (8 * i)) & 0xFF;
    const uint32_t v = static_cast<uint32_t>(src[i] * a + d * (1 - a) + 0.5);
    out |= v << (8 * i);
  }
  return out;
}

inline bool Near(uint32_t a, uint32_t b) {
  // Bytes are compared one by one, because 0x0100 and 0x00FF differ by 1 as numbers but by 255 in
  // their low byte.
  for (int i = 0; i < 32; i += 8) {
    const int d = static_cast<int>((a >> i) & 0xFF) - static_cast<int>((b >> i) & 0xFF);
    if (d > 1 || d < -1) return false;
  }
  return true;
}

}  // namespace wndtest
