// A drawing context over a surface: one clip rectangle in surface pixels, a viewport origin that
// is added to every drawing coordinate, the selected pen, font and text colour, and the current
// point of line drawing. Each select returns what was selected before.
#pragma once

#include <cstdint>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Pen.h"

namespace plat {

class Font;
class Surface;

class Dc {
 public:
  Dc() = default;
  explicit Dc(Surface* surface) : m_surface(surface) {}

  Surface* SelectSurface(Surface* surface);
  Surface* GetSurface() const { return m_surface; }

  // The clip rectangle is in surface pixels (the viewport does not move it).
  void SetClip(const Rect& clip);
  void ClearClip() { m_hasClip = false; }
  bool HasClip() const { return m_hasClip; }
  // Where drawing may land: the clip rectangle within the surface; empty without a surface.
  Rect ClipBox() const;

  // Drawing coordinate (x, y) lands on surface pixel (x + origin.x, y + origin.y).
  Point SetViewportOrigin(int x, int y);
  Point GetViewportOrigin() const { return m_origin; }
  Point ToSurface(int x, int y) const { return Point{x + m_origin.x, y + m_origin.y}; }

  Pen SelectPen(const Pen& pen);
  const Pen& GetPen() const { return m_pen; }
  Font* SelectFont(Font* font);
  Font* GetFont() const { return m_font; }
  // 0x00BBGGRR; returns the previous one.
  uint32_t SetTextColor(uint32_t colorRef);
  uint32_t GetTextColor() const { return m_textColor; }

  // Line drawing with the pen from the current point; the end point itself is not drawn and
  // becomes the current point.
  Point MoveTo(int x, int y);
  void LineTo(int x, int y);

  // The text's glyphs, left edge at x and the top of the font's cell at y, in the text colour
  // over what is there. UTF-16; length < 0 means up to a terminating 0. Returns the advance.
  int TextOut(int x, int y, const char16_t* text, int length);

 private:
  Surface* m_surface = nullptr;
  Rect m_clip;
  bool m_hasClip = false;
  Point m_origin;
  Pen m_pen;
  Font* m_font = nullptr;
  uint32_t m_textColor = 0;
  Point m_position;
};

}  // namespace plat
