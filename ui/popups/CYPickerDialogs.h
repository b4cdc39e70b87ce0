// The time and date picker dialogs: one picker in the frame, up to three buttons. A button's result
// carries a YSystemTime holding only what the picker shows (hour, minute and second, or year,
// month and day; every other field 0); a cancel carries nothing.
#pragma once

#include <cstdint>

#include "base/threads/YSystemTime.h"
#include "ui/controls/CYDateTimePicker.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"

enum : uint32_t { YDLG_PICKER_ID = 1991 };

// What both picker containers do with their one picker: made in OnCreate, padded.
class CYPickerContainer : public CYDlgContainer {
  YDECLARE_CLASS(CYPickerContainer)

 public:
  int OnCreate() override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnSize() override;

  virtual CYWindow& PickerWindow() = 0;
};

class CYTimePickerContainer : public CYPickerContainer {
  YDECLARE_CLASS(CYTimePickerContainer)

 public:
  CYWindow& PickerWindow() override { return m_picker; }
  CYTimePicker& Picker() { return m_picker; }

 private:
  CYTimePicker m_picker;
};

class CYDatePickerContainer : public CYPickerContainer {
  YDECLARE_CLASS(CYDatePickerContainer)

 public:
  CYWindow& PickerWindow() override { return m_picker; }
  CYDatePicker& Picker() { return m_picker; }

 private:
  CYDatePicker m_picker;
};

// What both picker dialogs do with a button.
class CYPickerDialog : public CYDialog {
  YDECLARE_CLASS(CYPickerDialog)

 public:
  // 2561 to 2563 with the filled time as value (it lives as long as the dialog); 2560 with null
  // for any other n.
  void OnButton(int n) override;
  const YSystemTime& GetResultTime() const { return m_result; }

 protected:
  // The picker's fields into a zero-filled time.
  virtual void ReadPicker(YSystemTime* out) = 0;

 private:
  YSystemTime m_result{};
};

class CYTimePickerDialog : public CYPickerDialog {
  YDECLARE_CLASS(CYTimePickerDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYTimePickerContainer& Content() { return m_content; }

 protected:
  void ReadPicker(YSystemTime* out) override { m_content.Picker().GetTime(out); }

 private:
  CYTimePickerContainer m_content;
};

class CYDatePickerDialog : public CYPickerDialog {
  YDECLARE_CLASS(CYDatePickerDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYDatePickerContainer& Content() { return m_content; }

 protected:
  void ReadPicker(YSystemTime* out) override { m_content.Picker().GetDate(out); }

 private:
  CYDatePickerContainer m_content;
};
