// A toolkit scene on the real X11 backend under an Xvfb of the test's own: xdotool's click turns a
// CYWindow red, ImageMagick's import of the window equals the headless frame of the same scene,
// and WM_DELETE_WINDOW sent with Xlib ends the loop.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/core/Library.h"
#include "base/threads/PostedCallback.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WndTestWindows.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/XvfbServer.h"
#include "ui/windows/CYWindow.h"
#include "ui/windows/WndModule.h"

namespace {

// The test runs one scene twice, first on the X server and then headless, and compares the two
// frames byte by byte. Toolkit::Start builds the scene, and messages pumped from the queue reach
// MainProc, which runs posted callbacks and turns the main window's destruction into a quit. This
// pointer lets that plain function reach the queue of the running Toolkit. Since it and the
// toolkit's other state are global, the first Toolkit must be gone before the second starts.
plat::MessageQueue* g_queue = nullptr;

intptr_t MainProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  switch (msg) {
    case YWM_POSTED_CALLBACK:
      // The callback pointer travels in lparam; a message with none is swallowed.
      if (lparam) RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
      return 0;
    case plat::kMsgDestroy: g_queue->PostQuit(0); return 0;
    default: return plat::DefaultWindowProc(w, msg, wparam, lparam);
  }
}

// Turns red when released on.
class CRedButton : public CTestPaintWnd {
 public:
  CRedButton() : CTestPaintWnd(0xFF808080) { EnableRefCount(); }
  void OnTouch(int code, int x, int y, int pointer) override {
    CYWindow::OnTouch(code, x, y, pointer);
    if (code != YTOUCH_RELEASE) return;
    // The low byte is red here, so 0xFF0000FF is opaque red and reads back as FF 00 00 in RGB.
    SetColour(0xFF0000FF);
    clicked = true;
    Invalidate(nullptr);
  }
  bool clicked = false;
};

CTestPaintWnd* Add(CYWindow* parent, YRect r, uint32_t colour, uint32_t flags) {
  auto* w = new CTestPaintWnd(colour);
  w->EnableRefCount();
  // EXPECT, since gtest's ASSERT macros need a function that returns void.
  EXPECT_EQ(w->Create(0, 0, parent, flags), 1);
  w->Move(&r);
  return w;
}

// The toolkit started on one window system, and a scene of windows: an opaque view, coloured
// controls, a half-transparent one over two of them, a scrolled list with its thumb, the button.
class Toolkit {
 public:
  bool Start(plat::MessageQueue& queue, const plat::WindowSystemOptions& options) {
    // Set before any window exists, because MainProc uses it without a null check.
    g_queue = &queue;
    plat::SetUiQueue(&queue);
    system.reset(plat::WindowSystem::Open(options, queue));
    if (!system || !plat::RegisterWindowClass("TestMain", MainProc, 0)) return false;
    InstallWindowModule();
    LibraryInit(nullptr);
    plat::WindowHandle main = plat::CreateMainWindow("TestMain", "Tinkla", 480, 320);
    if (!main) return false;
    SetUiCallbackWindow(main);
    StartTestGraphics();
    CTestPaintWnd* view = Add(nullptr, {0, 0, 480, 320}, 0xFF303030, YWF_VIEW);
    const uint32_t colours[] = {0xFFC00000, 0xFF00C000, 0xFF00C0C0, 0xFFC000C0};
    // Each control is 100 wide with a gap of 10: x runs 20-120, 130-230, 240-340 and 350-450.
    for (int i = 0; i < 4; ++i) Add(view, {20 + i * 110, 20, 120 + i * 110, 80}, colours[i], YWF_STATIC_CONTROL);
    // Spans x 80-280 and y 50-110, so it blends over the lower part of the first three controls
    // and over the view between them.
    Add(view, {80, 50, 280, 110}, 0x80FFFFFF, YWF_STATIC_CONTROL);
    CTestPaintWnd* list = Add(view, {330, 120, 460, 300}, 0xFFE0E0E0, YWF_VIEW | YWS_VSCROLL);
    // The list is 180 high, so the content is four pages and the scroll position below is one page
    // down.
    list->SetContentSize(-1, 720);
    list->SetScrollPos(0, 180);
    Add(list, {10, 10, 120, 40}, 0xFF2040A0, YWF_STATIC_CONTROL);
    button = new CRedButton;
    EXPECT_EQ(button->Create(0, 1, view, YWF_FOCUSABLE_CONTROL), 1);
    // Centred on (240, 160), the point both runs click, and clear of the overlay and the list.
    const YRect r{200, 120, 280, 200};
    button->Move(&r);
    return true;
  }
  ~Toolkit() {
    // Reset by hand, as members are otherwise destroyed only after this body, when the library and
    // the queue pointer would already be gone.
    system.reset();
    LibraryShutdown();
    SetUiCallbackWindow(nullptr);
    StopTestGraphics();
    LibraryResetModuleHooks();
    plat::SetUiQueue(nullptr);
  }

