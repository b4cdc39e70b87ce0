#include "ui/dialogs/CYProgressDialog.h"

#include "base/text/CYStringW.h"
#include "base/text/StringResource.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/DrawableRegistry.h"

YIMPLEMENT_CLASS(CYBarDlgContainer, CYDlgContainer)
YIMPLEMENT_CREATABLE(CYWaitingContainer, CYBarDlgContainer)
YIMPLEMENT_CREATABLE(CYProgressContainer, CYBarDlgContainer)
YIMPLEMENT_CREATABLE(CYWaitingDialog, CYDialog)
YIMPLEMENT_CREATABLE(CYProgressDialog, CYDialog)

namespace {

constexpr int kMarginUnits = 6;      // 1.5 mm
constexpr int kBarHeightUnits = 12;  // 3 mm
constexpr uint32_t kLabelStyle = 1;

}  // namespace

CYBarDlgContainer::CYBarDlgContainer(uint32_t barStyle) : m_barStyle(barStyle) {}

int CYBarDlgContainer::Margin() { return UnitsToPixels(kMarginUnits, 0); }

int CYBarDlgContainer::LimitWidth(int width) {
  const int w = GetDeviceMetric(1), h = GetDeviceMetric(2);
  const int limit = (w < h ? w : h) * 4 / 5;
  return limit > 0 && width > limit ? limit : width;
}

int CYBarDlgContainer::OnCreate() {
  if (!m_label.GetTextDrawable())
    m_label.SetTextDrawable(GetDrawable(u"res/DrawableDlg.xml", "DefDlgAlertText"));
  if (!CYDlgContainer::OnCreate()) return 0;
  if (!m_label.Create(kLabelStyle, YDLG_LABEL_ID, this, YWF_STATIC_CONTROL)) return 0;
  if (!m_bar.Create(m_barStyle, YDLG_BAR_ID, this, YWF_STATIC_CONTROL)) return 0;
  return 1;
}

void CYBarDlgContainer::OnDestroy() {
  m_label.Destroy();
  m_bar.Destroy();
  CYDlgContainer::OnDestroy();
}

void CYWaitingContainer::Measure(YSize* size) {
  if (!size) return;
  const int m = Margin();
  size->cx = LimitWidth(size->cx);
  YSize bar{0, 0};
  Bar().Measure(&bar);
  YSize label{size->cx - bar.cx - 3 * m, 0};
  Label().Measure(&label);
  size->cy = (label.cy > bar.cy ? label.cy : bar.cy) + 2 * m;
}

void CYWaitingContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (!GetClientRect(&r)) return;
  const int m = Margin();
  r = YRect{r.left + m, r.top + m, r.right - m, r.bottom - m};
  YSize bar{0, 0};
  Bar().Measure(&bar);
  const YRect barRect{r.left, r.top, r.left + bar.cx, r.bottom};
  const YRect labelRect{barRect.right + m, r.top, r.right, r.bottom};
  Bar().Move(&barRect);
  Label().Move(&labelRect);
}

void CYProgressContainer::Measure(YSize* size) {
  if (!size) return;
  const int m = Margin();
  const int hb = UnitsToPixels(kBarHeightUnits, 0);
  size->cx = LimitWidth(size->cx);
  YSize label{size->cx - 2 * m, 0};
  Label().Measure(&label);
  size->cy = hb + label.cy + 3 * m;
}

void CYProgressContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (!GetClientRect(&r)) return;
  const int m = Margin();
  const int hb = UnitsToPixels(kBarHeightUnits, 0);
  r = YRect{r.left + m, r.top + m, r.right - m, r.bottom - m};
  const YRect barRect{r.left, r.bottom - hb, r.right, r.bottom};
  const YRect labelRect{r.left, r.top, r.right, barRect.top - m};
  Bar().Move(&barRect);
  Label().Move(&labelRect);
}

CYProgressDialog* ShowProgressDialog(const YWCHAR* text, const YWCHAR* title, const YWCHAR* text1,
                                     const YWCHAR* text2, int minimum, int maximum,
                                     uint32_t dialogId, CYWindow* listener) {
  auto* dialog = new CYProgressDialog;
  dialog->EnableRefCount();
  if (!dialog->Setup(title, text1, text2, nullptr)) {
    delete dialog;
    return nullptr;
  }
  dialog->SetId(dialogId);
  dialog->SetListener(listener);
  dialog->Content().Label().SetText(text, -1);
  dialog->SetRange(minimum, maximum);
  dialog->SetPos(minimum);
  // One reference for the caller's pointer while showing; a failed show leaves nothing behind.
  dialog->AddRef();
  if (!dialog->Show()) {
    dialog->Destroy();
    dialog->Release();
    return nullptr;
  }
  dialog->Release();
  return dialog;
}

CYProgressDialog* ShowProgressDialogById(unsigned text, unsigned title, unsigned text1,
                                         unsigned text2, int minimum, int maximum,
                                         uint32_t dialogId, CYWindow* listener) {
  CYStringW strings[4];
  const unsigned ids[4] = {text, title, text1, text2};
  const YWCHAR* chars[4] = {nullptr, nullptr, nullptr, nullptr};
  for (int i = 0; i < 4; ++i) {
    if (ids[i] && LoadStringResource(ids[i], strings[i]) > 0 && strings[i].GetLength() > 0)
      chars[i] = strings[i].GetString();
  }
  return ShowProgressDialog(chars[0], chars[1], chars[2], chars[3], minimum, maximum, dialogId,
                            listener);
}
