// Sizes and points beside YRect, and the rectangle functions the toolkit uses everywhere.
#pragma once

#include "base/core/YRect.h"

struct YSize {
  int cx;
  int cy;
};

struct YPoint {
  int x;
  int y;
};

inline void SetRect(YRect* r, int left, int top, int right, int bottom) {
  *r = YRect{left, top, right, bottom};
}
inline void CopyRect(YRect* dst, const YRect* src) { *dst = *src; }
inline void ZeroRect(YRect* r) { *r = YRect{0, 0, 0, 0}; }
// Left and top inclusive, right and bottom exclusive.
inline bool PointInRect(const YRect* r, int x, int y) {
  return x >= r->left && x < r->right && y >= r->top && y < r->bottom;
}
// True only when the two share at least one pixel.
inline bool RectsIntersect(const YRect* a, const YRect* b) {
  return a->left < b->right && b->left < a->right && a->top < b->bottom && b->top < a->bottom;
}
// Left and top grow by dx, dy; right and bottom shrink by them.
inline void DeflateRect(YRect* r, int dx, int dy) {
  r->left += dx;
  r->top += dy;
  r->right -= dx;
  r->bottom -= dy;
}
