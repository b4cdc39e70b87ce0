#include "base/text/StrFunctionsA.h"

#include "base/text/StrTextTemplates.h"

int StrLenA(const char* text) { return strtext::Length(text); }

char* StrCopyA(char* dst, const char* src) {
  strtext::CopyCount(dst, src);
  return dst;
}

int StrCopyCountA(char* dst, const char* src) { return strtext::CopyCount(dst, src); }

char* StrCopyNA(char* dst, const char* src, int n) {
  for (int i = 0; i < n; ++i) {
    dst[i] = src[i];
    if (!src[i]) break;
  }
  return dst;
}

char* StrCatA(char* dst, const char* src) {
  strtext::CopyCount(dst + strtext::Length(dst), src);
  return dst;
}

int StrCompareA(const char* a, const char* b) { return strtext::Compare(a, b, -1, false); }

int StrCompareNA(const char* a, const char* b, int n) {
  return n <= 0 ? 0 : strtext::Compare(a, b, n, false);
}

int StrCompareNoCaseA(const char* a, const char* b) { return strtext::Compare(a, b, -1, true); }

int StrCompareNoCaseNA(const char* a, const char* b, int n) {
  return n <= 0 ? 0 : strtext::Compare(a, b, n, true);
}

const char* StrFindA(const char* text, const char* what) { return strtext::Find(text, what); }

const char* StrFindCharA(const char* text, char unit, int start) {
  return strtext::FindChar(text, unit, start);
}

const char* StrSkipSpaceA(const char* text) { return strtext::SkipSpace(text); }

const char* StrNextLineA(const char* text) {
  while (*text && *text != '\r' && *text != '\n') ++text;
  if (*text == '\r') {
    ++text;
    if (*text == '\n') ++text;
  } else if (*text == '\n') {
    ++text;
  }
  return text;
}

char* StrDupA(const char* text) { return strtext::Dup(text, -1); }
