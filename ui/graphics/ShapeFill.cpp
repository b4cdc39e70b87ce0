// Fill modes of the shape painter over a rectangle of the work image.
#include "ui/DeviceMetrics.h"
#include "ui/graphics/ShapeScratch.h"
#include "ui/graphics/ShapePainter.h"

namespace {

CYImage* g_work = nullptr;

struct Area {
  int left, top, right, bottom;
};

void Solid(CYImage* work, const Area& a, uint32_t pixel) {
  const int right = a.right < work->GetWidth() ? a.right : work->GetWidth();
  const int bottom = a.bottom < work->GetHeight() ? a.bottom : work->GetHeight();
  for (int y = a.top < 0 ? 0 : a.top; y < bottom; ++y) {
    uint32_t* row = work->GetSurface().Row32(y);
    for (int x = a.left < 0 ? 0 : a.left; x < right; ++x) row[x] = pixel;
  }
}

// Colour 1 to colour 2 over [from, to) along the axis (rows when vertical, else columns): 16.16
// channels from colour 1, stepping by the integer-divided difference, so the last line stops a
// step short of colour 2.
void Gradient(CYImage* work, const Area& a, bool vertical, int from, int to, uint32_t c1,
              uint32_t c2) {
  const int n = to - from;
  if (n <= 0) return;
  int32_t value[4], step[4];
  for (int c = 0; c < 4; ++c) {
    const int32_t v1 = int32_t((c1 >> (8 * c)) & 0xff), v2 = int32_t((c2 >> (8 * c)) & 0xff);
    value[c] = v1 << 16;
    step[c] = ((v2 - v1) * 65536) / n;
  }
  for (int i = from; i < to; ++i) {
    const uint32_t r = uint32_t(value[0] >> 16), g = uint32_t(value[1] >> 16),
                   b = uint32_t(value[2] >> 16), al = uint32_t(value[3] >> 16);
    const uint32_t pixel =
        (al << 24) | ((r * al / 255) << 16) | ((g * al / 255) << 8) | (b * al / 255);
    Solid(work, vertical ? Area{a.left, i, a.right, i + 1} : Area{i, a.top, i + 1, a.bottom},
          pixel);
    for (int c = 0; c < 4; ++c) value[c] += step[c];
  }
}

}  // namespace

uint32_t PremultipliedColour(uint32_t colour) {
  uint32_t r = colour & 0xff, g = (colour >> 8) & 0xff, b = (colour >> 16) & 0xff, a = colour >> 24;
  if (a != 255) {
    r = r * a / 255;
    g = g * a / 255;
    b = b * a / 255;
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

CYImage* ShapeWorkImage(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  if (!g_work) g_work = new CYImage;
  if (!g_work) return nullptr;
  if (g_work->GetWidth() < w || g_work->GetHeight() < h) {
    const int nw = w > g_work->GetWidth() ? w : g_work->GetWidth();
    const int nh = h > g_work->GetHeight() ? h : g_work->GetHeight();
    if (!g_work->Create(nw, nh, 32)) return nullptr;
  }
  return g_work;
}

void FreeShapeWork() {
  delete g_work;
  g_work = nullptr;
}

void ShapeFillArea(CYImage* work, int left, int top, int right, int bottom, const YFillStyle* fill,
                   uint32_t style) {
  const Area a{left, top, right, bottom};
  if (right <= left || bottom <= top) return;
  const bool vertical = (style & YFS_VERTICAL) != 0;
  const int start = vertical ? top : left, end = vertical ? bottom : right, size = end - start;
  switch ((style >> 24) & 0xf) {
    case YFILL_SOLID: Solid(work, a, PremultipliedColour(fill->colour1)); break;
    case YFILL_G1C2: Gradient(work, a, vertical, start, end, fill->colour1, fill->colour2); break;
    case YFILL_G2C3:
      Gradient(work, a, vertical, start, start + size / 2, fill->colour1, fill->colour2);
      Gradient(work, a, vertical, start + size / 2, end, fill->colour2, fill->colour3);
      break;
    case YFILL_G2C4:
      Gradient(work, a, vertical, start, start + size / 2, fill->colour1, fill->colour2);
      Gradient(work, a, vertical, start + size / 2, end, fill->colour3, fill->colour4);
      break;
    case YFILL_G3C4: {
      const int t = size / 3;
      Gradient(work, a, vertical, start, start + t, fill->colour1, fill->colour2);
      Gradient(work, a, vertical, start + t, end - t, fill->colour2, fill->colour3);
      Gradient(work, a, vertical, end - t, end, fill->colour3, fill->colour4);
      break;
    }
    case YFILL_LINES: {
      // A thickness of 0 or less takes the default (a negative one would never reach the edge).
      const int first = int(fill->colour3) > 0 ? int(fill->colour3) : UnitsToPixels(5, 1);
      const int second = int(fill->colour4) > 0 ? int(fill->colour4) : UnitsToPixels(2, 1);
      const uint32_t p1 = PremultipliedColour(fill->colour1),
                     p2 = PremultipliedColour(fill->colour2);
      // Rows down the rectangle, or columns across it when vertical.
      const int from = vertical ? left : top, to = vertical ? right : bottom;
      for (int pos = from, band = 0; pos < to; band ^= 1) {
        const int thickness = band ? (second > 0 ? second : 1) : (first > 0 ? first : 1);
        const int stop = pos + thickness < to ? pos + thickness : to;
        Solid(work, vertical ? Area{pos, top, stop, bottom} : Area{left, pos, right, stop},
              band ? p2 : p1);
        pos = stop;
      }
      break;
    }
    default: Solid(work, a, 0); break;
  }
}
