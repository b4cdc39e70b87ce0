#include "ui/popups/CYPickerDialogs.h"

#include "ui/DeviceMetrics.h"
#include "ui/popups/CYAlertDialog.h"
#include "ui/popups/DialogControls.h"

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

CYPickerContainer::CYPickerContainer(CYWindow* picker) : m_picker(picker) {}

CYPickerContainer::~CYPickerContainer() {
  if (m_picker) {
    m_picker->Destroy();
    delete m_picker;
  }
}

int CYPickerContainer::OnCreate() {
  if (!CYDlgContainer::OnCreate()) return 0;
  if (m_picker) m_picker->Create(0, YDLG_PICKER_ID, this, kPickerFlags);
  return 1;
}

void CYPickerContainer::OnDestroy() {
  if (m_picker) m_picker->Destroy();
  CYDlgContainer::OnDestroy();
}

void CYPickerContainer::Measure(YSize* size) {
  if (!size) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  size->cx = LimitPopupWidth(size->cx);
  YSize picker{0, 0};
  if (m_picker) m_picker->Measure(&picker);
  size->cy = picker.cy + 2 * pad;
}

void CYPickerContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (!m_picker || !GetClientRect(&r)) return;
  const int pad = UnitsToPixels(kPadUnits, 0);
  const YRect area{r.left + pad, r.top + pad, r.right - pad, r.bottom - pad};
  m_picker->Move(&area);
}

CYTimePickerContainer::CYTimePickerContainer() : CYPickerContainer(NewDialogTimePicker()) {}
CYDatePickerContainer::CYDatePickerContainer() : CYPickerContainer(NewDialogDatePicker()) {}

void CYPickerDialog::OnButton(int n) {
  if (n < 1 || n > 3) {
    Close(YDR_CANCEL, 0);
    return;
  }
  m_result = YSystemTime{};
  GetDialogPickerValue(Pickers()->Picker(), &m_result);
  Close(YDR_CANCEL + n, reinterpret_cast<intptr_t>(&m_result));
}
