/*
 * Runs three number pickers with labels as one control, for a date or a time of day. OnCreate
 * hands ranges, starting values and texts to CreateChildren, then reads the values back so that
 * the members match what the pickers hold. From then on OnCommand stores each changed value, and
 * GetDate or GetTime copies the members out. A new year or month also refits the day's range,
 * while the time picker tells its parent of a change. The shared OnSize places the columns at the
 * edges that the derived class computes.
 */
#include "ui/controls/CYDateTimePicker.h"

#include "base/threads/TimeFunctions.h"
#include "ui/drawables/DrawableRegistry.h"

YIMPLEMENT_CLASS(CYPickerTriple, CYWindow)
YIMPLEMENT_CREATABLE(CYDatePicker, CYPickerTriple)
YIMPLEMENT_CREATABLE(CYTimePicker, CYPickerTriple)

namespace {

constexpr uint32_t kLabelStyle = 4;

// When the local time cannot be read, the date falls back to 1 January 1970, the start of the year
// picker's range.
YSystemTime LocalNow() {
  YSystemTime now{};
  if (!TimeGetLocalTime(&now)) {
    now.year = 1970;
    now.month = 1;
    now.day = 1;
  }
  return now;
}

YSize MeasureChild(CYWindow& w) {
  YSize s{0, 0};
  w.Measure(&s);
  return s;
}

}  // namespace

int DaysOfMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // 2000 divides by 400, and 2024 by 4 but not by 100, so February has 29 days in both. 2100
  // divides by 100 but not by 400 and keeps 28.
  if (month == 2 && (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0))) return 29;
  return kDays[month - 1];
}

// --- the shared three columns ---

int CYPickerTriple::CreateChildren(const int (*ranges)[2], const int* values,
                                   const YWCHAR* const* texts, YNumberFormatter formatter) {
  for (int i = 0; i < 3; ++i) {
    CYNumberPicker& p = m_pickers[i];
    p.LoadDefaults(0);
    if (formatter) p.SetFormatter(formatter);
    // The ids count up from YPICK_FIRST_ID in column order; the switches in OnCommand depend on
    // this order.
    if (!p.Create(0, YPICK_FIRST_ID + i, this, YWF_FOCUSABLE_CONTROL)) return 0;
    // The limits are set before the value, so that the value is held to this column's range.
    p.SetMinimum(ranges[i][0]);
    p.SetMaximum(ranges[i][1]);
    p.SetValue(values[i]);
  }
  CYDrawable* text = GetDrawable(u"res/DrawableDlg.xml", "DefDlgPickerText");
  for (int i = 0; i < 3; ++i) {
    CYLabel& l = m_labels[i];
    l.LoadDefaults(0);
    // The dialog's text drawable is optional: without it the labels keep what LoadDefaults gave
    // them.
    if (text) l.SetTextDrawable(text);
    if (!l.Create(kLabelStyle, YPICK_FIRST_LABEL_ID + i, this, YWF_STATIC_CONTROL)) return 0;
    l.SetText(texts[i], -1);
  }
  return 1;
}

// The pickers and labels are members, so only their windows go here, ahead of this window's own
// teardown; the objects last as long as this one.
void CYPickerTriple::OnDestroy() {
  for (CYLabel& l : m_labels) l.Destroy();
  for (CYNumberPicker& p : m_pickers) p.Destroy();
  CYWindow::OnDestroy();
}

// Labels take a strip at the bottom and the pickers the space above: a client area 200 high with a
// label height of 30 is split at 170. The first label's height serves all three.
void CYPickerTriple::OnSize() {
  YRect r;
  if (!GetClientRect(&r)) return;
  const int w = r.right - r.left;
  int first = 0, second = 0;
  ColumnEdges(w, &first, &second);
  // Neighbouring columns share an edge, so no gap opens between them, and the last one ends at the
  // client's right edge, taking up what the rounding left.
  const int edges[4] = {r.left, r.left + first, r.left + second, r.right};
  YSize label{w, 0};
  m_labels[0].Measure(&label);
  const int split = r.bottom - label.cy;
  for (int i = 0; i < 3; ++i) {
    const YRect pickerRect{edges[i], r.top, edges[i + 1], split};
    const YRect labelRect{edges[i], split, edges[i + 1], r.bottom};
    m_pickers[i].Move(&pickerRect);
    m_labels[i].Move(&labelRect);
  }
}

// --- date ---

CYDatePicker::CYDatePicker() : CYDatePicker(LocalNow()) {}

// The values are taken unchecked; they are brought into range in OnCreate.
CYDatePicker::CYDatePicker(const YSystemTime& start)
    : m_year(start.year), m_month(start.month), m_day(start.day) {}

