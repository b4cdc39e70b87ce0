// An application over the library's whole start-up (the shipped resources, the headless window
// backend unless a test picks another), with logging views and containers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/core/Library.h"
#include "base/files/AppResource.h"
#include "platform/gfx/FontMatch.h"
#include "platform/window/TestPump.h"
#include "platform/window/UiQueue.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/WndTestWindows.h"
#include "ui/app/AppModule.h"
#include "ui/app/CYApplication.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"
#include "ui/views/CYContainer.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewBarTable.h"
#include "ui/views/ViewStack.h"
#include "ui/windows/WndModule.h"

namespace apptest {

inline std::vector<std::string> g_log;
inline int g_viewsAlive = 0;

class CLogContainer : public CYContainer {
 public:
  explicit CLogContainer(std::string name) : m_name(std::move(name)) {}
  // Handles the back key while backResult counts down.
  int OnBack() override {
    const int handled = backResult > 0 ? 1 : 0;
    if (handled) --backResult;
    g_log.push_back(m_name + ":content back " + std::to_string(handled));
    return handled;
  }
  void OnTitleCommand(intptr_t param) override {
    g_log.push_back(m_name + ":title " + std::to_string(param));
    if (onTitle) onTitle(param);
  }
  std::function<void(intptr_t)> onTitle;
  void OnTouch(int code, int x, int y, int pointer) override {
    if (logTouches) g_log.push_back(m_name + ":touch " + std::to_string(code));
    CYContainer::OnTouch(code, x, y, pointer);
  }
  bool logTouches = false;
  void OnPaint(CYCanvas* canvas) override {
    CYContainer::OnPaint(canvas);
    YRect r;
    if (!colour || !GetClientRect(&r)) return;
    const uint32_t before = canvas->GetBrush()->GetColour();
    canvas->SetBrushColor(colour);
    canvas->FillRect(&r);
    canvas->SetBrushColor(before);
  }

  int backResult = 0;
  uint32_t colour = 0;

 private:
  std::string m_name;
};

// A counted view with its container; logs its activation and its back key.
class CLogView : public CYView {
 public:
  explicit CLogView(const std::string& name) : m_name(name), m_content(name) {
    EnableRefCount();
    ++g_viewsAlive;
  }
  ~CLogView() override { --g_viewsAlive; }
  CYContainer* GetContent() override { return &m_content; }
  CLogContainer& Content() { return m_content; }
  int OnActivate(int back) override {
    g_log.push_back(m_name + ":activate " + std::to_string(back));
    return CYView::OnActivate(back);
  }
  void OnDeactivate(int covered) override {
    g_log.push_back(m_name + ":deactivate " + std::to_string(covered));
    CYView::OnDeactivate(covered);
  }
  int OnBack() override {
    g_log.push_back(m_name + ":back");
    return CYView::OnBack();
  }
  void CreateMenu() override {
    auto* menu = new CTestPaintWnd(0xff0000ff);
    menu->EnableRefCount();
    if (menu->Create(0, 77, this, 0x40000000)) SetMenuWindow(menu);
  }
  void OnMenuShown(int open) override { g_log.push_back(m_name + ":menu shown " + std::to_string(open)); }
  const std::string& Name() const { return m_name; }

 private:
  std::string m_name;
  CLogContainer m_content;
};

// A window that runs a step as it is destroyed, the way a closing player puts up its last notice
// while the main window goes down around it.
class CActOnDestroy : public CYWindow {
 public:
  void OnDestroy() override {
    if (onDestroy) onDestroy();
    CYWindow::OnDestroy();
  }
  std::function<void()> onDestroy;
};

// Built the way the application builds its screens; registered, not shown.
inline CLogView* MakeView(const std::string& name, uint32_t flags, uint32_t id) {
  auto* v = new CLogView(name);
  v->LoadDefaults(flags & 0x4);
  v->Setup(flags, id);
  PushView(v);
  return v;
}

class CTestApp : public CYApplication {
 public:
  CTestApp() : CYApplication(nullptr, u"") {}
  int InitInstance() override {
    if (failInit) return 0;
    if (!CYApplication::InitInstance()) return 0;
    if (onInit) onInit();
    return 1;
  }
  void ExitInstance() override {
    g_log.push_back("exit");
    CloseAllViews();
  }
  intptr_t OnUserMessage(uintptr_t message, uintptr_t wparam, intptr_t lparam) override {
    g_log.push_back("user " + std::to_string(message) + " " + std::to_string(wparam) + " " + std::to_string(lparam));
    return 0;
  }
  bool failInit = false;
  std::function<void()> onInit;
};

// Buttons of the test views: 3002 has a back button (3003) on the left and a plain one (3004) on
// the right; other ids have no row.
inline const YViewBarRow* TestBars(uint32_t id) {
  static const YViewBarRow row{0, {3003, 1}, {3004, 0}};
  return id == 3002 ? &row : nullptr;
}

inline void FixedClock(int* hour, int* minute) {
  *hour = 9;
  *minute = 5;
}

// The library started with the shipped resources, the test bar table and the fixed clock, on
// the given backend; the queue must be the UI queue until StopApp.
inline bool StartApp(plat::MessageQueue* queue, const char* backend, const char* display) {
  g_log.clear();
  plat::SetUiQueue(queue);
  RegisterBuiltInResources();
  RegisterBuiltInStringTable();
  SetAppWindowBackend(backend, display);
  InstallWindowModule();
  InstallAppModule();
  InstallGraphicsModule();
  InstallImageModule();
  InstallDrawableModules();
  plat::SetCaptionFamily("DejaVu Sans");
  SetViewBarLookup(TestBars);
  SetStatusClock(FixedClock);
  LibraryInit(nullptr);
  return GetAppWindowSystem() != nullptr;
}

inline void StopApp() {
  CloseAllViews();
  LibraryShutdown();
  EXPECT_EQ(g_viewsAlive, 0);
  LibraryResetModuleHooks();
  SetViewBarLookup(nullptr);
  SetStatusClock(nullptr);
  SetEdgeGestureHandler(nullptr);
  plat::SetCaptionFamily(nullptr);
  plat::SetUiQueue(nullptr);
}

class AppTest : public ::testing::Test {
 protected:
  explicit AppTest(const char* backend = "headless") : m_backend(backend) {}
  void SetUp() override { ASSERT_TRUE(StartApp(&queue, m_backend, nullptr)); }
  void TearDown() override {
    CloseAllViews();
    pump.RunFor(1000);
    StopApp();
  }

  plat::WindowSystem& System() { return *GetAppWindowSystem(); }
  uint32_t Pixel(int x, int y) {
    plat::Frame f = System().GetFrame();
    uint32_t v;
    std::memcpy(&v, f.pixels + y * f.stride + x * 4, 4);
    return v;
  }

  plat::VirtualClock clock{1000};
  plat::MessageQueue queue{&clock};
  plat::TestPump pump{queue, clock};
  const char* m_backend;
};

}  // namespace apptest
