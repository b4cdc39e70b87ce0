/*
 * Holds the state that drawing reads; each setter here except SetClip hands back the old value, so
 * a caller can restore it by passing that value in again.
 */
#include "platform/gfx/Dc.h"

#include "platform/gfx/Surface.h"

namespace plat {

Surface* Dc::SelectSurface(Surface* surface) {
  Surface* old = m_surface;
  m_surface = surface;
  return old;
}

void Dc::SetClip(const Rect& clip) {
  m_clip = clip;
  m_hasClip = true;
}

// The clip is stored as given and cut to the surface on each call, so it stays right when a
// surface of another size is selected.
Rect Dc::ClipBox() const {
  if (!m_surface || !m_surface->IsValid()) return Rect{};
  Rect bounds{0, 0, m_surface->Width(), m_surface->Height()};
  return m_hasClip ? Intersect(bounds, m_clip) : bounds;
}

Point Dc::SetViewportOrigin(int x, int y) {
  Point old = m_origin;
  m_origin = Point{x, y};
  return old;
}

Pen Dc::SelectPen(const Pen& pen) {
  Pen old = m_pen;
  m_pen = pen;
  return old;
}

Font* Dc::SelectFont(Font* font) {
  Font* old = m_font;
  m_font = font;
  return old;
}

uint32_t Dc::SetTextColor(uint32_t colorRef) {
  uint32_t old = m_textColor;
  m_textColor = colorRef & 0x00ffffffu;
  return old;
}

Point Dc::MoveTo(int x, int y) {
  Point old = m_position;
  m_position = Point{x, y};
  return old;
}

}  // namespace plat
