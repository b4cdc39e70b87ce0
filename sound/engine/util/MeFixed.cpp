#include "sound/engine/util/MeFixed.h"

uint32_t me_fx_udiv(uint32_t a, uint32_t b) {
  if (a == 0) return 0;
  if (b == 0) return 0xFFFFFFFFu;
  int n = 15;
  while (!(b & 0x80000000u)) {
    b <<= 1;
    --n;
  }
  while (!(a & 0x80000000u)) {
    a <<= 1;
    ++n;
  }
  uint32_t q = 0;
  uint32_t d = 0x80000000u;
  while (b && a && d) {
    if (a >= b) {
      a -= b;
      q += d;
    }
    b >>= 1;
    d >>= 1;
  }
  if (n >= 0) return n >= 32 ? 0 : q >> n;
  if (n == -1 && q < 0x7FFFFFFFu) return q << 1;
  return 0xFFFFFFFFu;
}

int32_t me_fx_div(int32_t a, int32_t b) {
  // Magnitudes in unsigned arithmetic: -INT32_MIN does not fit a signed value.
  uint32_t ma = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
  uint32_t mb = b < 0 ? 0u - static_cast<uint32_t>(b) : static_cast<uint32_t>(b);
  uint32_t q = me_fx_udiv(ma, mb);
  if (q > 0x7FFFFFFFu) q = 0x7FFFFFFFu;
  bool negative = (a < 0) != (b < 0);
  return negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q);
}

int32_t me_fx_log10(uint32_t v) {
  if (v == 0) return -315652;
  int32_t e = 0;
  while (v >= 0xA0000u) {
    v /= 10;
    e += 0x10000;
  }
  while (v < 0x10000u) {
    v *= 10;
    e -= 0x10000;
  }
  uint32_t q = ((v - 0x10000u) << 9) / 9;
  uint32_t i = q >> 16;
  uint32_t f = q & 0xFFFF;
  int32_t lo = kMeLog10Table[i];
  int32_t step = kMeLog10Table[i + 1] - lo;
  return e + lo + static_cast<int32_t>((static_cast<uint32_t>(step) * f) >> 16);
}

uint32_t me_fx_pow2(int32_t x) {
  if (x == 0) return 0x10000;
  if (x <= -0x100000) return 1;
  int32_t n = x >> 16;  // floor
  if (n >= 16) return 0xFFFFFFFFu;
  uint32_t f = static_cast<uint32_t>(x) & 0xFFFF;
  uint32_t i = f >> 7;
  uint32_t lo = kMePow2Table[i];
  uint32_t v = lo + (((kMePow2Table[i + 1] - lo) * (f & 0x7F)) >> 7);
  int32_t s = n - 8;
  if (s >= 0) return v << s;
  int32_t r = -s;
  return (v + (1u << (r - 1))) >> r;
}

uint32_t me_fx_pow10(int32_t x) {
  if (x == 0) return 0x10000;
  // x * log2(10) in 16.16, wrapping like the 32-bit products it is made of.
  auto whole = static_cast<uint32_t>(x >> 16);
  uint32_t frac = static_cast<uint32_t>(x) & 0xFFFF;
  uint32_t e = whole * 217706u + frac * 3u + ((frac * 21098u) >> 16);
  return me_fx_pow2(static_cast<int32_t>(e));
}
