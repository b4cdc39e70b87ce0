// The library's own double-to-text conversion: at most 15 significant digits, a three-digit
// exponent, and "1#QNAN" / "1#INF" for the values that are not numbers. The formatter's e, f and
// g conversions are built on it.
#pragma once

#include "base/core/YTypes.h"

// Largest precision the conversion honours.
constexpr int YDOUBLE_PRECISION_MAX = 512;
// Bytes StrFormatDouble may write, terminator included: a sign, the 309 integer digits of the
// largest double, the point and 512 fraction digits (the longest case, %.512f of 1e308).
constexpr int YDOUBLE_TEXT_MAX = 832;

enum YDoubleKind { YDOUBLE_NUMBER = 0, YDOUBLE_NAN = 1, YDOUBLE_INFINITY = 2 };

struct YDoubleDigits {
  char sign;        // '-' or 0
  int kind;         // YDoubleKind
  int exponent;     // the value is d1.d2d3... x 10^exponent
  char digits[17];  // terminated, at most 16 digits
};

// The digit step: the value's digits rounded for conversion 'e', 'f' or 'g' at the precision.
void StrDoubleToDigits(YDoubleDigits* out, double value, int conversion, int precision);
// One floating-point conversion ('e', 'f' or 'g'; precision below 0 means 6, above 512 means
// 512) into out, which holds YDOUBLE_TEXT_MAX bytes; upper selects 'E'. The g conversion's
// trailing zeros are kept here (the formatter drops them). Returns the length.
int StrFormatDouble(char* out, double value, int conversion, int precision, int upper);
