// Small value types of the drawing layer: rectangles in pixels (platform/Geometry.h) and the
// colour forms it converts between.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace plat {

inline Rect MakeRect(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

// A colour value 0x00BBGGRR (red in the low byte) as an opaque premultiplied pixel 0xAARRGGBB,
// which is B, G, R, A in memory order.
inline uint32_t OpaquePixelFromColorRef(uint32_t colorRef) {
  return 0xff000000u | ((colorRef & 0xffu) << 16) | (colorRef & 0xff00u) |
         ((colorRef >> 16) & 0xffu);
}

}  // namespace plat
