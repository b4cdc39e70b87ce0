// How lines are drawn: no line, a solid line or a dashed one, of a width in pixels and a colour
// 0x00BBGGRR (the alpha byte, if any, is ignored: lines are opaque).
#pragma once

#include <cstdint>

namespace plat {

enum class PenStyle { Null = 0, Solid = 1, Dash = 2 };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;
  uint32_t color = 0;
};

inline bool operator==(const Pen& a, const Pen& b) {
  return a.style == b.style && a.width == b.width && a.color == b.color;
}

}  // namespace plat
