#include "ui/popups/CYStartupView.h"

#include "base/threads/PostedCallback.h"
#include "ui/DeviceMetrics.h"
#include "ui/app/CYApplication.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/images/CYImage.h"
#include "ui/views/ViewBarTable.h"
#include "ui/views/ViewStack.h"

YIMPLEMENT_CLASS(CYStartupView, CYView)

namespace {

constexpr uint32_t kHandOverDelayMs = 500;
constexpr int kImageDensityVariant = 0x800;

CYStartupView* FirstStartupView() {
  CYView* first = GetViewAt(0);
  return first && first->IsKindOf(YRUNTIME_CLASS(CYStartupView))
             ? static_cast<CYStartupView*>(first)
             : nullptr;
}

}  // namespace

CYStartupView::CYStartupView(CYImage* image) : m_image(image) { EnableRefCount(); }

CYStartupView::~CYStartupView() { delete m_image; }

int CYStartupView::Setup(uint32_t, uint32_t viewId) {
  uint32_t flags = YVF_NO_TITLE;
  const YViewBarRow* row = LookupViewBar(viewId);
  if (row && (row->barStyle & 0x1)) flags |= YVF_FULL_SCREEN;
  return CYView::Setup(flags, viewId);
}

int CYStartupView::OnCreate() {
  CYView::OnCreate();
  return 1;
}

void CYStartupView::OnPaint(CYCanvas* canvas) {
  YRect r;
  if (m_image && GetClientRect(&r)) {
    canvas->StretchImage(r.left, r.top, r.right - r.left, r.bottom - r.top, m_image, 0, 0,
                         m_image->GetWidth(), m_image->GetHeight());
  }
  if (!m_posted) {
    m_posted = 1;
    // The callback finds the start-up view again through the view array: the view may be gone by
    // then, and the hand-over deletes it.
    PostUiCallback(nullptr, 0, 0, HandOver, kHandOverDelayMs);
  }
}

void CYStartupView::HandOver(void*, uintptr_t, uintptr_t) {
  CYApplication* app = ::GetApp();
  if (!app || !FirstStartupView()) return;
  app->CreateViews();
  SwapStartupView();
}

CYStartupView* CreateStartupView(uint32_t viewId) {
  auto* image = new CYImage;
  const bool landscape = (GetDeviceMetric(5) & 2) != 0;
  if (!image->Load(landscape ? u"StartupL.png" : u"Startup.png", YIMGTYPE_PNG,
                   kImageDensityVariant)) {
    delete image;
    return nullptr;
  }
  auto* view = new CYStartupView(image);
  view->LoadDefaults(YVF_NO_TITLE);
  view->CYView::Setup(YVF_NO_TITLE, viewId);
  if (!PushView(view)) {
    delete view;
    return nullptr;
  }
  return view;  // the view array holds the one reference
}

bool SwapStartupView() {
  CYStartupView* startup = FirstStartupView();
  CYView* next = GetViewAt(1);
  if (!startup || !next || GetShownCount() != 1 || GetShownAt(0) != startup || !startup->GetHwnd())
    return false;
  if (next->GetHwnd()) return false;
  if (!ReplaceFirstView(startup, next)) return false;
  startup->HandOverWindow(next);
  startup->Release();  // the view array's reference: deletes the start-up view
  YRect r;
  if (GetViewRect(next, &r)) next->Move(&r);
  next->OnCreate();
  next->OnActivate(0);
  next->OnSize();
  next->Invalidate(nullptr);
  return true;
}
