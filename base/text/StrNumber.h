// Number conversions of the library's text: decimal and hexadecimal integers, floats by integer
// arithmetic, and integer to text in any radix. The parsers stop at the first unit they do not
// accept and return what they have (0 without digits).
#pragma once

#include "base/core/YTypes.h"

// White space, an optional '+' or '-', decimal digits; wraps on overflow.
int StrToIntW(const YWCHAR* text);
int StrToIntA(const char* text);
// White space, then hexadecimal digits (no sign, no "0x"); wraps on overflow.
int StrHexToIntW(const YWCHAR* text);
int StrHexToIntA(const char* text);
// White space, sign, digits, fraction, exponent, to a 32-bit float with integer arithmetic only:
// results within one unit in the last place; too large gives the largest finite float, too small
// gives 0.
float StrToFloatW(const YWCHAR* text);
float StrToFloatA(const char* text);

// Units StrFromIntRadixW may write: '-', 32 binary digits and the terminator.
constexpr int YINT_TEXT_MAX = 34;
// value in radix 2 to 36 (digits 0-9 then A-Z); a negative value gets '-' and its magnitude.
// Returns the length written, or 0 (with an empty text) for a radix outside 2 to 36.
int StrFromIntRadixW(YWCHAR* buffer, int value, int radix);
int StrFromIntW(YWCHAR* buffer, int value);
