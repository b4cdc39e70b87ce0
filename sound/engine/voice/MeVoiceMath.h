// Saturating 16.16 arithmetic for the voice's control path (once per block, never per frame).
#pragma once

#include <cstdint>

inline int32_t me_sat32(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Signed 16.16 product through a 64-bit intermediate; the result saturates.
inline int32_t me_fx_mul_sat(int32_t a, int32_t b) { return me_sat32((int64_t{a} * b) >> 16); }

// Unsigned 16.16 product; the result saturates at 0xFFFFFFFF.
inline uint32_t me_fx_umul_sat(uint32_t a, uint32_t b) {
  uint64_t p = (uint64_t{a} * b) >> 16;
  return p > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(p);
}

inline int32_t me_clamp32(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
