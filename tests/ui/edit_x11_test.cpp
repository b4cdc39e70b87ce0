// The edit on the real X11 backend under an Xvfb of the test's own: xdotool clicks into it and
// types a text (shifted letters, a space, digits), which reads back through GetText.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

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
#include "ui/controls/CYEdit.h"
#include "ui/windows/CYWindow.h"
#include "ui/windows/WndModule.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the test framework's names.
#include <X11/Xlib.h>
#undef None
#undef Bool
#undef Status

namespace {

// Runs callbacks posted to the main window: lparam carries the callback and wparam its argument. A
// message with a zero lparam is swallowed without running anything.
intptr_t MainProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == YWM_POSTED_CALLBACK) {
    if (lparam) RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
    return 0;
  }
  return plat::DefaultWindowProc(w, msg, wparam, lparam);
}

std::string TextOf(CYEdit* edit) {
  CYStringW text;
  edit->GetText(text);
  return testing_support::Narrow(text.GetString());
}

TEST(EditX11, TextTypedWithXdotoolReadsBack) {
  // Declared before the queue and the window system, so it is destroyed after them even when an
  // ASSERT returns early.
  testing_support::XvfbServer server;
  ASSERT_TRUE(server.Start()) << "Xvfb did not start";
  // The xdotool child processes inherit this; the window system gets its display through the
  // options instead.
  setenv("DISPLAY", server.Name().c_str(), 1);  // for xdotool

  plat::MessageQueue queue;
  plat::SetUiQueue(&queue);
  plat::WindowSystemOptions options;
  options.backend = "x11";
  options.display = server.Name().c_str();
  std::unique_ptr<plat::WindowSystem> system(plat::WindowSystem::Open(options, queue));
  ASSERT_NE(system, nullptr);
  ASSERT_TRUE(plat::RegisterWindowClass("TestMain", MainProc, 0));
  InstallWindowModule();
  LibraryInit(nullptr);
  plat::WindowHandle main = plat::CreateMainWindow("TestMain", "Tinkla", 480, 320);
  ASSERT_NE(main, nullptr);
  SetUiCallbackWindow(main);
  StartTestGraphics();

  // The view has to exist before the edit, whose Create fails without a parent window.
  auto* view = new CTestPaintWnd(0xFFE0E0E0);
  view->EnableRefCount();
  ASSERT_EQ(view->Create(0, 0, nullptr, YWF_VIEW), 1);
  const YRect full{0, 0, 480, 320};
  view->Move(&full);
  auto* edit = new CYEdit;
  edit->EnableRefCount();
  ASSERT_EQ(edit->Create(0, 12, view, YWF_FOCUSABLE_CONTROL), 1);
  const YRect r{40, 40, 440, 80};
  edit->Move(&r);

  const uint64_t id = system->NativeWindowId();
  // xdotool acts from another process, so the window must be viewable and have presented once
  // before the click is sent.
  ASSERT_TRUE(testing_support::WaitViewable(server.Name(), id));
  ASSERT_TRUE(testing_support::PumpUntil(queue, [&] { return system->PresentCount() >= 1; }));
  const std::string wid = std::to_string(id);
  // Coordinates are relative to the main window; 100,60 lies inside the edit's 40..440 by 40..80.
  ASSERT_TRUE(testing_support::RunOk({"xdotool", "mousemove", "--window", wid, "100", "60", "click", "1"}));
  // The click arrives through the X server some time after xdotool exits. Typing before the edit
  // has focus would lose the first letters.
  ASSERT_TRUE(testing_support::PumpUntil(queue, [&] { return (edit->GetState() & YWS_FOCUSED) != 0; }));

  const std::string typed = "Tinkla Piano 42";
  ASSERT_TRUE(testing_support::RunOk({"xdotool", "type", "--delay", "5", typed}));
  // The keys arrive late too, so the text is polled until it matches. EXPECT lets the teardown
  // below run on failure, and the message shows how much was read.
  EXPECT_TRUE(testing_support::PumpUntil(queue, [&] { return TextOf(edit) == typed; })) << TextOf(edit);

  // The edit is a child of the view and gets no Destroy call of its own.
  view->Destroy();
  system.reset();
  LibraryShutdown();
  SetUiCallbackWindow(nullptr);
  StopTestGraphics();
  LibraryResetModuleHooks();
  // The queue is a local, so the global pointer to it is cleared before it goes out of scope.
  plat::SetUiQueue(nullptr);
}

}  // namespace
