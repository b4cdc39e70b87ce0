#include "ui/popups/CYInputDialog.h"

#include "base/threads/PostedCallback.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/popups/CYAlertDialog.h"

YIMPLEMENT_CREATABLE(CYInputContainer, CYDlgContainer)
YIMPLEMENT_CREATABLE(CYInputDialog, CYDialog)

namespace {

constexpr int kPadUnits = 6;  // 1.5 mm
constexpr uint32_t kLabelStyle = 1;
constexpr uint32_t kEditStyle = 32;
constexpr uint32_t kFocusDelayMs = 100;

}  // namespace

int CYInputContainer::SetInitialText(const YWCHAR* text, int length) {
  // Assign gives the new length, 0 for an empty text as well as for a refusal.
  if (!text || length == 0 || !text[0]) {
    m_initial.Clear();
  } else if (!m_initial.Assign(text, length)) {
    return 0;
  }
  if (m_edit.HasWindow()) m_edit.SetText(m_initial.GetString(), m_initial.GetLength());
  return 1;
}

int CYInputContainer::OnCreate() {
  if (!m_label.GetTextDrawable())
    m_label.SetTextDrawable(GetDrawable(u"res/DrawableDlg.xml", "DefDlgAlertText"));
  if (!CYDlgContainer::OnCreate()) return 0;
  m_label.Create(kLabelStyle, YDLG_MESSAGE_ID, this, YWF_STATIC_CONTROL);
  m_edit.Create(kEditStyle, YDLG_EDIT_ID, this, YWF_FOCUSABLE_CONTROL);
  m_edit.SetText(m_initial.GetString(), m_initial.GetLength());
  // The handle, not the window: the dialog may be gone when the focus is due.
  if (YHWND hwnd = m_edit.GetHwnd())
    PostUiCallback(nullptr, reinterpret_cast<uintptr_t>(hwnd), 0, FocusEdit, kFocusDelayMs);
  return 1;
}

void CYInputContainer::FocusEdit(void*, uintptr_t hwnd, uintptr_t) {
  if (CYWindow* edit = CYWindow::FromHwnd(reinterpret_cast<YHWND>(hwnd))) edit->SetFocus();
}

void CYInputContainer::OnDestroy() {
  m_label.Destroy();
  m_edit.Destroy();
  CYDlgContainer::OnDestroy();
}

void CYInputContainer::Measure(YSize* size) {
  if (!size) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  size->cx = LimitPopupWidth(size->cx);
  YSize label{size->cx - 2 * pad, size->cy - 2 * pad};
  m_label.Measure(&label);
  YSize edit{size->cx - 2 * pad, 0};
  m_edit.Measure(&edit);
  size->cy = label.cy + edit.cy + 3 * pad;
}

void CYInputContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (!GetClientRect(&r)) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  const YRect area{r.left + pad, r.top + pad, r.right - pad, r.bottom - pad};
  YSize edit{area.right - area.left, 0};
  m_edit.Measure(&edit);
  const YRect editRect{area.left, area.bottom - edit.cy, area.right, area.bottom};
  m_edit.Move(&editRect);
  const YRect labelRect{area.left, area.top, area.right, editRect.top - pad};
  m_label.Move(&labelRect);
}

CYInputDialog::CYInputDialog() { AddViewFlags(YVF_INPUT_DIALOG); }

void CYInputDialog::OnButton(int n) {
  m_content.Edit().GetText(m_result);
  Close(n >= 1 && n <= 3 ? YDR_CANCEL + n : YDR_CANCEL,
        reinterpret_cast<intptr_t>(m_result.GetString()));
}

void CYInputDialog::Position(const YSize* frameSize, YPoint* position) {
  YRect client;
  if (!frameSize || !position || !GetClientRect(&client)) return;
  position->x = (client.left + client.right - frameSize->cx) / 2;
  position->y = client.top + (client.bottom - client.top - frameSize->cy) / 3;
}
