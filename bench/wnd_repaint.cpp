// Repainting and presenting a toolkit view of 480 x 320 with 50 child windows, each filled by its
// colour face drawable: opaque children, and children that paint what lies behind them first.
// Headless, and on an Xvfb of its own through MIT-SHM and plain XPutImage. Goal: under 2 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace {

class Xvfb {
 public:
  ~Xvfb() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
  }
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                          "1024x768x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      m_pid = -1;
      close(fds[0]);
      return false;
    }
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') m_name += c;
    close(fds[0]);
    if (m_name.empty()) return false;
    m_name = ":" + m_name;
    return true;
  }
  const std::string& Name() const { return m_name; }

 private:
  pid_t m_pid = -1;
  std::string m_name;
};

Xvfb* Server() {
  static Xvfb server;
  static bool started = server.Start();
  return started ? &server : nullptr;
}

intptr_t MainProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == YWM_POSTED_CALLBACK && lparam) {
    RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
    return 0;
  }
  return plat::DefaultWindowProc(w, msg, wparam, lparam);
}

CYWindow* MakeFilled(CYWindow* parent, YRect r, uint32_t colour, uint32_t flags) {
  auto* face = new CYColorDrawable;
  const YFillStyle fill{FillModeBits(YFILL_SOLID), 0, 0, colour, 0, 0, 0};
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

void RunRepaint(benchmark::State& state, const plat::WindowSystemOptions& options,
                bool opaqueChildren) {
  plat::MessageQueue queue;
  plat::SetUiQueue(&queue);
  std::unique_ptr<plat::WindowSystem> system(plat::WindowSystem::Open(options, queue));
  if (!system || !plat::RegisterWindowClass("BenchMain", MainProc, 0)) {
    state.SkipWithError("no window system");
    plat::SetUiQueue(nullptr);
    return;
  }
  InstallWindowModule();
  LibraryInit(nullptr);
  plat::SetCaptionFamily("DejaVu Sans");
  SetDefaultDeviceMetrics();
  plat::WindowHandle main = plat::CreateMainWindow("BenchMain", "bench", 480, 320);
  SetUiCallbackWindow(main);
  CYWindow* view = MakeFilled(nullptr, {0, 0, 480, 320}, 0xFF303030, YWF_VIEW);
  const uint32_t childFlags = YWF_STATIC_CONTROL | (opaqueChildren ? uint32_t{YWS_OPAQUE} : 0u);
  for (int i = 0; view && i < 50; ++i) {
    const int x = 4 + (i % 10) * 48, y = 4 + (i / 10) * 63;
    MakeFilled(view, {x, y, x + 44, y + 60}, 0xFF000000u | (static_cast<uint32_t>(i) * 0x050A0F),
               childFlags);
  }
  Drain(queue);
  for (auto _ : state) {
    view->Invalidate(nullptr);
    Drain(queue);
  }
  state.counters["presents"] = system->PresentCount();
  state.SetLabel(system->BackendName() + std::string(system->UsesShm() ? " shm" : ""));
  system.reset();
  LibraryShutdown();
  SetUiCallbackWindow(nullptr);
  LibraryResetModuleHooks();
  plat::SetUiQueue(nullptr);
}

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
