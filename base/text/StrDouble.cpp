/*
 * Turns a double into decimal text in two steps. StrDoubleToDigits scales the value by powers of
 * ten, takes its digits with integer arithmetic and rounds them to the places the conversion
 * shows. StrFormatDouble then lays the digits out with sign, point and exponent, and supplies '0'
 * wherever the digits have run out. Infinity and NaN travel the same path as ready-made digit
 * texts with exponent 0.
 */
#include "base/text/StrDouble.h"

#include <cmath>

namespace {

// 10^0 .. 10^16 as integers, for the digit arithmetic.
constexpr uint64_t kPow10[17] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull};

// The scaling ladder: 1e15, 1e30, ..., 1e300.
constexpr double kLadder[20] = {1e15,  1e30,  1e45,  1e60,  1e75,  1e90,  1e105,
                                1e120, 1e135, 1e150, 1e165, 1e180, 1e195, 1e210,
                                1e225, 1e240, 1e255, 1e270, 1e285, 1e300};

void CopyText(char* dst, const char* src) {
  while ((*dst++ = *src++) != 0) {
  }
}

char LowerConversion(int conversion) {
  return (conversion >= 'A' && conversion <= 'Z') ? static_cast<char>(conversion + 32)
                                                  : static_cast<char>(conversion);
}

// Both steps call this, so a precision passes through twice; the second pass leaves the first
// one's result unchanged.
int NormalisePrecision(char conversion, int precision) {
  if (precision < 0) precision = 6;
  if (precision > YDOUBLE_PRECISION_MAX) precision = YDOUBLE_PRECISION_MAX;
  if (conversion == 'g' && precision == 0) precision = 1;
  return precision;
}

// Brings value (> 0, finite) into [1, 1e15); returns the decades taken out.
int ScaleIntoRange(double* value) {
  double v = *value;
  int exponent = 0;
  if (v >= 1e15) {
    for (int k = 19; k >= 0; --k) {
      // The largest rung that fits is enough: 2e31 is divided by 1e30, which leaves 20 and records
      // 30 decades.
      if (v >= kLadder[k]) {
        v /= kLadder[k];
        exponent += 15 * (k + 1);
        break;
      }
    }
  } else {
    // Subnormal values lie below 1e-308, so one rung of 1e300 may not be enough: keep climbing
    // until the value reaches 1.
    while (v < 1) {
      // Looks for the smallest rung that lifts v to at least 1: 2e-20 skips 1e15 and takes 1e30,
      // giving 2e10 and exponent -30.
      int k = 0;
      while (k < 20 && v * kLadder[k] < 1) ++k;
      if (k == 20) {
        v *= 1e300;
        exponent -= 300;
        continue;
      }
      v *= kLadder[k];
      exponent -= 15 * (k + 1);
    }
  }
  // Each rung rounds once, which may leave the value a hair outside the range.
  while (v >= 1e15) {
    v /= 10;
    ++exponent;
  }
  while (v < 1) {
    v *= 10;
    --exponent;
  }
  *value = v;
  return exponent;
}

}  // namespace

