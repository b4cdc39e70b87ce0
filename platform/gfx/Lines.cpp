// Pen lines: Bresenham steps from the current point, the end point left out so that joined
// lines meet without drawing their shared point twice. A wide pen stamps a square of its width
// centred on each step; a dashed pen draws 18 steps and skips 6, both times its width.
#include <cstdlib>

#include "platform/gfx/Dc.h"
#include "platform/gfx/Surface.h"

namespace plat {

namespace {

void FillSquare(Surface& surface, const Rect& clip, int left, int top, int side, uint32_t pixel) {
  Rect r = Intersect(MakeRect(left, top, side, side), clip);
  for (int y = r.top; y < r.bottom; ++y) {
    uint8_t* row = surface.Row(y);
    for (int x = r.left; x < r.right; ++x) {
      if (surface.BitsPerPixel() == 32) {
        reinterpret_cast<uint32_t*>(row)[x] = pixel;
      } else {
        row[x * 3] = uint8_t(pixel);
        row[x * 3 + 1] = uint8_t(pixel >> 8);
        row[x * 3 + 2] = uint8_t(pixel >> 16);
      }
    }
  }
}

}  // namespace

void Dc::LineTo(int x, int y) {
  Point from = ToSurface(m_position.x, m_position.y);
  Point to = ToSurface(x, y);
  m_position = Point{x, y};
  if (m_pen.style == PenStyle::Null || !m_surface || !m_surface->IsValid()) return;
  const Rect clip = ClipBox();
  if (clip.IsEmpty()) return;
  const int width = m_pen.width < 1 ? 1 : m_pen.width;
  const int half = (width - 1) / 2;
  const uint32_t pixel = OpaquePixelFromColorRef(m_pen.color);
  const int dashOn = 18 * width, dashPeriod = 24 * width;

  const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
  const int sx = to.x > from.x ? 1 : -1, sy = to.y > from.y ? 1 : -1;
  const int steps = dx > dy ? dx : dy;
  int error = (dx > dy ? dx : -dy) / 2;
  int px = from.x, py = from.y;
  for (int i = 0; i < steps; ++i) {
    if (m_pen.style == PenStyle::Solid || i % dashPeriod < dashOn) {
      FillSquare(*m_surface, clip, px - half, py - half, width, pixel);
    }
    int e = error;
    if (e > -dx) {
      error -= dy;
      px += sx;
    }
    if (e < dy) {
      error += dx;
      py += sy;
    }
  }
}

}  // namespace plat
