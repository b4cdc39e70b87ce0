// Per-channel arithmetic on 8-bit premultiplied pixels, rounded the way pixman rounds, so that
// our blending agrees with it to the byte.
#pragma once

#include <cstdint>

namespace plat {

// a x b / 255, rounded to nearest.
inline uint32_t MulUn8(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 0x80;
  return ((t >> 8) + t) >> 8;
}

// All four channels of a pixel times an 8-bit factor, two channels at a time.
inline uint32_t MulPixel(uint32_t p, uint32_t f) {
  uint32_t rb = (p & 0x00ff00ffu) * f + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((p >> 8) & 0x00ff00ffu) * f + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Channel-wise sum, each channel saturated at 255.
inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
  uint32_t rb = (a & 0x00ff00ffu) + (b & 0x00ff00ffu);
  rb |= 0x01000100u - ((rb >> 8) & 0x00ff00ffu);
  uint32_t ag = ((a >> 8) & 0x00ff00ffu) + ((b >> 8) & 0x00ff00ffu);
  ag |= 0x01000100u - ((ag >> 8) & 0x00ff00ffu);
  return (rb & 0x00ff00ffu) | ((ag & 0x00ff00ffu) << 8);
}

// Source over destination, both premultiplied.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  uint32_t alpha = src >> 24;
  if (alpha == 0xff) return src;
  if (src == 0) return dst;
  return AddSaturated(src, MulPixel(dst, 255 - alpha));
}

// Straight (not premultiplied) channels to premultiplied, and back.
inline uint32_t Premultiply(uint32_t straight) {
  uint32_t a = straight >> 24;
  if (a == 0xff) return straight;
  return (MulPixel(straight | 0xff000000u, a) & 0x00ffffffu) | (a << 24);
}
inline uint32_t Unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 0xff) return p;
  if (a == 0) return 0;
  auto channel = [a](uint32_t c) {
    uint32_t v = (c * 255 + a / 2) / a;
    return v > 255 ? 255u : v;
  };
  return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
         channel(p & 0xff);
}

}  // namespace plat
