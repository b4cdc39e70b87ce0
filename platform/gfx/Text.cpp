// The context's text entry: the selected font, the text colour, the viewport and the clip.
#include "platform/gfx/Dc.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Surface.h"

namespace plat {

int Dc::TextOut(int x, int y, const char16_t* text, int length) {
  if (!m_font || !text) return 0;
  if (!m_surface || !m_surface->IsValid()) return m_font->TextWidth(text, length);
  Point at = ToSurface(x, y);
  return m_font->Draw(*m_surface, ClipBox(), at.x, at.y, text, length, m_textColor);
}

}  // namespace plat
