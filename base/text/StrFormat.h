// The library's printf-style formatter, in a wide and a narrow form. It follows the printf
// family with decisions of its own:
// - sizes: 'h' 16-bit, 'l' and "I32" 32-bit (pass int32_t), 'L' and "I64" 64-bit (pass int64_t);
//   'F', 'N' and 'w' are accepted and ignored; an 'I' not followed by 64 or 32 prints itself;
// - %s and %c take text of the engine's own width, %S and %C text of the other width (the
//   opposite of glibc's meaning, so these formats are never handed to the C library);
// - a null text prints "(null)"; precisions are capped at 512;
// - %p prints the full pointer width in hexadecimal with the prefix 0x (none for a null pointer);
// - e, f and g use the library's own double conversion (15 significant digits, three-digit
//   exponents), and g with an exponent from -4 to 6 keeps as many places as f would;
// - output stops at the maximum count without an error, and a null output measures.
// The format is always the program's own text; outside text goes in as a %s argument.
#pragma once

#include <cstdarg>

#include "base/core/YTypes.h"

// Writes at most maxCount units (0 or below: unlimited) to out, or only counts them when out is
// null. A terminator is written when there is room left for it, so a truncated result is not
// terminated. Returns the number of units written (or that would be written), never more than
// maxCount. args is only copied, never consumed, so the same list can be passed again (measure,
// then write).
int StrFormatExW(YWCHAR* out, int maxCount, const YWCHAR* format, va_list args);
int StrFormatExA(char* out, int maxCount, const char* format, va_list args);

// Unlimited forms.
int StrFormatW(YWCHAR* out, const YWCHAR* format, ...);
int StrFormatA(char* out, const char* format, ...);
int StrFormatVA(char* out, const char* format, va_list args);
