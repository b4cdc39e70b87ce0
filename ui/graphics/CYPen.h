// Pens and brushes of the canvas: a type or style, a width and a 0xAABBGGRR colour.
#pragma once

#include "base/core/CYObject.h"
#include "base/core/YTypes.h"
#include "platform/gfx/Pen.h"

class CYPen : public CYObject {
  YDECLARE_CLASS(CYPen)

 public:
  // type 0 null, 1 solid, 2 dash. Replaces an earlier pen. Returns 1.
  int Create(int type, int width, uint32_t colour);
  bool IsCreated() const { return m_created; }
  int GetType() const { return m_type; }
  int GetWidth() const { return m_width; }
  uint32_t GetColour() const { return m_colour; }
  // What the drawing context draws with (the colour's low 24 bits).
  plat::Pen GetHandle() const;

 private:
  bool m_created = false;
  int m_type = 0;
  int m_width = 0;
  uint32_t m_colour = 0;
};

class CYBrush : public CYObject {
  YDECLARE_CLASS(CYBrush)

 public:
  // style 1 solid, 0 null. Returns 1.
  int Create(int style, uint32_t colour);
  bool IsCreated() const { return m_created; }
  int GetStyle() const { return m_style; }
  uint32_t GetColour() const { return m_colour; }

 private:
  bool m_created = false;
  int m_style = 0;
  uint32_t m_colour = 0;
};
