#include "ui/popups/CYAniDialog.h"

#include "ui/dialogs/CYDialog.h"
#include "ui/popups/DialogEasing.h"

YIMPLEMENT_CLASS(CYAniDialog, CYAnimate)

CYAniDialog::CYAniDialog(CYDialog* dialog) : CYAnimate(dialog) {}

CYDialog* CYAniDialog::Target() const {
  CYWindow* window = GetWindow();
  if (!window || !window->IsKindOf(YRUNTIME_CLASS(CYDialog))) return nullptr;
  auto* dialog = static_cast<CYDialog*>(window);
  return dialog->m_record ? dialog : nullptr;
}

void CYAniDialog::MoveFrame(const YRect& frame) const {
  CYDialog* dialog = Target();
  if (!dialog) return;
  dialog->m_record->frame = frame;
  dialog->LayoutFrame();  // repaints too
}

void CYAniDialog::OnBegin() { MoveFrame(m_start); }

void CYAniDialog::OnFrame(int perMille) {
  const int p = EaseDialogProgress(m_easing, perMille);
  MoveFrame(YRect{Interpolate(m_start.left, m_end.left, p), Interpolate(m_start.top, m_end.top, p),
                  Interpolate(m_start.right, m_end.right, p),
                  Interpolate(m_start.bottom, m_end.bottom, p)});
}

void CYAniDialog::OnFinish() {
  MoveFrame(m_end);
  CYDialog* dialog = Target();
  if (dialog && m_closeAtEnd) dialog->Finish();
}
