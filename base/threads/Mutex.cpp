#include "base/threads/Mutex.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <new>

#include "base/core/Memory.h"

namespace {

// The holder is tracked here rather than left to the system, so that an unlock by a thread that
// does not hold the mutex is refused before it reaches the system's mutex.
struct YMutex {
  pthread_mutex_t mutex;
  std::atomic<uintptr_t> owner;  // identity of the holding thread, 0 when free
  int depth;                     // holder's lock count; only the holder touches it
};

// A value unique to each live thread: the address of one of its thread-local variables.
uintptr_t ThisThread() {
  static thread_local char marker;
  return reinterpret_cast<uintptr_t>(&marker);
}

}  // namespace

YHANDLE MutexCreate() {
  auto* m = static_cast<YMutex*>(MemAlloc(sizeof(YMutex)));
  if (!m) return nullptr;
  if (pthread_mutex_init(&m->mutex, nullptr) != 0) {
    MemFree(m);
    return nullptr;
  }
  new (&m->owner) std::atomic<uintptr_t>(0);
  m->depth = 0;
  return m;
}

int MutexLock(YHANDLE mutex) {
  if (!mutex) return 0;
  auto* m = static_cast<YMutex*>(mutex);
  const uintptr_t self = ThisThread();
  // Only this thread ever stores its own identity, so seeing it means this thread holds it.
  if (m->owner.load(std::memory_order_relaxed) == self) {
    ++m->depth;
    return 1;
  }
  if (pthread_mutex_lock(&m->mutex) != 0) return 0;
  m->owner.store(self, std::memory_order_relaxed);
  m->depth = 1;
  return 1;
}

int MutexUnlock(YHANDLE mutex) {
  if (!mutex) return 0;
  auto* m = static_cast<YMutex*>(mutex);
  if (m->owner.load(std::memory_order_relaxed) != ThisThread()) return 0;
  if (--m->depth > 0) return 1;
  m->owner.store(0, std::memory_order_relaxed);
  return pthread_mutex_unlock(&m->mutex) == 0 ? 1 : 0;
}

int HandleClose(YHANDLE handle) {
  if (!handle) return 0;
  auto* m = static_cast<YMutex*>(handle);
  if (m->owner.load(std::memory_order_relaxed) != 0) return 0;
  if (pthread_mutex_destroy(&m->mutex) != 0) return 0;
  MemFree(m);
  return 1;
}
