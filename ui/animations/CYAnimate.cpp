#include "ui/animations/CYAnimate.h"

#include "base/threads/PostedCallback.h"
#include "base/threads/TimeFunctions.h"
#include "ui/windows/CYWindow.h"

YIMPLEMENT_CLASS(CYAnimate, CYObject)

int CYAnimate::Start() {
  m_startTick = TimeGetTickCount();
  m_lastTick = 0;
  m_running = true;
  m_begun = false;
  ++m_generation;
  AddRef();  // the step chain's
  if (!PostUiCallback(this, m_generation, 0, &CYAnimate::Step, 0)) {
    m_running = false;
    Release();
    return 0;
  }
  return 1;
}

void CYAnimate::Stop() {
  if (!m_running) return;
  m_running = false;
  m_startTick = 0;
  OnFinish();
  if (m_window) m_window->OnAnimationEnd(this);
}

void CYAnimate::EndChain() { Release(); }

void CYAnimate::Step(void* target, uintptr_t generation, uintptr_t) {
  auto* self = static_cast<CYAnimate*>(target);
  if (!self->m_running || generation != self->m_generation) {
    self->EndChain();
    return;
  }
  const uint64_t now = TimeGetTickCount();
  if (!self->m_begun) {
    self->m_begun = true;
    if (self->m_window) self->m_window->OnAnimationStart(self);
    self->OnBegin();
    self->m_startTick = self->m_lastTick = now;
  } else if (self->m_lastTick - self->m_startTick >= self->m_duration) {
    self->m_running = false;
    self->OnFinish();
    self->m_startTick = 0;
    if (self->m_window) self->m_window->OnAnimationEnd(self);
    self->EndChain();
    return;
  } else {
    self->m_lastTick = now;
    const uint64_t elapsed = now - self->m_startTick;
    const uint64_t perMille = elapsed * 1000 / self->m_duration;
    self->OnFrame(perMille > 1000 ? 1000 : static_cast<int>(perMille));
  }
  if (!PostUiCallback(self, generation, 0, &CYAnimate::Step, kStepMs)) {
    // Without a next step the animation could never end: finish it here.
    self->Stop();
    self->EndChain();
  }
}
