#include "base/text/StrNumber.h"

#include <cstring>
#include <type_traits>

#include "base/text/StrFunctionsW.h"

namespace {

template <typename U>
unsigned Unit(U u) {
  return static_cast<std::make_unsigned_t<U>>(u);
}

template <typename U>
const U* SkipSpace(const U* p) {
  while (StrIsSpaceUnit(Unit(*p))) ++p;
  return p;
}

bool IsDigit(unsigned u) { return u >= '0' && u <= '9'; }

template <typename U>
int ParseInt(const U* p) {
  p = SkipSpace(p);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t value = 0;
  for (; IsDigit(Unit(*p)); ++p) value = value * 10u + (Unit(*p) - '0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

int HexValue(unsigned u) {
  if (u >= '0' && u <= '9') return static_cast<int>(u - '0');
  if (u >= 'a' && u <= 'f') return static_cast<int>(u - 'a' + 10);
  if (u >= 'A' && u <= 'F') return static_cast<int>(u - 'A' + 10);
  return -1;
}

template <typename U>
int ParseHex(const U* p) {
  p = SkipSpace(p);
  uint32_t value = 0;
  for (int d; (d = HexValue(Unit(*p))) >= 0; ++p) value = (value << 4) | static_cast<uint32_t>(d);
  return static_cast<int>(value);
}

constexpr uint64_t kMantissaFull = 0x10000000;
// Past these binary exponents the result is settled (largest float or 0), so the decade loops
// stop there and a huge written exponent costs no time.
constexpr int kBinaryExponentHigh = 400;
constexpr int kBinaryExponentLow = -400;
constexpr int kDecimalExponentCap = 100000;

float FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

template <typename U>
float ParseFloat(const U* p) {
  p = SkipSpace(p);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';

  // Decimal mantissa of about 29 bits; digits beyond it only move the decimal exponent (in the
  // integer part) or are dropped (in the fraction).
  uint64_t mantissa = 0;
  int decimalExponent = 0;
  bool full = false;
  for (; IsDigit(Unit(*p)); ++p) {
    if (full) {
      if (decimalExponent < kDecimalExponentCap) ++decimalExponent;
      continue;
    }
    mantissa = mantissa * 10 + (Unit(*p) - '0');
    full = mantissa > kMantissaFull;
  }
  if (*p == '.') {
    for (++p; IsDigit(Unit(*p)); ++p) {
      if (full) continue;
      mantissa = mantissa * 10 + (Unit(*p) - '0');
      --decimalExponent;
      full = mantissa > kMantissaFull;
    }
  }
  if (mantissa == 0) return 0.0f;
  if (*p == 'e' || *p == 'E') {
    ++p;
    bool negativeExponent = false;
    if (*p == '+' || *p == '-') negativeExponent = *p++ == '-';
    int written = 0;
    for (; IsDigit(Unit(*p)); ++p) {
      if (written < kDecimalExponentCap) written = written * 10 + static_cast<int>(Unit(*p) - '0');
    }
    decimalExponent += negativeExponent ? -written : written;
  }

  // mantissa * 10^decimalExponent becomes mantissa * 2^binaryExponent.
  int binaryExponent = 0;
  for (; decimalExponent > 0 && binaryExponent < kBinaryExponentHigh; --decimalExponent) {
    mantissa *= 10;
    if (mantissa >= kMantissaFull) {
      mantissa = (mantissa + 7) / 16;
      binaryExponent += 4;
    }
  }
  if (decimalExponent < 0) {
    while (mantissa < kMantissaFull) {
      mantissa <<= 4;
      binaryExponent -= 4;
    }
    for (; decimalExponent < 0 && binaryExponent > kBinaryExponentLow; ++decimalExponent) {
      mantissa = (mantissa + 4) / 10;
      if (mantissa < kMantissaFull) {
        mantissa <<= 4;
        binaryExponent -= 4;
      }
    }
  }

  // Normalise to 24 bits; only the last right shift rounds.
  if (mantissa < 0x800000) {
    if (mantissa <= 0xFF) {
      mantissa <<= 16;
      binaryExponent -= 16;
    }
    if (mantissa <= 0xFFFF) {
      mantissa <<= 8;
      binaryExponent -= 8;
    }
    while (mantissa < 0x800000) {
      mantissa <<= 1;
      --binaryExponent;
    }
  } else if (mantissa > 0xFFFFFF) {
    while (mantissa > 0x1FFFFFF) {
      mantissa >>= 1;
      ++binaryExponent;
    }
    mantissa = (mantissa + 1) >> 1;
    ++binaryExponent;
    if (mantissa > 0xFFFFFF) {
      mantissa = (mantissa + 1) >> 1;
      ++binaryExponent;
    }
  }

  int field = binaryExponent + 150;
  uint32_t bits;
  if (field < 0) {
    return negative ? -0.0f : 0.0f;
  } else if (field == 0) {
    // The value lies in [2^-127, 2^-126): the field of 0 means a subnormal, whose unit is twice
    // the mantissa's, so the mantissa is halved (rounding) instead of losing its leading bit.
    bits = static_cast<uint32_t>((mantissa + 1) >> 1);
  } else if (field >= 255) {
    bits = 0x7F7FFFFF;
  } else {
    bits = (static_cast<uint32_t>(field) << 23) | (static_cast<uint32_t>(mantissa) & 0x7FFFFF);
  }
  if (negative) bits |= 0x80000000u;
  return FromBits(bits);
}

}  // namespace

int StrToIntW(const YWCHAR* text) { return ParseInt(text); }
int StrToIntA(const char* text) { return ParseInt(text); }
int StrHexToIntW(const YWCHAR* text) { return ParseHex(text); }
int StrHexToIntA(const char* text) { return ParseHex(text); }
float StrToFloatW(const YWCHAR* text) { return ParseFloat(text); }
float StrToFloatA(const char* text) { return ParseFloat(text); }

int StrFromIntRadixW(YWCHAR* buffer, int value, int radix) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  buffer[0] = 0;
  if (radix < 2 || radix > 36) return 0;
  int n = 0;
  // The magnitude in unsigned arithmetic, so that the most negative integer has one too.
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    buffer[n++] = u'-';
    magnitude = 0u - magnitude;
  }
  int first = n;
  do {
    buffer[n++] = static_cast<YWCHAR>(kDigits[magnitude % static_cast<uint32_t>(radix)]);
    magnitude /= static_cast<uint32_t>(radix);
  } while (magnitude);
  buffer[n] = 0;
  for (int i = first, j = n - 1; i < j; ++i, --j) {
    YWCHAR t = buffer[i];
    buffer[i] = buffer[j];
    buffer[j] = t;
  }
  return n;
}

int StrFromIntW(YWCHAR* buffer, int value) { return StrFromIntRadixW(buffer, value, 10); }
