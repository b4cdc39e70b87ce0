#include "ui/popups/CYAlertDialog.h"

#include "ui/DeviceMetrics.h"
#include "ui/drawables/DrawableRegistry.h"

YIMPLEMENT_CREATABLE(CYAlertContainer, CYDlgContainer)
YIMPLEMENT_CREATABLE(CYAlertDialog, CYDialog)

namespace {

constexpr int kPadUnits = 8;         // 2 mm
constexpr int kMinHeightUnits = 24;  // 6 mm
constexpr uint32_t kLabelStyle = 0x105;

}  // namespace

int LimitPopupWidth(int width) {
  const int w = GetDeviceMetric(1), h = GetDeviceMetric(2);
  const int limit = (w < h ? w : h) * 4 / 5;
  return width > limit ? limit : width;
}

int CYAlertContainer::OnCreate() {
  if (!m_label.GetTextDrawable())
    m_label.SetTextDrawable(GetDrawable(u"res/DrawableDlg.xml", "DefDlgAlertText"));
  if (!CYDlgContainer::OnCreate()) return 0;
  m_label.Create(kLabelStyle, YDLG_MESSAGE_ID, this, YWF_STATIC_CONTROL);
  return 1;
}

void CYAlertContainer::OnDestroy() {
  m_label.Destroy();
  CYDlgContainer::OnDestroy();
}

void CYAlertContainer::Measure(YSize* size) {
  if (!size) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  size->cx = LimitPopupWidth(size->cx);
  YSize label{size->cx - 2 * pad, size->cy - 2 * pad};
  m_label.Measure(&label);
  const int least = UnitsToPixels(kMinHeightUnits, 0);
  size->cy = (label.cy > least ? label.cy : least) + 2 * pad;
}

void CYAlertContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (!GetClientRect(&r)) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  const YRect area{r.left + pad, r.top + pad, r.right - pad, r.bottom - pad};
  m_label.Move(&area);
}

int ShowAlertBox(const YWCHAR* message, const YWCHAR* title, const YWCHAR* text1,
                 const YWCHAR* text2, const YWCHAR* text3, uint32_t dialogId, CYWindow* listener) {
  auto* dialog = new CYAlertDialog;
  dialog->EnableRefCount();
  if (!dialog->Setup(title, text1, text2, text3)) {
    delete dialog;
    return 0;
  }
  dialog->SetId(dialogId);
  dialog->SetListener(listener);
  dialog->Content().Label().SetText(message, -1);
  // Held across Show, so that a failed show can take the dialog down and free it.
  dialog->AddRef();
  if (!dialog->Show()) {
    dialog->Destroy();
    dialog->Release();
    return 0;
  }
  dialog->Release();
  return 1;
}
