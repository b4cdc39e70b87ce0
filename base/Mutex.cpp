#include "base/Mutex.h"

#include <pthread.h>

#include "base/Memory.h"

namespace {

struct YMutex {
  pthread_mutex_t mutex;
};

}  // namespace

YHANDLE MutexCreate() {
  auto* m = static_cast<YMutex*>(MemAlloc(sizeof(YMutex)));
  if (!m) return nullptr;
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  int rc = pthread_mutex_init(&m->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
  if (rc != 0) {
    MemFree(m);
    return nullptr;
  }
  return m;
}

int MutexLock(YHANDLE mutex) {
  if (!mutex) return 0;
  return pthread_mutex_lock(&static_cast<YMutex*>(mutex)->mutex) == 0 ? 1 : 0;
}

int MutexUnlock(YHANDLE mutex) {
  if (!mutex) return 0;
  // A recursive mutex knows its owner, so a stray unlock fails instead of releasing it.
  return pthread_mutex_unlock(&static_cast<YMutex*>(mutex)->mutex) == 0 ? 1 : 0;
}

int HandleClose(YHANDLE handle) {
  if (!handle) return 0;
  auto* m = static_cast<YMutex*>(handle);
  if (pthread_mutex_destroy(&m->mutex) != 0) return 0;
  MemFree(m);
  return 1;
}
