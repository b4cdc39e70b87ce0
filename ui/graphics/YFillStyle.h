// How a shape is filled and framed: the style word (corner, edge, direction and fill-mode bits),
// the corner diameters and four colours 0xAABBGGRR (for stripes, colours 3 and 4 are the band
// thicknesses).
#pragma once

#include <cstdint>

enum YFillStyleBits : uint32_t {
  YFS_ROUND_TOP_LEFT = 0x1000,
  YFS_ROUND_TOP_RIGHT = 0x2000,
  YFS_ROUND_BOTTOM_LEFT = 0x4000,
  YFS_ROUND_BOTTOM_RIGHT = 0x8000,
  YFS_ROUND_ALL = 0xf000,
  YFS_EDGE_LEFT = 0x10000,
  YFS_EDGE_RIGHT = 0x20000,
  YFS_EDGE_TOP = 0x40000,
  YFS_EDGE_BOTTOM = 0x80000,
  YFS_EDGE_ALL = 0xf0000,
  YFS_VERTICAL = 0x100000,
  YFS_AUTO_CORNERS = 0x400000,
  YFS_AUTO_EDGES = 0x800000,
};

enum YFillMode {
  YFILL_NONE = 0,
  YFILL_SOLID = 1,
  YFILL_G1C2 = 2,
  YFILL_G2C3 = 3,
  YFILL_G2C4 = 4,
  YFILL_G3C4 = 5,
  YFILL_LINES = 6
};

inline uint32_t FillModeBits(int mode) { return uint32_t(mode & 0xf) << 24; }

struct YFillStyle {
  uint32_t style;
  int cornerWidth;
  int cornerHeight;
  uint32_t colour1;
  uint32_t colour2;
  uint32_t colour3;
  uint32_t colour4;
};
