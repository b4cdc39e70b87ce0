// Points, sizes, rectangles and 2D affine transforms in engine points (origin bottom-left).
#pragma once

namespace cocos2d {

struct CCPoint {
  float x = 0;
  float y = 0;
  CCPoint() = default;
  CCPoint(float px, float py) : x(px), y(py) {}
  bool operator==(const CCPoint&) const = default;
};

struct CCSize {
  float width = 0;
  float height = 0;
  CCSize() = default;
  CCSize(float w, float h) : width(w), height(h) {}
  bool operator==(const CCSize&) const = default;
};

struct CCRect {
  CCPoint origin;
  CCSize size;
  CCRect() = default;
  CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  bool operator==(const CCRect&) const = default;
  // Closed on the low edges, open on the high ones, so touching rectangles never share a point.
  bool containsPoint(const CCPoint& p) const {
    return p.x >= origin.x && p.x < origin.x + size.width && p.y >= origin.y &&
           p.y < origin.y + size.height;
  }
};

inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }
inline CCPoint CCPointMake(float x, float y) { return CCPoint(x, y); }
inline CCSize CCSizeMake(float w, float h) { return CCSize(w, h); }
inline CCRect CCRectMake(float x, float y, float w, float h) { return CCRect(x, y, w, h); }
inline const CCPoint CCPointZero{};
inline const CCSize CCSizeZero{};
inline const CCRect CCRectZero{};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct CCAffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static CCAffineTransform identity() { return {}; }
  CCPoint apply(const CCPoint& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform after `first`: (this * first)(p) == this(first(p)).
  CCAffineTransform concat(const CCAffineTransform& first) const;
  // The inverse; identity when the transform is singular (a zero scale maps everything to a line).
  CCAffineTransform invert() const;
  // The smallest axis-aligned rectangle holding the transformed rectangle.
  CCRect applyToRect(const CCRect& r) const;
};

}  // namespace cocos2d
