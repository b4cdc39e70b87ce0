#include "ui/views/CYAniViewMenuCtrl.h"

#include "ui/views/CYView.h"

YIMPLEMENT_CLASS(CYAniViewMenuCtrl, CYAnimate)

CYAniViewMenuCtrl::CYAniViewMenuCtrl(CYView* view, int from, int to)
    : CYAnimate(view), m_view(view), m_from(from), m_to(to) {}

void CYAniViewMenuCtrl::OnBegin() { m_view->SetMenuOffset(m_from); }

void CYAniViewMenuCtrl::OnFrame(int perMille) {
  m_view->SetMenuOffset(Interpolate(m_from, m_to, perMille));
}

void CYAniViewMenuCtrl::OnFinish() {
  m_view->SetMenuOffset(m_to);
  m_view->OnMenuShown(m_to != 0 ? 1 : 0);
}
