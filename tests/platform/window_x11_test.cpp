// The X11 backend against a real X server of the test's own (Xvfb, -displayfd): a click sent by
// xdotool turns a window red, ImageMagick's import of the window equals the headless frame of the
// same scene, and WM_DELETE_WINDOW sent with Xlib ends the loop.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/XvfbServer.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the test framework's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status

extern char** environ;

namespace {

using namespace plat;

using Xvfb = testing_support::XvfbServer;

// The scene: a grey main window with coloured children; "button" turns red when clicked.
uint32_t g_buttonColour = 0;
bool g_clicked = false;
MessageQueue* g_queue = nullptr;
WindowHandle g_button = nullptr;
std::vector<std::string> g_keys;

intptr_t SceneProc(WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  switch (msg) {
    case kMsgPaint: {
      PaintTarget t;
      if (!BeginPaint(w, &t)) return 0;
      uint32_t colour = w == g_button ? g_buttonColour : static_cast<uint32_t>(GetUserWord(w));
      Rect r = Intersect(t.update.Offset(t.origin.x, t.origin.y), t.clip);
      for (int32_t y = r.top; y < r.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(t.frame.pixels + y * t.frame.stride);
        for (int32_t x = r.left; x < r.right; ++x) row[x] = colour;
      }
      return 0;
    }
    case kMsgLButtonUp:
      if (w == g_button) {
        g_buttonColour = 0xFFFF0000;
        g_clicked = true;
        Invalidate(w, nullptr);
      }
      return 0;
    case kMsgKeyDown: g_keys.push_back("down:" + std::to_string(wparam)); return 0;
    case kMsgChar: g_keys.push_back("char:" + std::to_string(wparam)); return 0;
    case kMsgDestroy:
      if (!ParentOf(w)) g_queue->PostQuit(0);
      return 0;
    default: return DefaultWindowProc(w, msg, wparam, lparam);
  }
}

void BuildScene() {
  g_buttonColour = 0xFF808080;
  g_clicked = false;
  ASSERT_TRUE(RegisterWindowClass("Scene", SceneProc, 0));
  WindowHandle main = CreateMainWindow("Scene", "Tinkla – fenêtre", 480, 320);
  ASSERT_NE(main, nullptr);
  SetUserWord(main, 0xFF202020);
  const uint32_t colours[] = {0xFF0000C0, 0xFF00C000, 0xFFC0C000, 0xFF00C0C0};
  for (int i = 0; i < 4; ++i) {
    WindowHandle c = CreateChildWindow("Scene", main, 0, kWindowVisible, nullptr);
    SetUserWord(c, colours[i]);
    PlaceWindow(c, 20 + i * 110, 20, 100, 60, true);
  }
  g_button = CreateChildWindow("Scene", main, 1, kWindowVisible, nullptr);
  PlaceWindow(g_button, 200, 120, 80, 80, true);
}

// What the server knows of the main window: its place on the root, its size limits, its title.
struct WindowFacts {
  int x = -1, y = -1;
  int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
  std::string title;
  bool deleteProtocol = false;
};

WindowFacts Facts(const std::string& display, uint64_t id) {
  WindowFacts f;
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return f;
  auto w = static_cast<::Window>(id);
  ::Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &f.x, &f.y, &child);
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(d, w, &hints, &supplied)) {
    f.minWidth = hints.min_width;
    f.maxWidth = hints.max_width;
    f.minHeight = hints.min_height;
    f.maxHeight = hints.max_height;
  }
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data) {
    f.title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  Atom* protocols = nullptr;
  int n = 0;
  if (XGetWMProtocols(d, w, &protocols, &n)) {
    for (int i = 0; i < n; ++i) {
      f.deleteProtocol |= protocols[i] == XInternAtom(d, "WM_DELETE_WINDOW", False);
    }
    XFree(protocols);
  }
  XCloseDisplay(d);
  return f;
}

// Binds each keysym to a key code that has none yet.
bool BindFreeKeys(const std::string& display, std::vector<KeySym> keysyms) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  int minCode = 0, maxCode = 0, perCode = 0;
  XDisplayKeycodes(d, &minCode, &maxCode);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
  size_t bound = 0;
  for (int code = maxCode; code >= minCode && bound < keysyms.size(); --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty &= map[(code - minCode) * perCode + i] == 0;  // NoSymbol
    if (!empty) continue;
    KeySym sym = keysyms[bound++];
    XChangeKeyboardMapping(d, code, 1, &sym, 1);
  }
  XFree(map);
  XSync(d, False);
  XCloseDisplay(d);
  return bound == keysyms.size();
}

class WindowX11Test : public ::testing::TestWithParam<bool> {};

