// Unit-width-independent bodies of the terminated-text functions, shared by the wide
// (StrFunctionsW.cpp) and narrow (StrFunctionsA.cpp) twins so that both keep one contract.
// Internal to those two files.
#pragma once

#include <type_traits>

#include "base/core/Memory.h"
#include "base/text/StrFunctionsW.h"

namespace strtext {

template <typename U>
inline unsigned UnitValue(U u) {
  return static_cast<std::make_unsigned_t<U>>(u);
}

inline unsigned FoldUnit(unsigned u) { return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u; }

template <typename U>
int Length(const U* text) {
  const U* p = text;
  while (*p) ++p;
  return static_cast<int>(p - text);
}

// Length of at most limit units; does not read past the terminator.
template <typename U>
int BoundedLength(const U* text, int limit) {
  int n = 0;
  while (n < limit && text[n]) ++n;
  return n;
}

template <typename U>
int CopyCount(U* dst, const U* src) {
  int n = 0;
  while ((dst[n] = src[n]) != 0) ++n;
  return n;
}

template <typename U>
int Compare(const U* a, const U* b, int n, bool fold) {
  for (int i = 0; n < 0 || i < n; ++i) {
    unsigned x = UnitValue(a[i]), y = UnitValue(b[i]);
    if (fold) {
      x = FoldUnit(x);
      y = FoldUnit(y);
    }
    if (x != y) return static_cast<int>(x) - static_cast<int>(y);
    if (x == 0) break;
  }
  return 0;
}

template <typename U>
const U* Find(const U* text, const U* what) {
  if (!*what) return text;
  for (; *text; ++text) {
    int i = 0;
    while (what[i] && text[i] == what[i]) ++i;
    if (!what[i]) return text;
  }
  return nullptr;
}

template <typename U>
const U* FindChar(const U* text, U unit, int start) {
  if (start < 0) start = 0;
  for (int i = 0; i < start; ++i) {
    if (!text[i]) return nullptr;  // start lies past the end
  }
  if (unit == 0) return nullptr;
  for (const U* p = text + start; *p; ++p) {
    if (*p == unit) return p;
  }
  return nullptr;
}

template <typename U>
const U* SkipSpace(const U* text) {
  while (StrIsSpaceUnit(UnitValue(*text))) ++text;
  return text;
}

template <typename U>
U* Dup(const U* text, int n) {
  int len = n < 0 ? Length(text) : BoundedLength(text, n);
  U* copy = static_cast<U*>(MemAlloc((static_cast<size_t>(len) + 1) * sizeof(U)));
  if (!copy) return nullptr;
  MemCopy(copy, text, static_cast<size_t>(len) * sizeof(U));
  copy[len] = 0;
  return copy;
}

}  // namespace strtext