void StrDoubleToDigits(YDoubleDigits* out, double value, int conversion, int precision) {
  out->sign = 0;
  out->kind = YDOUBLE_NUMBER;
  out->exponent = 0;
  // NaN, zero and infinity must leave before the scaling, whose loops only end for a finite value
  // above 0.
  if (std::isnan(value)) {
    out->kind = YDOUBLE_NAN;
    CopyText(out->digits, "1#QNAN0000000000");
    return;
  }
  // Negative zero also compares equal to 0, so it gets no sign.
  if (value == 0) {
    CopyText(out->digits, "0000000000000000");
    return;
  }
  if (value < 0) {
    out->sign = '-';
    value = -value;
  }
  if (std::isinf(value)) {
    out->kind = YDOUBLE_INFINITY;
    // Laid out like ordinary digits: at precision 6 the f conversion prints 1.#INF00.
    CopyText(out->digits, "1#INF00000000000");
    return;
  }
  char conv = LowerConversion(conversion);
  precision = NormalisePrecision(conv, precision);

  int exponent = ScaleIntoRange(&value);
  int leading = 0;  // digits before the point, minus one
  while (leading < 14 && value >= static_cast<double>(kPow10[leading + 1])) ++leading;
  exponent += leading;
  // 16 digits, then rounded to 15. Both the product and the rounding may carry into one more
  // digit; that digit is dropped and the exponent raised.
  uint64_t digits = static_cast<uint64_t>(value * static_cast<double>(kPow10[15 - leading]));
  digits = (digits + 5) / 10;
  while (digits >= kPow10[15]) {
    digits /= 10;
    ++exponent;
  }

  bool fixed = conv == 'f' || (conv == 'g' && exponent >= -4 && exponent <= 6);
  // Counts the digits the layout will show. With f at precision 2, 1234.5 (exponent 3) shows 6 and
  // 0.006 (exponent -3) shows 0. In the fixed form of g the precision also counts places after the
  // point.
  int shown = fixed ? exponent + precision + 1 : precision + 1;
  if (shown < 15) {
    if (shown >= 1) {
      // With 6 digits shown the unit is 10^9, and 123450000000000 becomes 123450.
      uint64_t unit = kPow10[15 - shown];
      digits = (digits + unit / 2) / unit;
      if (digits >= kPow10[shown]) {  // 9.99 -> 10.0
        digits /= 10;
        ++exponent;
      }
    } else if (shown == 0 && digits >= 5 * kPow10[14]) {
      // No digit of the value is shown; it rounds up to one unit of the last shown place.
      digits = 1;
      // 0.006 at precision 2 ends as digit 1 with exponent -2, which is laid out as 0.01.
      ++exponent;
    } else {
      digits = 0;
      // With the single digit 0, exponent -1 makes the layout print zeros only.
      exponent = -1;
    }
  }

  char reversed[17];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits);
  for (int i = 0; i < n; ++i) out->digits[i] = reversed[n - 1 - i];
  out->digits[n] = 0;
  out->exponent = exponent;
}

int StrFormatDouble(char* out, double value, int conversion, int precision, int upper) {
  char conv = LowerConversion(conversion);
  precision = NormalisePrecision(conv, precision);
  YDoubleDigits d;
  StrDoubleToDigits(&d, value, conv, precision);

  const char* next = d.digits;
  // Needed when more places are shown than digits exist: 1e20 with f at precision 0 has 15 stored
  // digits, and the last six zeros come from here.
  auto digit = [&next]() -> char { return *next ? *next++ : '0'; };
  char* p = out;
  if (d.sign) *p++ = '-';
  int e = d.exponent;
  bool fixed = conv == 'f' || (conv == 'g' && e >= -4 && e <= 6);
  if (fixed) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) *p++ = digit();
      if (precision > 0) {
        *p++ = '.';
        for (int i = 0; i < precision; ++i) *p++ = digit();
      }
    } else {
      *p++ = '0';
      if (precision > 0) {
        *p++ = '.';
        // 0.00123 at precision 4 has exponent -3: two zeros follow the point and two places remain
        // for digits, giving 0.0012. The cap keeps a very small value from writing more places
        // than asked for.
        int zeros = -e - 1 < precision ? -e - 1 : precision;
        for (int i = 0; i < zeros; ++i) *p++ = '0';
        for (int i = zeros; i < precision; ++i) *p++ = digit();
      }
    }
  } else {
    *p++ = digit();
    if (precision > 0) {
      *p++ = '.';
      for (int i = 0; i < precision; ++i) *p++ = digit();
    }
    *p++ = upper ? 'E' : 'e';
    *p++ = e < 0 ? '-' : '+';
    // Three digits suffice, since the decimal exponents of doubles run from -324 to 308.
    int magnitude = e < 0 ? -e : e;
    *p++ = static_cast<char>('0' + magnitude / 100 % 10);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
  }
  *p = 0;
  return static_cast<int>(p - out);
}
