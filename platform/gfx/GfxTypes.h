// Small value types of the drawing layer: a point and a rectangle in pixels (left and top
// inclusive, right and bottom exclusive), and the colour forms it converts between.
#pragma once

#include <cstdint>

namespace plat {

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

inline Rect MakeRect(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

// The common part of two rectangles; empty (all zero) when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.IsEmpty()) return Rect{};
  return r;
}

// A colour value 0x00BBGGRR (red in the low byte) as an opaque premultiplied pixel 0xAARRGGBB,
// which is B, G, R, A in memory order.
inline uint32_t OpaquePixelFromColorRef(uint32_t colorRef) {
  return 0xff000000u | ((colorRef & 0xffu) << 16) | (colorRef & 0xff00u) | ((colorRef >> 16) & 0xffu);
}

}  // namespace plat
