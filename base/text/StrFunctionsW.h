// The library's own terminated wide-text (UTF-16) functions. They work on 16-bit units, fold
// case for ASCII letters only and do not test their pointers: a null text is the caller's error.
#pragma once

#include "base/core/YTypes.h"

// White space, wherever the text functions skip it: the units 9 to 13 and the space.
inline bool StrIsSpaceUnit(unsigned unit) { return unit == ' ' || (unit >= 9 && unit <= 13); }

int StrLenW(const YWCHAR* text);
// Copies with the terminator; returns dst.
YWCHAR* StrCopyW(YWCHAR* dst, const YWCHAR* src);
// Copies with the terminator; returns the number of units copied, terminator not counted.
int StrCopyCountW(YWCHAR* dst, const YWCHAR* src);
// Copies at most n units and fills the rest of the n units with zeros. No terminator is written
// when src has n units or more; nothing is written past n units. Returns dst.
YWCHAR* StrCopyNW(YWCHAR* dst, const YWCHAR* src, int n);
// Appends src; returns dst.
YWCHAR* StrCatW(YWCHAR* dst, const YWCHAR* src);

// Ordinal comparisons: the difference of the first unequal units as unsigned values, 0 when equal.
int StrCompareW(const YWCHAR* a, const YWCHAR* b);
int StrCompareNW(const YWCHAR* a, const YWCHAR* b, int n);
int StrCompareNoCaseW(const YWCHAR* a, const YWCHAR* b);

// First occurrence of what in text; an empty what gives text; none gives null.
const YWCHAR* StrFindW(const YWCHAR* text, const YWCHAR* what);
// First occurrence of unit at or after index start (never the terminator); null when absent or
// when start lies past the end of the text.
const YWCHAR* StrFindCharW(const YWCHAR* text, YWCHAR unit, int start = 0);
// Last occurrence of unit: in the whole text when limit is below 0, otherwise among the
// positions 0 to limit inclusive (never past the terminator); null when absent.
const YWCHAR* StrFindLastCharW(const YWCHAR* text, YWCHAR unit, int limit = -1);
// Pointer past leading white space.
const YWCHAR* StrSkipSpaceW(const YWCHAR* text);

// Non-const twins of the searches, for callers that edit the text they search.
inline YWCHAR* StrFindW(YWCHAR* text, const YWCHAR* what) {
  return const_cast<YWCHAR*>(StrFindW(static_cast<const YWCHAR*>(text), what));
}
inline YWCHAR* StrFindCharW(YWCHAR* text, YWCHAR unit, int start = 0) {
  return const_cast<YWCHAR*>(StrFindCharW(static_cast<const YWCHAR*>(text), unit, start));
}
inline YWCHAR* StrFindLastCharW(YWCHAR* text, YWCHAR unit, int limit = -1) {
  return const_cast<YWCHAR*>(StrFindLastCharW(static_cast<const YWCHAR*>(text), unit, limit));
}
inline YWCHAR* StrSkipSpaceW(YWCHAR* text) {
  return const_cast<YWCHAR*>(StrSkipSpaceW(static_cast<const YWCHAR*>(text)));
}

// Change A-Z to a-z (or the reverse) in place; return text.
YWCHAR* StrLowerW(YWCHAR* text);
YWCHAR* StrUpperW(YWCHAR* text);

// New MemAlloc copies (free with MemFree); null when out of memory. StrDupNW copies the first n
// units (n below 0: all of them) and terminates the copy.
YWCHAR* StrDupW(const YWCHAR* text);
YWCHAR* StrDupNW(const YWCHAR* text, int n);
