// The library's own terminated narrow-text functions: the byte twins of the wide functions in
// base/StrFunctionsW.h, with the same contracts unless noted. Narrow text is UTF-8, but these
// functions see bytes; case folding touches ASCII letters only.
#pragma once

#include "base/text/StrFunctionsW.h"
#include "base/core/YTypes.h"

int StrLenA(const char* text);
char* StrCopyA(char* dst, const char* src);
int StrCopyCountA(char* dst, const char* src);
// Copies at most n bytes and stops after the terminator (the rest of the n bytes is left as it
// was). No terminator is written when src has n bytes or more. Returns dst.
char* StrCopyNA(char* dst, const char* src, int n);
char* StrCatA(char* dst, const char* src);

int StrCompareA(const char* a, const char* b);
int StrCompareNA(const char* a, const char* b, int n);
int StrCompareNoCaseA(const char* a, const char* b);
// Case-folded comparison of at most n bytes (header names, markup units).
int StrCompareNoCaseNA(const char* a, const char* b, int n);

const char* StrFindA(const char* text, const char* what);
const char* StrFindCharA(const char* text, char unit, int start = 0);
const char* StrSkipSpaceA(const char* text);
// Start of the next line (after CR, LF or CR LF), or the terminator when there is none.
const char* StrNextLineA(const char* text);

inline char* StrFindA(char* text, const char* what) {
  return const_cast<char*>(StrFindA(static_cast<const char*>(text), what));
}
inline char* StrFindCharA(char* text, char unit, int start = 0) {
  return const_cast<char*>(StrFindCharA(static_cast<const char*>(text), unit, start));
}
inline char* StrSkipSpaceA(char* text) {
  return const_cast<char*>(StrSkipSpaceA(static_cast<const char*>(text)));
}
inline char* StrNextLineA(char* text) {
  return const_cast<char*>(StrNextLineA(static_cast<const char*>(text)));
}

char* StrDupA(const char* text);
