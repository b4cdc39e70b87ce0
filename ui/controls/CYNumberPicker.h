// A number between a minimum and a maximum with an up button above the value and a down button
// below it, all painted by drawables. A release on a button steps the value by one and sends 2816
// with the new value; SetValue clamps silently and sends nothing.
//
// The pointer state lives in the style word (the YNPS_ bits); the button at its end of the range
// is drawn disabled.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"
#include "base/core/YTypes.h"
#include "ui/windows/CYWindow.h"

class CYDrawable;

enum YNumberPickerLook : uint32_t {
  YNPS_UP_PRESSED = 0x10000,
  YNPS_UP_INSIDE = 0x20000,
  YNPS_TEXT_PRESSED = 0x100000,
  YNPS_TEXT_INSIDE = 0x200000,
  YNPS_DOWN_PRESSED = 0x1000000,
  YNPS_DOWN_INSIDE = 0x2000000,
  YNPS_POINTER_MASK = 0x3330000,
};

enum YNumberPickerNotify { YNPN_CHANGED = 2816 };

// Writes the value's text into out (room for size units with the terminator); returns the length.
using YNumberFormatter = int (*)(int value, YWCHAR* out, int size);

class CYNumberPicker : public CYWindow {
  YDECLARE_CLASS(CYNumberPicker)

 public:
  CYNumberPicker();
  ~CYNumberPicker() override;

  void LoadDefaults(uint32_t style) override;
  void Measure(YSize* size) override;
  void OnSize() override;
  void OnStateChange(uint32_t mask) override;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnPaint(CYCanvas* canvas) override;

  // Clamped into the range; repaints when it changed. No notification.
  void SetValue(int value);
  int GetValue() const { return m_value; }
  // Store the bound, then clamp the current value to the range.
  void SetMaximum(int maximum);
  void SetMinimum(int minimum);
  int GetMaximum() const { return m_maximum; }
  int GetMinimum() const { return m_minimum; }
  // Null: "%d".
  void SetFormatter(YNumberFormatter formatter);
  // The value's text as the picker shows it; returns the length.
  int FormatValue(int value, YWCHAR* out, int size) const;

  int SetUpDrawable(CYDrawable* drawable);
  int SetDownDrawable(CYDrawable* drawable);
  int SetTextDrawable(CYDrawable* drawable);
  // The field behind the value (any drawable class).
  int SetFieldDrawable(CYDrawable* drawable);
  CYDrawable* GetUpDrawable() const { return m_up; }
  CYDrawable* GetDownDrawable() const { return m_down; }
  CYDrawable* GetTextDrawable() const { return m_text; }

  const YRect& GetUpRect() const { return m_upRect; }
  const YRect& GetTextRect() const { return m_textRect; }
  const YRect& GetDownRect() const { return m_downRect; }

 private:
  void Repaint();
  // The field's size around the maximum's text.
  YSize FieldSize();
  // The pressed and inside bits of the part at (x, y), or 0.
  uint32_t PartAt(int x, int y) const;

  int m_minimum;
  int m_maximum;
  int m_value;
  YNumberFormatter m_formatter;
  YRect m_upRect;
  YRect m_downRect;
  YRect m_textRect;
  CYDrawable* m_up;
  CYDrawable* m_down;
  CYDrawable* m_text;
  CYDrawable* m_field;
};

// "%d" and "%02d", the formatters the pickers use.
int FormatNumberPlain(int value, YWCHAR* out, int size);
int FormatNumberTwoDigits(int value, YWCHAR* out, int size);
