// A text and an icon painted by drawables. Style: the low nibble aligns (1 left, 2 right, 4 top,
// 8 bottom, else centred), 0x20 or 0x30 stacks the icon above the text, 0x100 wraps, 0x200 and
// 0x400 put an ellipsis at the end or the start.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/windows/CYWindow.h"

class CYDrawable;
class CYImgList;

class CYLabel : public CYWindow {
  YDECLARE_CLASS(CYLabel)

 public:
  CYLabel();
  ~CYLabel() override;

  void LoadDefaults(uint32_t style) override;
  // In: the available width; out: the size.
  void Measure(YSize* size) override;
  void OnPaint(CYCanvas* canvas) override;

  // length < 0: up to the terminator; null: no text. 0 when out of memory.
  int SetText(const YWCHAR* text, int length);
  const YWCHAR* GetText() const { return m_text; }
  // Text and icon drawables only; another class is refused (0) and leaves the slot empty.
  int SetTextDrawable(CYDrawable* drawable);
  int SetIconDrawable(CYDrawable* drawable);
  CYDrawable* GetTextDrawable() const { return m_textDrawable; }

 private:
  uint32_t PaintState() const;

  YWCHAR* m_text;
  int m_textLength;
  CYImgList* m_imgList;  // not owned; set by no caller yet
  int m_cell;            // -1: the whole image
  CYDrawable* m_textDrawable;
  CYDrawable* m_icon;
};