int CYDatePicker::OnCreate() {
  if (!CYWindow::OnCreate()) return 0;
  // The day's range comes from the starting month (as the pickers clamp it), not a fixed 31.
  if (m_year < 1970) m_year = 1970;
  if (m_year > 2100) m_year = 2100;
  if (m_month < 1) m_month = 1;
  if (m_month > 12) m_month = 12;
  // Year and month have to be in range by now, since DaysOfMonth gives 0 for a month outside 1 to
  // 12. A start on day 31 of month 4 gets the range 1 to 30, and the day read back below is then
  // 30.
  const int days = DaysOfMonth(m_year, m_month);
  const int ranges[3][2] = {{1970, 2100}, {1, 12}, {1, days}};
  const int values[3] = {m_year, m_month, m_day};
  const YWCHAR* const texts[3] = {u"Year", u"Month", u"Day"};
  if (!CreateChildren(ranges, values, texts, nullptr)) return 0;
  m_year = m_pickers[0].GetValue();
  m_month = m_pickers[1].GetValue();
  m_day = m_pickers[2].GetValue();
  return 1;
}

// Splits the width about 4 : 3 : 3, with more room for the year. A width of 101 gives the edges 40
// and 71, so the columns are 40, 31 and 30 wide.
void CYDatePicker::ColumnEdges(int width, int* first, int* second) const {
  *first = width * 4 / 10;
  *second = width - width * 3 / 10;
}

void CYDatePicker::Measure(YSize* size) {
  if (!size) return;
  int width = 0;
  for (CYNumberPicker& p : m_pickers) width += MeasureChild(p).cx;
  // The incoming width is needed to measure the label, so it has to be read before size is
  // overwritten.
  YSize label{size->cx, 0};
  m_labels[0].Measure(&label);
  size->cx = width;
  size->cy = label.cy + MeasureChild(m_pickers[0]).cy;
}

// Needs the new year and month stored first. The day is read back because the new maximum can
// lower it: going from 31 January to February 2023 leaves 28.
void CYDatePicker::UpdateDayRange() {
  m_pickers[2].SetMaximum(DaysOfMonth(m_year, m_month));
  m_day = m_pickers[2].GetValue();
}

void CYDatePicker::OnCommand(uint32_t id, int code, intptr_t param) {
  if (code != YNPN_CHANGED) return;
  switch (id) {
    case YPICK_FIRST_ID:
      m_year = static_cast<int>(param);
      // The year matters too, because of February: 29 days in 2024, 28 in 2025.
      UpdateDayRange();
      break;
    case YPICK_SECOND_ID:
      m_month = static_cast<int>(param);
      UpdateDayRange();
      break;
    case YPICK_THIRD_ID: m_day = static_cast<int>(param); break;
    default: break;
  }
}

void CYDatePicker::GetDate(YSystemTime* out) const {
  if (!out) return;
  out->year = static_cast<uint16_t>(m_year);
  out->month = static_cast<uint16_t>(m_month);
  out->day = static_cast<uint16_t>(m_day);
}

// --- time ---

CYTimePicker::CYTimePicker() : CYTimePicker(LocalNow()) {}

CYTimePicker::CYTimePicker(const YSystemTime& start)
    : m_hour(start.hour), m_minute(start.minute), m_second(start.second) {}

int CYTimePicker::OnCreate() {
  if (!CYWindow::OnCreate()) return 0;
  const int ranges[3][2] = {{0, 23}, {0, 59}, {0, 59}};
  const int values[3] = {m_hour, m_minute, m_second};
  const YWCHAR* const texts[3] = {u"Hour", u"Minute", u"Second"};
  if (!CreateChildren(ranges, values, texts, FormatNumberTwoDigits)) return 0;
  m_hour = m_pickers[0].GetValue();
  m_minute = m_pickers[1].GetValue();
  m_second = m_pickers[2].GetValue();
  return 1;
}

// Three equal columns, with the rounding left to the last: a width of 100 gives the edges 33 and
// 66 and a last column of 34.
void CYTimePicker::ColumnEdges(int width, int* first, int* second) const {
  *first = width / 3;
  *second = width / 3 * 2;
}

void CYTimePicker::Measure(YSize* size) {
  if (!size) return;
  const YSize picker = MeasureChild(m_pickers[0]);
  YSize label{size->cx, 0};
  m_labels[0].Measure(&label);
  // One picker stands for all three, as the columns are equal.
  size->cx = 3 * picker.cx;
  size->cy = picker.cy + label.cy;
}

void CYTimePicker::OnCommand(uint32_t id, int code, intptr_t param) {
  if (code != YNPN_CHANGED) return;
  switch (id) {
    case YPICK_FIRST_ID: m_hour = static_cast<int>(param); break;
    case YPICK_SECOND_ID: m_minute = static_cast<int>(param); break;
    case YPICK_THIRD_ID: m_second = static_cast<int>(param); break;
    default: return;
  }
  // Reached only for one of the three pickers, as other ids return above. The value is already
  // stored, so a parent that calls GetTime in its handler gets the new time.
  NotifyParent(YTPN_CHANGED, 0, 0);
}

void CYTimePicker::GetTime(YSystemTime* out) const {
  if (!out) return;
  out->hour = static_cast<uint16_t>(m_hour);
  out->minute = static_cast<uint16_t>(m_minute);
  out->second = static_cast<uint16_t>(m_second);
}
