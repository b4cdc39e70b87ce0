#include "ui/animations/CYAniScroll.h"

#include "ui/windows/CYWindow.h"

YIMPLEMENT_CLASS(CYAniScroll, CYAnimate)

void CYAniScroll::SetScroll(int startX, int endX, int startY, int endY) {
  m_startX = startX;
  m_endX = endX;
  m_startY = startY;
  m_endY = endY;
}

void CYAniScroll::OnBegin() {
  if (CYWindow* w = GetWindow()) w->SetScrollPos(m_startX, m_startY);
}

void CYAniScroll::OnFrame(int perMille) {
  CYWindow* w = GetWindow();
  if (!w) return;
  int x = 0, y = 0;
  w->GetScrollPos(&x, &y);
  if (m_startX != m_endX) x = Interpolate(m_startX, m_endX, perMille);
  if (m_startY != m_endY) y = Interpolate(m_startY, m_endY, perMille);
  w->SetScrollPos(x, y);
}

void CYAniScroll::OnFinish() {
  CYWindow* w = GetWindow();
  if (!w) return;
  w->SetScrollPos(m_endX, m_endY);
  w->OnScroll(YSCROLL_END, m_endX, m_endY);
}
