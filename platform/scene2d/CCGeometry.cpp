/*
 * Combines, inverts and applies 2D affine transforms as plain float arithmetic, with no state kept
 * between calls.
 */
#include "platform/scene2d/CCGeometry.h"

#include <algorithm>

namespace cocos2d {

CCAffineTransform CCAffineTransform::concat(const CCAffineTransform& f) const {
  CCAffineTransform r;
  r.a = a * f.a + c * f.b;
  r.b = b * f.a + d * f.b;
  r.c = a * f.c + c * f.d;
  r.d = b * f.c + d * f.d;
  // The first transform's offset passes through this one's linear part: a scale of 2 after a move
  // by 3 gives tx = 6.
  r.tx = a * f.tx + c * f.ty + tx;
  r.ty = b * f.tx + d * f.ty + ty;
  return r;
}

CCAffineTransform CCAffineTransform::invert() const {
  float det = a * d - b * c;
  if (det == 0) return identity();
  CCAffineTransform r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = (c * ty - d * tx) / det;
  r.ty = (b * tx - a * ty) / det;
  return r;
}

CCRect CCAffineTransform::applyToRect(const CCRect& rect) const {
  float x0 = rect.origin.x, y0 = rect.origin.y;
  float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
  // A rotation can make any corner the extreme one. A quarter turn (a=0, b=1, c=-1, d=0) of {0, 0,
  // 2, 1} yields {-1, 0, 1, 2}.
  CCPoint p[4] = {apply({x0, y0}), apply({x1, y0}), apply({x0, y1}), apply({x1, y1})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const CCPoint& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace cocos2d
