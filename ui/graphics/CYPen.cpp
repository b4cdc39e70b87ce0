#include "ui/graphics/CYPen.h"

YIMPLEMENT_CREATABLE(CYPen, CYObject)
YIMPLEMENT_CREATABLE(CYBrush, CYObject)

int CYPen::Create(int type, int width, uint32_t colour) {
  m_created = true;
  m_type = type;
  m_width = width;
  m_colour = colour;
  return 1;
}

plat::Pen CYPen::GetHandle() const {
  plat::Pen pen;
  pen.style = m_type == 1   ? plat::PenStyle::Solid
              : m_type == 2 ? plat::PenStyle::Dash
                            : plat::PenStyle::Null;
  pen.width = m_width < 1 ? 1 : m_width;
  pen.color = m_colour & 0x00ffffffu;
  return pen;
}

int CYBrush::Create(int style, uint32_t colour) {
  m_created = true;
  m_style = style;
  m_colour = colour;
  return 1;
}
