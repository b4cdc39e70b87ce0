/*
 * Draws a picture at its natural size inside the rectangle left after margins and paddings. Size
 * and position come from the normal state's picture, while the pixels come from the current
 * state's source, so a state change does not move the icon.
 */
#include "ui/drawables/CYIconDrawable.h"

#include "ui/graphics/CYCanvas.h"

YIMPLEMENT_CREATABLE(CYIconDrawable, CYDrawable)

CYDrawable* CYIconDrawable::Clone() { return CloneDrawable(this, false); }

// SameClass must pass before the cast. The copy takes its own reference on the picture.
int CYIconDrawable::CopyFrom(const CYDrawable* other) {
  if (!SameClass(other) || !CopyBase(other)) return 0;
  m_picture.CopyFrom(static_cast<const CYIconDrawable*>(other)->m_picture);
  return 1;
}

void CYIconDrawable::GetSize(YSize* size) {
  if (!size) return;
  m_picture.GetNaturalSize(&size->cx, &size->cy);
  InflateSize(size);
}

void CYIconDrawable::Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) {
  if (!rect) return;
  int w = 0, h = 0;
  m_picture.GetNaturalSize(&w, &h);
  YRect inner = *rect;
  DeflateRect(&inner);
  // Centred unless an alignment bit is set; left wins over right, and top over bottom. A 16 wide
  // picture in 10..50 starts at 10 + (40 - 16) / 2 = 22.
  int x = inner.left + (inner.right - inner.left - w) / 2;
  if (m_state & YDS_ALIGN_LEFT) x = inner.left;
  else if (m_state & YDS_ALIGN_RIGHT) x = inner.right - w;
  int y = inner.top + (inner.bottom - inner.top - h) / 2;
  if (m_state & YDS_ALIGN_TOP) y = inner.top;
  else if (m_state & YDS_ALIGN_BOTTOM) y = inner.bottom - h;
  YRect source{};
  if (canvas && m_picture.GetSource(StateIndex(), &source)) {
    // Cells and source rectangles of one picture share a size; never draw past the one measured.
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    canvas->DrawImage(x, y, sw < w ? sw : w, sh < h ? sh : h, m_picture.GetImage(), source.left,
                      source.top);
  }
  // The space is taken even when nothing was drawn, so a null canvas gives the same layout.
  TakeFromRest(restRect, w, h);
}
