#include "ui/dialogs/CYDlgContainer.h"

#include "ui/dialogs/CYDialog.h"

YIMPLEMENT_CREATABLE(CYDlgContainer, CYContainer)

CYDlgContainer::CYDlgContainer() : m_maxWidth(0), m_maxHeight(0) {}

int CYDlgContainer::OnCreate() {
  if (!CYContainer::OnCreate()) return 0;
  SetPortraitBackground(nullptr);
  SetLandscapeBackground(nullptr);
  return 1;
}

void CYDlgContainer::Measure(YSize* size) {
  if (!size || m_maxWidth <= 0 || m_maxHeight <= 0) return;
  if (size->cx > m_maxWidth) size->cx = m_maxWidth;
  if (size->cy > m_maxHeight) size->cy = m_maxHeight;
}

void CYDlgContainer::OnPaint(CYCanvas* canvas) { (void)canvas; }

void CYDlgContainer::SetMaxSize(int width, int height) {
  m_maxWidth = width;
  m_maxHeight = height;
}

CYDialog* CYDlgContainer::GetDialog() const {
  CYView* view = GetView();
  return view && view->IsKindOf(YRUNTIME_CLASS(CYDialog)) ? static_cast<CYDialog*>(view) : nullptr;
}
