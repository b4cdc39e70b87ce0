// Repainting and presenting a 480 x 320 main window with 50 children: headless, and on an Xvfb of
// its own through MIT-SHM and through plain XPutImage. Goal: under 2 ms a frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

extern char** environ;

namespace {

using namespace plat;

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

intptr_t FillProc(WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg != kMsgPaint) return DefaultWindowProc(w, msg, wparam, lparam);
  PaintTarget t;
  if (!BeginPaint(w, &t)) return 0;
  auto colour = static_cast<uint32_t>(GetUserWord(w));
  Rect r = Intersect(t.update.Offset(t.origin.x, t.origin.y), t.clip);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(t.frame.pixels + y * t.frame.stride);
    for (int32_t x = r.left; x < r.right; ++x) row[x] = colour;
  }
  return 0;
}

void Drain(MessageQueue& queue) {
  Message msg;
  while (queue.Peek(&msg)) queue.Dispatch(msg);
}

void RunRepaint(benchmark::State& state, const WindowSystemOptions& options) {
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
    SetUserWord(c, 0xFF000000u | (static_cast<uint32_t>(i) * 0x050A0F));
    PlaceWindow(c, 4 + (i % 10) * 48, 4 + (i / 10) * 63, 44, 60, false);
  }
  Drain(queue);
  for (auto _ : state) {
    Invalidate(main, nullptr);
    Drain(queue);
  }
  state.counters["presents"] = system->PresentCount();
  state.SetLabel(system->BackendName() + std::string(system->UsesShm() ? " shm" : ""));
}

// Started on first use, stopped when the program ends.
Xvfb* Server() {
  static Xvfb server;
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
  options.allowShm = shm;
  RunRepaint(state, options);
}

void BM_RepaintX11Shm(benchmark::State& state) { RunX11(state, true); }
void BM_RepaintX11PutImage(benchmark::State& state) { RunX11(state, false); }

BENCHMARK(BM_RepaintHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintX11Shm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintX11PutImage)->Unit(benchmark::kMicrosecond);

}  // namespace
