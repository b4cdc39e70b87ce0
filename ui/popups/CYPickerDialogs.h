// The time and date picker dialogs: one picker in the frame, up to three buttons. A button's result
// carries a YSystemTime holding only what the picker shows (hour, minute and second, or year,
// month and day; every other field 0); a cancel carries nothing.
#pragma once

#include <cstdint>

#include "base/threads/YSystemTime.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"

enum : uint32_t { YDLG_PICKER_ID = 1991 };

// Holds one picker, padded.
class CYPickerContainer : public CYDlgContainer {
  YDECLARE_CLASS(CYPickerContainer)

 public:
  // Takes the picker window (deleted with the container).
  explicit CYPickerContainer(CYWindow* picker = nullptr);
  ~CYPickerContainer() override;

  int OnCreate() override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnSize() override;

  CYWindow* Picker() const { return m_picker; }

 private:
  CYWindow* m_picker;
};

class CYTimePickerContainer : public CYPickerContainer {
  YDECLARE_CLASS(CYTimePickerContainer)

 public:
  CYTimePickerContainer();
};

class CYDatePickerContainer : public CYPickerContainer {
  YDECLARE_CLASS(CYDatePickerContainer)

 public:
  CYDatePickerContainer();
};

// What both picker dialogs do with a button.
class CYPickerDialog : public CYDialog {
  YDECLARE_CLASS(CYPickerDialog)

 public:
  // 2561 to 2563 with the filled time as value; 2560 with null for any other n.
  void OnButton(int n) override;
  const YSystemTime& GetResultTime() const { return m_result; }

 protected:
  virtual CYPickerContainer* Pickers() = 0;

 private:
  YSystemTime m_result{};
};

class CYTimePickerDialog : public CYPickerDialog {
  YDECLARE_CLASS(CYTimePickerDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYTimePickerContainer& Content() { return m_content; }

 protected:
  CYPickerContainer* Pickers() override { return &m_content; }

 private:
  CYTimePickerContainer m_content;
};

class CYDatePickerDialog : public CYPickerDialog {
  YDECLARE_CLASS(CYDatePickerDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYDatePickerContainer& Content() { return m_content; }

 protected:
  CYPickerContainer* Pickers() override { return &m_content; }

 private:
  CYDatePickerContainer m_content;
};
