// The window's side of animations: one running animation, held with one reference.
#include "ui/animations/CYAnimate.h"
#include "ui/windows/CYWindow.h"

int CYWindow::StartAnimation(CYAnimate* animation) {
  if (!animation) return 0;
  if (CYAnimate* old = m_animation) {
    // Finish the old one first. OnAnimationEnd is told about the new one, so it keeps its
    // reference to the old, which is given back here instead.
    old->ClearRunning();
    old->OnFinish();
    OnAnimationEnd(animation);
    old->SetWindow(nullptr);
    m_animation = nullptr;
    old->Release();
  }
  animation->EnableRefCount();
  animation->AddRef();
  animation->SetWindow(this);
  m_animation = animation;
  if (!animation->Start()) {
    ForgetAnimation(animation);
    return 0;
  }
  return 1;
}

void CYWindow::StopAnimation() {
  if (m_animation) m_animation->Stop();
}

void CYWindow::OnAnimationEnd(CYAnimate* animation) { ForgetAnimation(animation); }

void CYWindow::ForgetAnimation(CYAnimate* animation) {
  if (!animation || animation != m_animation) return;
  m_animation = nullptr;
  animation->Release();
}
