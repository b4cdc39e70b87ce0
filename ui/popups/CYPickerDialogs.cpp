#include "ui/popups/CYPickerDialogs.h"

#include "ui/DeviceMetrics.h"
#include "ui/popups/CYAlertDialog.h"

YIMPLEMENT_CLASS(CYPickerContainer, CYDlgContainer)
YIMPLEMENT_CREATABLE(CYTimePickerContainer, CYPickerContainer)
YIMPLEMENT_CREATABLE(CYDatePickerContainer, CYPickerContainer)
YIMPLEMENT_CLASS(CYPickerDialog, CYDialog)
YIMPLEMENT_CREATABLE(CYTimePickerDialog, CYPickerDialog)
YIMPLEMENT_CREATABLE(CYDatePickerDialog, CYPickerDialog)

namespace {

constexpr int kPadUnits = 4;  // 1 mm
constexpr uint32_t kPickerFlags = 0x70000000;

}  // namespace

int CYPickerContainer::OnCreate() {
  if (!CYDlgContainer::OnCreate()) return 0;
  PickerWindow().Create(0, YDLG_PICKER_ID, this, kPickerFlags);
  return 1;
}

void CYPickerContainer::OnDestroy() {
  PickerWindow().Destroy();
  CYDlgContainer::OnDestroy();
}

void CYPickerContainer::Measure(YSize* size) {
  if (!size) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  size->cx = LimitPopupWidth(size->cx);
  YSize picker{0, 0};
  PickerWindow().Measure(&picker);
  size->cy = picker.cy + 2 * pad;
}

void CYPickerContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (!GetClientRect(&r)) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  const YRect area{r.left + pad, r.top + pad, r.right - pad, r.bottom - pad};
  PickerWindow().Move(&area);
}

void CYPickerDialog::OnButton(int n) {
  if (n < 1 || n > 3) {
    Close(YDR_CANCEL, 0);
    return;
  }
  m_result = YSystemTime{};
  ReadPicker(&m_result);
  Close(YDR_CANCEL + n, reinterpret_cast<intptr_t>(&m_result));
}
