// Stand-ins for the UI thread's loop and main window, for the suites of posted callbacks, timers
// and threads: the queue is installed as the UI queue, the library is started, and a fake main
// window hands message 1025 to RunPostedCallback as the real one does.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <functional>

#include "base/core/Library.h"
#include "base/threads/PostedCallback.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestPump.h"
#include "platform/window/UiQueue.h"

namespace ui_loop {

inline plat::WindowHandle MainWindow() { return reinterpret_cast<plat::WindowHandle>(0x1000); }

inline intptr_t MainWindowProc(const plat::Message& msg, void*) {
  if (msg.window == MainWindow() && msg.id == YWM_POSTED_CALLBACK && msg.lparam) {
    RunPostedCallback(msg.wparam, reinterpret_cast<YPostedCallback*>(msg.lparam));
  }
  return 0;
}

// Owns a queue on `Clock` and makes it the UI thread's for its lifetime.
template <class Clock>
class Harness {
 public:
  Harness() : queue(&clock) {
    plat::SetUiQueue(&queue);
    LibraryInit(nullptr);
    queue.SetWindowDispatch(MainWindowProc, nullptr);
    SetUiCallbackWindow(MainWindow());
  }
  ~Harness() {
    Shutdown();
    plat::SetUiQueue(nullptr);
  }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Library shutdown, once.
  void Shutdown() {
    if (m_down) return;
    m_down = true;
    LibraryShutdown();
    SetUiCallbackWindow(nullptr);
  }

  Clock clock;
  plat::MessageQueue queue;

 private:
  bool m_down = false;
};

// Virtual time: the test steps the loop with the pump.
class VirtualLoop : public Harness<plat::VirtualClock> {
 public:
  plat::TestPump pump{queue, clock};
};

// Real time: the loop blocks in Get as the program's does.
class RealLoop : public Harness<plat::SystemClock> {
 public:
  RealLoop() : uiThread(pthread_self()) {}

  // Gets and dispatches messages until `done` holds; false when it did not within `limit`.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // A guard timer wakes the wait now and then, so a lost wake-up fails instead of hanging.
    uint32_t guard = queue.StartTimer(50, nullptr);
    plat::Message msg;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline || !queue.Get(&msg)) break;
      queue.Dispatch(msg);
    }
    queue.StopTimer(guard);
    return done();
  }

  bool OnUiThread() const { return pthread_equal(pthread_self(), uiThread) != 0; }

  pthread_t uiThread;
};

}  // namespace ui_loop
