#include "base/threads/CYThread.h"

#include <limits.h>
#include <unistd.h>

#include "base/core/Memory.h"
#include "base/threads/PostedCallback.h"

YIMPLEMENT_CLASS(CYThread, CYObject)

namespace {

// What the new thread needs to know, fixed before it starts so that it never reads the object's
// reference count, which belongs to the UI thread.
struct StartBlock {
  CYThread* object;
  bool counted;
  unsigned generation;
};

// The generation the calling thread was started under.
thread_local unsigned t_generation = 0;

size_t UsableStackSize(size_t requested) {
  const size_t minimum = static_cast<size_t>(PTHREAD_STACK_MIN);
  size_t size = requested < minimum ? minimum : requested;
  long page = sysconf(_SC_PAGESIZE);
  if (page > 0) {
    size_t p = static_cast<size_t>(page);
    size = (size + p - 1) / p * p;
  }
  return size;
}

void* ThreadStartRoutine(void* param) {
  auto* block = static_cast<StartBlock*>(param);
  CYThread* object = block ? block->object : nullptr;
  bool counted = block && block->counted;
  t_generation = block ? block->generation : 0;
  MemFree(block);
  if (!object) return nullptr;
  object->Run();
  // After this post the object may be gone at any moment: touch nothing of it.
  if (counted) PostUiCallback(object, 0, 0, ReleaseOnUiThread, 0);
  return nullptr;
}

}  // namespace

void ReleaseOnUiThread(void* target, uintptr_t, uintptr_t) {
  if (target) static_cast<CYThread*>(target)->Release();
}

CYThread::~CYThread() { Kill(); }

int CYThread::Run() { return 0; }

bool CYThread::IsStopRequested() const {
  return m_generation.load(std::memory_order_acquire) != t_generation;
}

int CYThread::Start(unsigned, size_t stackSize) {
  Kill();
  auto* block = static_cast<StartBlock*>(MemAlloc(sizeof(StartBlock)));
  if (!block) return 0;
  const bool counted = GetRefCount() >= 0;
  *block = {this, counted, m_generation.load(std::memory_order_acquire)};

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (stackSize) pthread_attr_setstacksize(&attr, UsableStackSize(stackSize));
  int rc = pthread_create(&m_thread, &attr, ThreadStartRoutine, block);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    MemFree(block);
    return 0;
  }
  m_hasThread = true;
  m_threadHoldsRef = counted;
  // Taken here, on the UI thread, where every other change of the count happens; the release
  // the thread posts can only run after this function has returned to the loop.
  if (counted) AddRef();
  return 1;
}

void CYThread::Kill() {
  if (!m_hasThread) return;
  m_generation.fetch_add(1, std::memory_order_acq_rel);
  if (m_threadHoldsRef || pthread_equal(m_thread, pthread_self())) {
    pthread_detach(m_thread);
  } else {
    pthread_join(m_thread, nullptr);
  }
  m_hasThread = false;
  m_threadHoldsRef = false;
}
