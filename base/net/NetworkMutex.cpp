#include "base/net/NetworkMutex.h"

#include <mutex>

#include "base/threads/Mutex.h"

namespace {

// Guards the handle itself: a resolver takes the handle and locks it in one step under the
// guard, so clean-up can never free a mutex that a resolver has picked up but not yet locked.
std::mutex g_handleGuard;
YHANDLE g_networkMutex = nullptr;
// The handle the calling resolver locked, for its unlock.
thread_local YHANDLE t_held = nullptr;

}  // namespace

void SocketStartup() {
  std::lock_guard<std::mutex> guard(g_handleGuard);
  if (!g_networkMutex) g_networkMutex = MutexCreate();
}

void SocketCleanup() {
  YHANDLE mutex;
  {
    std::lock_guard<std::mutex> guard(g_handleGuard);
    mutex = g_networkMutex;
    g_networkMutex = nullptr;
  }
  if (!mutex) return;
  // Whoever picked the handle up holds it by now; wait for that look-up to end.
  MutexLock(mutex);
  MutexUnlock(mutex);
  HandleClose(mutex);
}

int NetworkMutexLock() {
  std::lock_guard<std::mutex> guard(g_handleGuard);
  if (!g_networkMutex || !MutexLock(g_networkMutex)) return 0;
  t_held = g_networkMutex;
  return 1;
}

void NetworkMutexUnlock() {
  YHANDLE mutex = t_held;
  t_held = nullptr;
  if (mutex) MutexUnlock(mutex);
}
