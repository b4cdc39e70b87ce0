// Repainting and presenting a 480 x 320 main window with 50 children: headless, and on an Xvfb of
// its own through MIT-SHM and through plain XPutImage. Goal: under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/XvfbServer.h"

namespace {

using namespace plat;

using Xvfb = testing_support::XvfbServer;

// Paints by filling the update area with the 32-bit colour kept in the window's user word, so one
// class serves the main window and its children. Messages other than paint take the default
// handling.
intptr_t FillProc(WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg != kMsgPaint) return DefaultWindowProc(w, msg, wparam, lparam);
  PaintTarget t;
  if (!BeginPaint(w, &t)) return 0;
  auto colour = static_cast<uint32_t>(GetUserWord(w));
  // The update rectangle is moved by the window's origin into frame coordinates, then cut to the
  // clip, which keeps the writes below inside it. With origin (52, 4), an update of 0..44 across
  // becomes columns 52..96.
  Rect r = Intersect(t.update.Offset(t.origin.x, t.origin.y), t.clip);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(t.frame.pixels + y * t.frame.stride);
    for (int32_t x = r.left; x < r.right; ++x) row[x] = colour;
  }
  return 0;
}

// Also handles messages that a dispatched handler adds to the queue, and returns as soon as the
// queue is empty.
void Drain(MessageQueue& queue) {
  Message msg;
  while (queue.Peek(&msg)) queue.Dispatch(msg);
}

void RunRepaint(benchmark::State& state, const WindowSystemOptions& options) {
  // Declared before the system, so it is destroyed after the system that was opened on it.
  MessageQueue queue;
  std::unique_ptr<WindowSystem> system(WindowSystem::Open(options, queue));
  if (!system || !RegisterWindowClass("Fill", FillProc, 0)) {
    state.SkipWithError("no window system");
    return;
  }
  WindowHandle main = CreateMainWindow("Fill", "bench", 480, 320);
  if (!main) {
    state.SkipWithError("no main window");
    return;
  }
  SetUserWord(main, 0xFF303030);
  // 10 x 5 children of 44 x 60 with gaps, each a colour of its own.
  for (int i = 0; i < 50; ++i) {
    WindowHandle c =
        CreateChildWindow("Fill", main, static_cast<uint32_t>(i), kWindowVisible, nullptr);
    // Even the last child keeps full alpha: 49 * 0x050A0F is 0xF6ECDF, which does not carry into
    // the top byte.
    SetUserWord(c, 0xFF000000u | (static_cast<uint32_t>(i) * 0x050A0F));
    // Child 49 lands at x = 4 + 9 * 48 = 436 and y = 4 + 4 * 63 = 256, so it ends at 480 x 316,
    // still inside the window.
    PlaceWindow(c, 4 + (i % 10) * 48, 4 + (i / 10) * 63, 44, 60, false);
  }
  // Messages left from creating and placing the windows are handled here, outside the timed loop.
  Drain(queue);
  for (auto _ : state) {
    Invalidate(main, nullptr);
    Drain(queue);
  }
  // A plain counter: the total is reported as it stands, not divided by the iterations.
  state.counters["presents"] = system->PresentCount();
  state.SetLabel(system->BackendName() + std::string(system->UsesShm() ? " shm" : ""));
}

// Started on first use, stopped when the program ends.
Xvfb* Server() {
  static Xvfb server;
  // Runs once; if the start fails, later calls return null without trying again.
  static bool started = server.Start();
  return started ? &server : nullptr;
}

void BM_RepaintHeadless(benchmark::State& state) { RunRepaint(state, {}); }

void RunX11(benchmark::State& state, bool shm) {
  Xvfb* server = Server();
  if (!server) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  WindowSystemOptions options;
  options.backend = "x11";
  options.display = server->Name().c_str();
  // This only permits MIT-SHM; the label shows " shm" when the system reports that it is in use.
  options.allowShm = shm;
  RunRepaint(state, options);
}

void BM_RepaintX11Shm(benchmark::State& state) { RunX11(state, true); }
void BM_RepaintX11PutImage(benchmark::State& state) { RunX11(state, false); }

BENCHMARK(BM_RepaintHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintX11Shm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintX11PutImage)->Unit(benchmark::kMicrosecond);

}  // namespace
