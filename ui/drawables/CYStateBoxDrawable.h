// The glyph of a check, delete, radio, dropdown or subview box: the kind named by the state word
// picks one of eight sub-drawables (the mark when checked, else the icon), which measures and
// draws with the same state word.
#pragma once

#include "ui/drawables/CYDrawable.h"

enum YStateBoxPart {
  YSB_CHECK_ICON = 0,
  YSB_CHECK_MARK,
  YSB_RADIO_ICON,
  YSB_RADIO_MARK,
  YSB_DELETE_ICON,
  YSB_DELETE_MARK,
  YSB_DROPDOWN_ICON,
  YSB_SUBVIEW_ICON,
  YSB_COUNT
};

class CYStateBoxDrawable : public CYDrawable {
  YDECLARE_CLASS(CYStateBoxDrawable)

 public:
  CYStateBoxDrawable();
  ~CYStateBoxDrawable() override;

  void GetSize(YSize* size) override;
  void Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) override;
  // The shared box is never copied: both give 0.
  CYDrawable* Clone() override;
  int CopyFrom(const CYDrawable* other) override;

  // One reference held on each part; null releases it.
  void SetPart(int part, CYDrawable* drawable);
  CYDrawable* GetPart(int part) const;

 private:
  // The part that the state word's kind and checked bit pick, or null.
  CYDrawable* PartForState() const;

  CYDrawable* m_parts[YSB_COUNT];
};
