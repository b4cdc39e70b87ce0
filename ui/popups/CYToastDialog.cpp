/*
 * Shows one short-lived message at a time and manages its lifetime by reference counts. ShowToast
 * retires the old toast, builds and shows the new one, then stores it in g_current with one
 * reference and hands a second to the delayed ToastTimeout callback. Whichever way the toast
 * closes, PostResult empties g_current, while the timer's reference keeps the object valid until
 * the callback has run.
 */
#include "ui/popups/CYToastDialog.h"

#include "base/threads/PostedCallback.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/popups/CYAlertDialog.h"

YIMPLEMENT_CREATABLE(CYToastContainer, CYDlgContainer)
YIMPLEMENT_CREATABLE(CYToastDialog, CYDialog)

namespace {

constexpr int kPadUnits = 3;
constexpr int kEdgeUnits = 40;  // 10 mm
constexpr uint32_t kLabelStyle = 0x105;

// Holds one reference while set.
CYToastDialog* g_current = nullptr;

void ToastTimeout(void* target, uintptr_t, uintptr_t) {
  auto* toast = static_cast<CYToastDialog*>(target);
  // A toast closed already (replaced or tapped away) only lets go of the timer's reference.
  toast->Close(0, 0);
  toast->Release();
}

}  // namespace

int CYToastContainer::OnCreate() {
  if (!m_label.GetTextDrawable())
    m_label.SetTextDrawable(GetDrawable(u"res/DrawableDlg.xml", "DefDlgAlertText"));
  // The label is created only after the base succeeds, since this container is its parent;
  // OnDestroy undoes the two in reverse order.
  if (!CYDlgContainer::OnCreate()) return 0;
  m_label.Create(kLabelStyle, YDLG_MESSAGE_ID, this, YWF_STATIC_CONTROL);
  return 1;
}

void CYToastContainer::OnDestroy() {
  m_label.Destroy();
  CYDlgContainer::OnDestroy();
}

void CYToastContainer::Measure(YSize* size) {
  if (!size) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  size->cx = LimitPopupWidth(size->cx);
  // The padding is taken off both sides before the label measures and added back to its height
  // after. With a pad of 6, a width of 300 gives the label 288, and a label height of 40 gives 52.
  YSize label{size->cx - 2 * pad, size->cy - 2 * pad};
  m_label.Measure(&label);
  size->cy = label.cy + 2 * pad;
}

void CYToastContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (!GetClientRect(&r)) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  const YRect area{r.left + pad, r.top + pad, r.right - pad, r.bottom - pad};
  m_label.Move(&area);
}

void CYToastDialog::Position(const YSize* frameSize, YPoint* position) {
  YRect client;
  if (!frameSize || !position || !GetClientRect(&client)) return;
  const int edge = UnitsToPixels(kEdgeUnits, 1);
  position->x = (client.left + client.right - frameSize->cx) / 2;
  switch (m_content.GetPositionKind()) {
    case YTOAST_CENTRE: position->y = (client.top + client.bottom - frameSize->cy) / 2; break;
    case YTOAST_TOP: position->y = client.top + edge; break;
    // With a client bottom of 1920, a frame height of 100 and an edge of 80, y becomes 1740.
    default: position->y = client.bottom - frameSize->cy - edge; break;
  }
}

int CYToastDialog::PostResult(intptr_t result, intptr_t data) {
  const int posted = CYDialog::PostResult(result, data);
  if (g_current == this) {
    g_current = nullptr;
    Release();  // the result delivery or the timer still holds one
  }
  return posted;
}

CYToastDialog* GetCurrentToast() { return g_current; }

int ShowToast(const YWCHAR* text, uint32_t durationMs, int position) {
  if (CYToastDialog* old = g_current) {
    // Taken out first, so that its PostResult does not give the same reference back again.
    g_current = nullptr;
    old->Close(0, 0);
    old->Release();
  }
  auto* toast = new CYToastDialog;
  toast->EnableRefCount();
  if (!toast->Setup(nullptr, nullptr, nullptr, nullptr)) {
    delete toast;
    return 0;
  }
  toast->Content().Label().SetText(text, -1);
  toast->SetPosition(position);
  toast->AddViewFlags(YVF_CANCEL_OUTSIDE);
  toast->AddRef();  // becomes the current-toast reference
  if (!toast->Show()) {
    toast->Destroy();
    // g_current was not set yet, so PostResult cannot have given this reference back.
    toast->Release();
    return 0;
  }
  g_current = toast;
  toast->AddRef();  // the timer's
  // Without a timer the toast still counts as shown and stays until something else closes it.
  if (!PostUiCallback(toast, 0, 0, ToastTimeout, durationMs)) toast->Release();
  return 1;
}
