// Stand-ins for the edit and the pickers until the standard controls exist: the edit keeps its
// text without a native window, a picker keeps the local time of its construction. Replaced by
// calls on CYEdit, CYTimePicker and CYDatePicker when those are joined.
#include "ui/popups/DialogControls.h"

#include "base/text/CYStringW.h"
#include "base/threads/TimeFunctions.h"
#include "base/threads/YSystemTime.h"
#include "ui/DeviceMetrics.h"
#include "ui/windows/CYWindow.h"

namespace {

constexpr int kEditHeightUnits = 24;  // 6 mm
constexpr int kPickerUnits = 32;      // 8 mm a column

class CEditStandIn : public CYWindow {
 public:
  void Measure(YSize* size) override {
    if (size) size->cy = UnitsToPixels(kEditHeightUnits, 1);
  }
  CYStringW text;
};

class CPickerStandIn : public CYWindow {
 public:
  explicit CPickerStandIn(bool time) : m_time(time) {
    m_at = YSystemTime{};
    TimeGetLocalTime(&m_at);
  }
  void Measure(YSize* size) override {
    if (size) *size = YSize{3 * UnitsToPixels(kPickerUnits, 1), 2 * UnitsToPixels(kPickerUnits, 0)};
  }
  void Write(YSystemTime* out) const {
    if (m_time) {
      out->hour = m_at.hour;
      out->minute = m_at.minute;
      out->second = m_at.second;
    } else {
      out->year = m_at.year;
      out->month = m_at.month;
      out->day = m_at.day;
    }
  }

 private:
  bool m_time;
  YSystemTime m_at;
};

}  // namespace

CYWindow* NewDialogEdit() { return new CEditStandIn; }

void SetDialogEditText(CYWindow* edit, const YWCHAR* text, int length) {
  if (edit) static_cast<CEditStandIn*>(edit)->text.Assign(text, length);
}

int GetDialogEditText(CYWindow* edit, CYStringW* out) {
  if (!edit || !out) return 0;
  const CYStringW& text = static_cast<CEditStandIn*>(edit)->text;
  if (text.IsEmpty()) {
    out->Clear();
    return 1;
  }
  return out->Assign(text.GetString(), text.GetLength()) > 0 ? 1 : 0;
}

void FocusDialogEdit(CYWindow* edit) {
  if (edit && edit->GetHwnd()) edit->SetFocus();
}

CYWindow* NewDialogTimePicker() { return new CPickerStandIn(true); }
CYWindow* NewDialogDatePicker() { return new CPickerStandIn(false); }

void GetDialogPickerValue(CYWindow* picker, YSystemTime* out) {
  if (picker && out) static_cast<const CPickerStandIn*>(picker)->Write(out);
}
