#include "ui/drawables/CYColorDrawable.h"

#include "ui/graphics/CYCanvas.h"

YIMPLEMENT_CREATABLE(CYColorDrawable, CYFaceDrawable)

CYColorDrawable::CYColorDrawable()
    : m_fills{},
      m_borderWidth(0),
      m_borderColours{0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u} {}

CYDrawable* CYColorDrawable::Clone() { return CloneDrawable(this, false); }

int CYColorDrawable::CopyFrom(const CYDrawable* other) {
  if (!SameClass(other) || !CopyBase(other)) return 0;
  const auto* colour = static_cast<const CYColorDrawable*>(other);
  for (int i = 0; i < YDSI_COUNT; ++i) {
    m_fills[i] = colour->m_fills[i];
    m_borderColours[i] = colour->m_borderColours[i];
  }
  m_borderWidth = colour->m_borderWidth;
  return 1;
}

void CYColorDrawable::SetStateFill(uint32_t state, const YFillStyle* fill) {
  if (fill) m_fills[DrawableStateIndex(state)] = *fill;
}

void CYColorDrawable::SetBorder(int width, const uint32_t* colours) {
  m_borderWidth = width;
  if (!colours) return;
  for (int i = 0; i < YDSI_COUNT; ++i) m_borderColours[i] = colours[i];
}

void CYColorDrawable::GetSize(YSize* size) { InflateSize(size); }

void CYColorDrawable::Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) {
  if (!rect) return;
  YRect face = *rect;
  DeflateMargin(&face);
  if (canvas && face.right > face.left && face.bottom > face.top) {
    const int index = StateIndex();
    const uint32_t flags = m_flags | m_state;
    if (m_borderWidth <= 0) {
      canvas->FillShape(&face, &m_fills[index], flags);
    } else {
      canvas->SetPen(m_borderColours[index], m_borderWidth);
      canvas->PaintShape(&face, &m_fills[index], flags);
    }
  }
  DeflateRect(restRect);
}
