// A text field: the window layer's edit window (caret, editing keys, the filters of the style)
// wrapped as a toolkit window. The wrapper keeps a copy of the text and sends it the library's
// default font; the edit's change reports reach the parent as 1025.
//
// Style: 1 digits only, 2 upper case, 4 lower case, 8 password, 0x10 several lines, 0x20 the
// control border (the 0x80000000 window state).
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "base/text/CYStringW.h"
#include "ui/windows/CYWindow.h"

class CYFont;

enum YEditStyle : uint32_t {
  YES_DIGITS = 0x1,
  YES_UPPER_CASE = 0x2,
  YES_LOWER_CASE = 0x4,
  YES_PASSWORD = 0x8,
  YES_MULTI_LINE = 0x10,
  YES_BORDER = 0x20,
};

class CYEdit : public CYWindow {
  YDECLARE_CLASS(CYEdit)

 public:
  CYEdit();

  // Makes the edit window under the parent's window once (create flags 0x20000000 make it a tab
  // stop, 0x10000000 a control parent) and wraps it. 0 when the edit window cannot be made or
  // wrapped; no window exists then.
  int Create(uint32_t style, uint32_t id, CYWindow* parent, uint32_t flags) override;
  int OnCreate() override;
  // Height: the font's height and 8 layout units; the width stays as offered.
  void Measure(YSize* size) override;

  // length < 0: up to the terminator. Folded to upper or lower case by the style; shown at once
  // when the window exists. 0 when out of memory.
  int SetText(const YWCHAR* text, int length);
  // The edit window's current text when it exists (read at its real length), else the stored one.
  int GetText(CYStringW& out);
  int HasWindow() const { return GetHwnd() != nullptr; }

 private:
  void FoldCase();

  CYStringW m_text;
  CYFont* m_font;  // borrowed from the display module
};
