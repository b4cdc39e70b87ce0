#include "base/text/StrFunctionsW.h"

#include "base/text/StrTextTemplates.h"

int StrLenW(const YWCHAR* text) { return strtext::Length(text); }

YWCHAR* StrCopyW(YWCHAR* dst, const YWCHAR* src) {
  strtext::CopyCount(dst, src);
  return dst;
}

int StrCopyCountW(YWCHAR* dst, const YWCHAR* src) { return strtext::CopyCount(dst, src); }

YWCHAR* StrCopyNW(YWCHAR* dst, const YWCHAR* src, int n) {
  int i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

YWCHAR* StrCatW(YWCHAR* dst, const YWCHAR* src) {
  strtext::CopyCount(dst + strtext::Length(dst), src);
  return dst;
}

int StrCompareW(const YWCHAR* a, const YWCHAR* b) { return strtext::Compare(a, b, -1, false); }

int StrCompareNW(const YWCHAR* a, const YWCHAR* b, int n) {
  return n <= 0 ? 0 : strtext::Compare(a, b, n, false);
}

int StrCompareNoCaseW(const YWCHAR* a, const YWCHAR* b) { return strtext::Compare(a, b, -1, true); }

const YWCHAR* StrFindW(const YWCHAR* text, const YWCHAR* what) { return strtext::Find(text, what); }

const YWCHAR* StrFindCharW(const YWCHAR* text, YWCHAR unit, int start) {
  return strtext::FindChar(text, unit, start);
}

const YWCHAR* StrFindLastCharW(const YWCHAR* text, YWCHAR unit, int limit) {
  const YWCHAR* found = nullptr;
  if (unit == 0) return nullptr;
  for (int i = 0; text[i] && (limit < 0 || i <= limit); ++i) {
    if (text[i] == unit) found = text + i;
  }
  return found;
}

const YWCHAR* StrSkipSpaceW(const YWCHAR* text) { return strtext::SkipSpace(text); }

YWCHAR* StrLowerW(YWCHAR* text) {
  for (YWCHAR* p = text; *p; ++p) {
    if (*p >= u'A' && *p <= u'Z') *p = static_cast<YWCHAR>(*p + (u'a' - u'A'));
  }
  return text;
}

YWCHAR* StrUpperW(YWCHAR* text) {
  for (YWCHAR* p = text; *p; ++p) {
    if (*p >= u'a' && *p <= u'z') *p = static_cast<YWCHAR>(*p - (u'a' - u'A'));
  }
  return text;
}

YWCHAR* StrDupW(const YWCHAR* text) { return strtext::Dup(text, -1); }

YWCHAR* StrDupNW(const YWCHAR* text, int n) { return strtext::Dup(text, n); }
