// The date picker (year, month, day) and the time picker (hour, minute, second): three number
// pickers side by side, each above a label. Both start at the local date and time of their
// construction. The time picker sends 3584 to its parent when one of its values changed; the date
// picker keeps the day within the month and sends nothing.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "base/threads/YSystemTime.h"
#include "ui/controls/CYLabel.h"
#include "ui/controls/CYNumberPicker.h"
#include "ui/windows/CYWindow.h"

enum YDateTimePickerId : uint32_t {
  YPICK_FIRST_ID = 3000,   // year or hour picker
  YPICK_SECOND_ID = 3001,  // month or minute picker
  YPICK_THIRD_ID = 3002,   // day or second picker
  YPICK_FIRST_LABEL_ID = 3005,
  YPICK_SECOND_LABEL_ID = 3006,
  YPICK_THIRD_LABEL_ID = 3007,
};

enum YTimePickerNotify { YTPN_CHANGED = 3584 };

// The days of a month of the Gregorian calendar (0 for a month outside 1 to 12).
int DaysOfMonth(int year, int month);

// What the two pickers share: three number pickers over three labels, laid out in columns.
class CYPickerTriple : public CYWindow {
  YDECLARE_CLASS(CYPickerTriple)

 public:
  void OnDestroy() override;
  void OnSize() override;

  CYNumberPicker& Picker(int i) { return m_pickers[i]; }
  CYLabel& Label(int i) { return m_labels[i]; }

 protected:
  // Makes the pickers with their ranges and values, then the labels with their texts.
  int CreateChildren(const int (*ranges)[2], const int* values, const YWCHAR* const* texts,
                     YNumberFormatter formatter);
  // The right edges of the first two columns for a width.
  virtual void ColumnEdges(int width, int* first, int* second) const = 0;

  CYNumberPicker m_pickers[3];
  CYLabel m_labels[3];
};

class CYDatePicker : public CYPickerTriple {
  YDECLARE_CLASS(CYDatePicker)

 public:
  CYDatePicker();
  // Starts at the given date instead of today's.
  explicit CYDatePicker(const YSystemTime& start);

  int OnCreate() override;
  void Measure(YSize* size) override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;

  // Writes year, month and day; the other fields are left as they are.
  void GetDate(YSystemTime* out) const;

 protected:
  void ColumnEdges(int width, int* first, int* second) const override;

 private:
  void UpdateDayRange();

  int m_year;
  int m_month;
  int m_day;
};

class CYTimePicker : public CYPickerTriple {
  YDECLARE_CLASS(CYTimePicker)

 public:
  CYTimePicker();
  // Starts at the given time of day instead of now.
  explicit CYTimePicker(const YSystemTime& start);

  int OnCreate() override;
  void Measure(YSize* size) override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;

  // Writes hour, minute and second; the other fields are left as they are.
  void GetTime(YSystemTime* out) const;

 protected:
  void ColumnEdges(int width, int* first, int* second) const override;

 private:
  int m_hour;
  int m_minute;
  int m_second;
};
