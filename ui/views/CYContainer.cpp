#include "ui/views/CYContainer.h"

#include "ui/DeviceMetrics.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/views/CYView.h"

YIMPLEMENT_CREATABLE(CYContainer, CYWindow)

namespace {
const YWCHAR kViewDrawables[] = u"res/DrawableView.xml";
}

CYContainer::CYContainer() : m_view(nullptr), m_portrait(nullptr), m_landscape(nullptr) {}

CYContainer::~CYContainer() {
  ReleaseDrawableSlot(&m_portrait);
  ReleaseDrawableSlot(&m_landscape);
}

int CYContainer::AttachToView(CYView* view, uint32_t flags) {
  m_view = view;
  if (!view) return 0;
  return Create(0, view->GetViewId(), view, flags | YWF_VIEW_CONTAINER);
}

void CYContainer::Destroy() {
  if (GetHwnd()) CYWindow::Destroy();
}

void CYContainer::OnDestroy() {
  m_view = nullptr;
  CYWindow::OnDestroy();
}

void CYContainer::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  const YRuntimeClass* face = YRUNTIME_CLASS(CYFaceDrawable);
  LoadDrawableSlot(&m_portrait, kViewDrawables, "DefContainerBkgnd", face);
  LoadDrawableSlot(&m_portrait, kViewDrawables, "DefContainerBkgndVert", face);
  LoadDrawableSlot(&m_landscape, kViewDrawables, "DefContainerBkgnd", face);
  LoadDrawableSlot(&m_landscape, kViewDrawables, "DefContainerBkgndHorz", face);
}

void CYContainer::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  const int orientation = GetDeviceMetric(5);
  CYDrawable* d = nullptr;
  if (orientation == 0 || orientation == 1) d = m_portrait;
  if (orientation == 2 || orientation == 3) d = m_landscape;
  if (!d) return;
  d->SetState(0);
  d->Draw(canvas, &client, nullptr);
}

int CYContainer::SetPortraitBackground(CYDrawable* drawable) {
  return SetDrawableSlot(&m_portrait, drawable, YRUNTIME_CLASS(CYFaceDrawable));
}

int CYContainer::SetLandscapeBackground(CYDrawable* drawable) {
  return SetDrawableSlot(&m_landscape, drawable, YRUNTIME_CLASS(CYFaceDrawable));
}
