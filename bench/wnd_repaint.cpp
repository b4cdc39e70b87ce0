// Repainting and presenting a toolkit view of 480 x 320 with 50 child windows, each filled by its
// colour face drawable: opaque children, and children that paint what lies behind them first.
// Headless, and on an Xvfb of its own through MIT-SHM and plain XPutImage. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/core/Library.h"
#include "base/threads/PostedCallback.h"
#include "platform/gfx/FontMatch.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/windows/CYWindow.h"
#include "ui/windows/WndModule.h"
#include "tests/support/XvfbServer.h"

namespace {

using Xvfb = testing_support::XvfbServer;

Xvfb* Server() {
  static Xvfb server;
  static bool started = server.Start();
  return started ? &server : nullptr;
}

// Runs callbacks posted to the main window, which RunRepaint registers as the UI callback window.
// A callback message with a null lparam goes to the default handling.
intptr_t MainProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == YWM_POSTED_CALLBACK && lparam) {
    RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
    return 0;
  }
  return plat::DefaultWindowProc(w, msg, wparam, lparam);
}

// Builds a window whose background is one solid colour, or returns null if the window cannot be
// created. The rectangle holds edges, not a size, and is relative to the parent for a child.
CYWindow* MakeFilled(CYWindow* parent, YRect r, uint32_t colour, uint32_t flags) {
  auto* face = new CYColorDrawable;
  const YFillStyle fill{FillModeBits(YFILL_SOLID), 0, 0, colour, 0, 0, 0};
  // The fill is set for state 0 alone.
  face->SetStateFill(0, &fill);
  face->EnableRefCount();
  auto* w = new CYWindow;
  w->EnableRefCount();
  // Scrolling with no content: the background covers the whole client area.
  if (!w->Create(0, 0, parent, flags | YWS_VSCROLL)) return nullptr;
  w->SetBkgndDrawable(face);
  w->Move(&r);
  return w;
}

void Drain(plat::MessageQueue& queue) {
  plat::Message msg;
  while (queue.Peek(&msg)) queue.Dispatch(msg);
}

// The benchmark library may call this several times while it settles on an iteration count, so
// each call sets up the toolkit and takes it down again. The global pointers to this call's queue
// and main window must not outlive it.
void RunRepaint(benchmark::State& state, const plat::WindowSystemOptions& options,
                bool opaqueChildren) {
  plat::MessageQueue queue;
  plat::SetUiQueue(&queue);
  std::unique_ptr<plat::WindowSystem> system(plat::WindowSystem::Open(options, queue));
  if (!system || !plat::RegisterWindowClass("BenchMain", MainProc, 0)) {
    state.SkipWithError("no window system");
    // The queue is a local, so the global pointer to it is cleared on this early exit too.
    plat::SetUiQueue(nullptr);
    return;
  }
  // Installed ahead of LibraryInit; the matching LibraryResetModuleHooks comes after
  // LibraryShutdown.
  InstallWindowModule();
  LibraryInit(nullptr);
  plat::SetCaptionFamily("DejaVu Sans");
  SetDefaultDeviceMetrics();
  plat::WindowHandle main = plat::CreateMainWindow("BenchMain", "bench", 480, 320);
  // Posted callbacks arrive at this window and are run by MainProc, so Drain carries them out as
  // well.
  SetUiCallbackWindow(main);
  CYWindow* view = MakeFilled(nullptr, {0, 0, 480, 320}, 0xFF303030, YWF_VIEW);
  // The braces turn the flag into uint32_t, giving both branches of the conditional the same type.
  const uint32_t childFlags = YWF_STATIC_CONTROL | (opaqueChildren ? uint32_t{YWS_OPAQUE} : 0u);
  for (int i = 0; view && i < 50; ++i) {
    const int x = 4 + (i % 10) * 48, y = 4 + (i / 10) * 63;
    // The last two values are the right and bottom edges. Child 13 sits in column 3 of row 1, so
    // its rectangle is {148, 67, 192, 127}.
    MakeFilled(view, {x, y, x + 44, y + 60}, 0xFF000000u | (static_cast<uint32_t>(i) * 0x050A0F),
               childFlags);
  }
  // Work left over from building the windows is done before timing starts.
  Drain(queue);
  for (auto _ : state) {
    // Passing null names no particular rectangle, so the view as a whole is repainted; the drain
    // that follows is part of the measured time.
    view->Invalidate(nullptr);
    Drain(queue);
  }
  // Both the count and the label are read from the system, so they come before its reset.
  state.counters["presents"] = system->PresentCount();
  state.SetLabel(system->BackendName() + std::string(system->UsesShm() ? " shm" : ""));
  // Closed by hand rather than at the end of the scope, so that the window system goes before the
  // library shuts down.
  system.reset();
  LibraryShutdown();
  SetUiCallbackWindow(nullptr);
  LibraryResetModuleHooks();
  plat::SetUiQueue(nullptr);
}

// Opens the X11 backend on the shared Xvfb; the two X11 benchmarks differ only in whether shared
// memory is allowed.
void RunX11(benchmark::State& state, bool shm, bool opaque) {
  Xvfb* server = Server();
  if (!server) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  plat::WindowSystemOptions options;
  options.backend = "x11";
  options.display = server->Name().c_str();
  options.allowShm = shm;
  RunRepaint(state, options, opaque);
}

void BM_ToolkitRepaintHeadless(benchmark::State& state) {
  // A non-zero argument selects opaque children.
  RunRepaint(state, {}, state.range(0) != 0);
}
void BM_ToolkitRepaintX11Shm(benchmark::State& state) { RunX11(state, true, state.range(0) != 0); }
void BM_ToolkitRepaintX11PutImage(benchmark::State& state) {
  RunX11(state, false, state.range(0) != 0);
}

// Argument: 1 opaque children, 0 children that paint what lies behind them.
BENCHMARK(BM_ToolkitRepaintHeadless)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitRepaintX11Shm)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolkitRepaintX11PutImage)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
