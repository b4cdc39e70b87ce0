/*
 * Scales a rectangle of one 32-bit surface into another with fixed-point arithmetic. BilinearScale
 * checks the surfaces and the source rectangle, then walks the destination with 16.16 source
 * positions u and v. The whole part of a position picks a source pixel and the top eight fraction
 * bits give the weights. Blend4 serves pixels with neighbours both ways, Blend2 those in the last
 * source row or column.
 */
#include "ui/images/BilinearScale.h"

#include <cstdint>

namespace {

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xff; }

// Per byte channel: the four-pixel blend, the vertical blend and the horizontal blend.
uint32_t Blend4(uint32_t a0, uint32_t a1, uint32_t b0, uint32_t b1, uint32_t wx0, uint32_t wx1,
                uint32_t wy0, uint32_t wy1) {
  // Each weight pair sums to 256, so a channel reaches at most 255 * 256 * 256 before the shift by
  // 16, which fits 32 bits and returns to 0..255.
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) {
    uint32_t v = ((Channel(a0, s) * wx0 + Channel(a1, s) * wx1) * wy0 +
                  (Channel(b0, s) * wx0 + Channel(b1, s) * wx1) * wy1) >>
                 16;
    out |= v << s;
  }
  return out;
}

uint32_t Blend2(uint32_t a, uint32_t b, uint32_t w0, uint32_t w1) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) out |= ((Channel(a, s) * w0 + Channel(b, s) * w1) >> 8) << s;
  return out;
}

}  // namespace

int BilinearScale(plat::Surface& dst, int x, int y, int w, int h, const plat::Surface& src,
                  int srcX, int srcY, int srcW, int srcH) {
  if (!dst.IsValid() || !src.IsValid() || dst.BitsPerPixel() != 32 || src.BitsPerPixel() != 32)
    return 0;
  if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0 || srcX < 0 || srcY < 0 ||
      srcX + srcW > src.Width() || srcY + srcH > src.Height()) {
    return 0;
  }
  // A destination axis of one pixel samples the first source pixel (its step would divide by 0).
  const int64_t sx = w > 1 ? (int64_t{srcW - 1} << 16) / (w - 1) + 1 : 0;
  // The added 1 makes up for the rounded-down division, so the last pixel reaches the last source
  // row. With srcH 3 and h 5 the step is 32769 and the fifth row lies at 131076, just past lastRow
  // 131072.
  const int64_t sy = h > 1 ? (int64_t{srcH - 1} << 16) / (h - 1) + 1 : 0;
  const int64_t lastCol = int64_t{srcW - 1} << 16, lastRow = int64_t{srcH - 1} << 16;
  int64_t v = 0;
  for (int j = 0; j < h; ++j, v += sy) {
    const int ty = y + j;
    // A skipped row still advances v in the loop header, so clipping at the top does not shift the
    // picture.
    if (ty < 0 || ty >= dst.Height()) continue;
    uint32_t* out = dst.Row32(ty);
    const int r = int(v >> 16);
    const uint32_t* rowA = src.Row32(srcY + r) + srcX;
    // The last source row has no row below it; rowA stands in and the blend runs horizontally
    // only.
    const uint32_t* rowB = v < lastRow ? src.Row32(srcY + r + 1) + srcX : rowA;
    const uint32_t f = uint32_t(v >> 8) & 0xff, wy0 = 256 - f, wy1 = f;
    int64_t u = 0;
    for (int i = 0; i < w; ++i, u += sx) {
      const int tx = x + i;
      const int c = int(u >> 16);
      const uint32_t g = uint32_t(u >> 8) & 0xff, wx0 = 256 - g, wx1 = g;
      uint32_t p;
      if (v < lastRow) {
        p = u < lastCol ? Blend4(rowA[c], rowA[c + 1], rowB[c], rowB[c + 1], wx0, wx1, wy0, wy1)
                        : Blend2(rowA[c], rowB[c], wy0, wy1);
      } else {
        p = u < lastCol ? Blend2(rowA[c], rowA[c + 1], wx0, wx1) : rowA[c];
      }
      if (tx >= 0 && tx < dst.Width()) out[tx] = p;
    }
  }
  return 1;
}