  std::unique_ptr<plat::WindowSystem> system;
  CRedButton* button = nullptr;
};

TEST(WindowX11Demo, AClickTurnsAToolkitWindowRedTheScreenMatchesHeadlessAndCloseEndsTheLoop) {
  testing_support::XvfbServer server;
  ASSERT_TRUE(server.Start()) << "Xvfb did not start";
  setenv("DISPLAY", server.Name().c_str(), 1);  // for xdotool and import
  testing_support::TempDir dir;

  std::vector<uint8_t> onScreen;
  {
    plat::MessageQueue queue;
    Toolkit kit;
    plat::WindowSystemOptions options;
    options.backend = "x11";
    options.display = server.Name().c_str();
    ASSERT_TRUE(kit.Start(queue, options));
    plat::WindowSystem* system = kit.system.get();
    const uint64_t id = system->NativeWindowId();
    ASSERT_TRUE(testing_support::WaitViewable(server.Name(), id));
    ASSERT_TRUE(testing_support::PumpUntil(queue, [&] { return system->PresentCount() >= 1; }));
    // Empties the queue so that start-up messages are handled before the click.
    plat::Message pending;
    while (queue.Peek(&pending)) queue.Dispatch(pending);
    const std::string wid = std::to_string(id);
    ASSERT_TRUE(testing_support::RunOk({"xdotool", "mousemove", "--window", wid, "240", "160", "click", "1"}));
    // Read before pumping resumes. The clicked flag alone shows only that the colour was set; a
    // higher count means a frame was presented too, so the capture below doesn't take the grey
    // button.
    const uint32_t before = system->PresentCount();
    ASSERT_TRUE(
        testing_support::PumpUntil(queue, [&] { return kit.button->clicked && system->PresentCount() > before; }));
    EXPECT_TRUE(kit.button->GetState() & YWS_FOCUSED);
    const std::string shot = dir.File("shot.rgb");
    // Raw RGB has no header: 480 * 320 * 3 = 460800 bytes.
    ASSERT_TRUE(testing_support::RunOk({"import", "-window", wid, "-depth", "8", "rgb:" + shot}));
    const std::string bytes = testing_support::ReadFileBytes(shot);
    onScreen.assign(bytes.begin(), bytes.end());
    EXPECT_TRUE(testing_support::SendDeleteWindow(server.Name(), id));
    bool quit = false;
    // The condition is the very flag the pump is handed for quit, so only the quit from MainProc
    // satisfies it.
    EXPECT_TRUE(testing_support::PumpUntil(
        queue, [&] { return quit; }, &quit));
    EXPECT_EQ(plat::MainWindow(), nullptr);
  }

  // The same scene and click without a server.
  plat::MessageQueue queue;
  Toolkit kit;
  ASSERT_TRUE(kit.Start(queue, {}));
  plat::WindowSystem* system = kit.system.get();
  system->InjectMouseMove(240, 160);
  system->InjectButton(240, 160, true);
  // The button reacts to the release, not the press.
  system->InjectButton(240, 160, false);
  plat::Message msg;
  while (queue.Peek(&msg)) queue.Dispatch(msg);
  ASSERT_TRUE(kit.button->clicked);
  const std::vector<uint8_t> headless = testing_support::FrameAsRgb(system->GetFrame());
  // Must stop the test on a mismatch, because the loop indexes both buffers by the headless size.
  ASSERT_EQ(onScreen.size(), headless.size());
  size_t differing = 0;
  for (size_t i = 0; i < headless.size(); ++i) differing += onScreen[i] != headless[i];
  EXPECT_EQ(differing, 0u);
  // Row 160, column 240, three bytes a pixel: offset 231120. Checking it catches two frames that
  // agree but are both wrong.
  const size_t at = (160 * 480 + 240) * 3;
  EXPECT_EQ(headless[at], 0xFF);  // the button is red
  EXPECT_EQ(headless[at + 1], 0x00);
  EXPECT_EQ(headless[at + 2], 0x00);
}

}  // namespace