TEST_P(WindowX11Test, AClickTurnsAWindowRedTheScreenMatchesHeadlessAndCloseEndsTheLoop) {
  const bool shm = GetParam();
  Xvfb server;
  ASSERT_TRUE(server.Start()) << "Xvfb did not start";
  // Our own server for the tools too; never the caller's display.
  setenv("DISPLAY", server.Name().c_str(), 1);
  testing_support::TempDir dir;

  std::vector<uint8_t> onScreen;
  {
    MessageQueue queue;
    g_queue = &queue;
    WindowSystemOptions options;
    options.backend = "x11";
    options.display = server.Name().c_str();
    options.allowShm = shm;
    std::unique_ptr<WindowSystem> owned(WindowSystem::Open(options, queue));
    WindowSystem* system = owned.get();
    ASSERT_NE(system, nullptr);
    BuildScene();
    EXPECT_EQ(system->UsesShm(), shm);
    uint64_t id = system->NativeWindowId();
    ASSERT_NE(id, 0u);
    // Once the server shows the window, its exposure is already on our connection; taking
    // everything there is sends the pixels out.
    ASSERT_TRUE(testing_support::WaitViewable(server.Name(), id));
    WindowFacts facts = Facts(server.Name(), id);
    EXPECT_EQ(facts.x, (1024 - 480) / 2);  // centred, nothing decorates it here
    EXPECT_EQ(facts.y, (768 - 320) / 2);
    EXPECT_EQ(facts.minWidth, 480);
    EXPECT_EQ(facts.maxWidth, 480);
    EXPECT_EQ(facts.minHeight, 320);
    EXPECT_EQ(facts.maxHeight, 320);
    EXPECT_EQ(facts.title, "Tinkla – fenêtre");
    EXPECT_TRUE(facts.deleteProtocol);
    ASSERT_TRUE(testing_support::PumpUntil(queue, [&] { return system->PresentCount() >= 1; }));
    Message pending;
    while (queue.Peek(&pending)) queue.Dispatch(pending);
    std::string wid = std::to_string(id);
    ASSERT_TRUE(testing_support::RunOk({"xdotool", "mousemove", "--window", wid, "240", "160", "click", "1"}));
    uint32_t before = system->PresentCount();
    ASSERT_TRUE(testing_support::PumpUntil(queue, [&] { return g_clicked && system->PresentCount() > before; }));
    EXPECT_EQ(system->LastPresented(), (Rect{200, 120, 280, 200}));
    std::string shot = dir.File("shot.rgb");
    ASSERT_TRUE(testing_support::RunOk({"import", "-window", wid, "-depth", "8", "rgb:" + shot}));
    std::string bytes = testing_support::ReadFileBytes(shot);
    onScreen.assign(bytes.begin(), bytes.end());

    // Keys through the server's keyboard (XTEST), to the window under the pointer.
    g_keys.clear();
    // "é" and U+1F3B9 are not on the server's keyboard: bind two free keys to them first.
    ASSERT_TRUE(BindFreeKeys(server.Name(), {0xE9, 0x0101F3B9}));
    ASSERT_TRUE(testing_support::RunOk({"xdotool", "key", "a", "eacute", "U1F3B9", "comma", "F1"}));
    const std::vector<std::string> keys = {"down:65",    "char:97",  "char:233", "char:55356",
                                           "char:57273", "down:188", "char:44",  "down:112"};
    EXPECT_TRUE(testing_support::PumpUntil(queue, [&] { return g_keys.size() >= keys.size(); }));
    EXPECT_EQ(g_keys, keys);

    EXPECT_TRUE(testing_support::SendDeleteWindow(server.Name(), id));
    bool quit = false;
    EXPECT_TRUE(testing_support::PumpUntil(
        queue, [&] { return quit; }, &quit));
    EXPECT_EQ(MainWindow(), nullptr);
  }

  // The same scene and click without a server.
  MessageQueue queue;
  g_queue = &queue;
  std::unique_ptr<WindowSystem> owned(WindowSystem::Open({}, queue));
  WindowSystem* system = owned.get();
  ASSERT_NE(system, nullptr);
  BuildScene();
  system->InjectMouseMove(240, 160);
  system->InjectButton(240, 160, true);
  system->InjectButton(240, 160, false);
  Message msg;
  while (queue.Peek(&msg)) queue.Dispatch(msg);
  ASSERT_TRUE(g_clicked);
  std::vector<uint8_t> headless = testing_support::FrameAsRgb(system->GetFrame());
  ASSERT_EQ(onScreen.size(), headless.size());
  size_t differing = 0;
  for (size_t i = 0; i < headless.size(); ++i) differing += onScreen[i] != headless[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(headless[(160 * 480 + 240) * 3], 0xFF);  // the button is red
  EXPECT_EQ(headless[(160 * 480 + 240) * 3 + 1], 0x00);
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowX11Test, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Shm") : std::string("PutImage");
                         });

}  // namespace
