// Base class of worker threads. Run is the thread body. A counted object is kept alive by a
// reference taken in Start and released on the UI thread after Run returns, so the object never
// dies under its own thread.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>

#include "base/core/CYObject.h"

class CYThread : public CYObject {
  YDECLARE_CLASS(CYThread)

 public:
  CYThread() = default;
  // Ends the thread as Kill does. A subclass whose Run is still running when it is destroyed
  // must call Kill in its own destructor, before its members go.
  ~CYThread() override;

  // The thread body; runs on the new thread. The base does nothing and returns 0.
  virtual int Run();

  // UI thread: ends any thread the object already holds (Kill), then starts a new one running
  // Run. `flags` has no meaning here and is ignored; a non-zero `stackSize` sets the stack size
  // (raised to the system's minimum). For a counted object (GetRefCount() >= 0) the thread holds
  // one reference, released on the UI thread once Run has returned. 1 on success, 0 on failure.
  int Start(unsigned flags, size_t stackSize);
  // UI thread: asks the running thread to stop (see IsStopRequested) and lets go of it. A thread
  // that holds a reference is detached and finishes on its own; otherwise Kill waits for it,
  // because the thread still uses this object. A thread is never cut off in the middle: it may
  // hold the heap lock or the network mutex.
  void Kill();

  // From Run only: true once Kill was asked for the thread that calls it, so a long Run can
  // finish early. A thread let go of by Kill keeps seeing its request even after a new Start.
  bool IsStopRequested() const;
  bool HasThread() const { return m_hasThread; }

 private:
  pthread_t m_thread{};
  bool m_hasThread = false;
  bool m_threadHoldsRef = false;
  // Moves on at every Kill; each thread remembers the value it was started under.
  std::atomic<unsigned> m_generation{0};
};

// The posted callback that drops a finished thread's reference on the UI thread.
void ReleaseOnUiThread(void* target, uintptr_t, uintptr_t);
