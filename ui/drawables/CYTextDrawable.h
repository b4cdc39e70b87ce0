// Text in a font and a colour per state. The text is borrowed from the control that sets it.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/drawables/CYDrawable.h"

class CYFont;

class CYTextDrawable : public CYDrawable {
  YDECLARE_CLASS(CYTextDrawable)

 public:
  CYTextDrawable();
  ~CYTextDrawable() override;

  void GetSize(YSize* size) override;
  void Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) override;
  // Counted from 0.
  CYDrawable* Clone() override;
  int CopyFrom(const CYDrawable* other) override;

  // length -1: up to the terminator.
  void SetText(const YWCHAR* text, int length);
  // One reference held; null: the default font.
  void SetFont(CYFont* font);
  // Normal, selected, pressed, disabled.
  void SetTextColors(const uint32_t* colours);
  const YWCHAR* GetText() const { return m_text; }
  CYFont* GetFont() const { return m_font; }
  uint32_t GetTextColor(int stateIndex) const { return m_colours[stateIndex]; }

 private:
  CYFont* FontInUse() const;
  // The text's extent in the width available to it; a square of the font height without text.
  YSize TextExtent(int availableWidth) const;

  const YWCHAR* m_text;
  int m_length;
  CYFont* m_font;
  uint32_t m_colours[YDSI_COUNT];
};
