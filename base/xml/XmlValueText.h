// Overloads that let the value parsers be written once for wide and narrow text (internal).
#pragma once

#include <cstddef>

#include "base/text/StrUtil.h"

namespace xml_values {

inline int ToInt(const char* text) { return StrToIntA(text); }
inline int ToInt(const YWCHAR* text) { return StrToIntW(text); }
inline int HexToInt(const char* text) { return StrHexToIntA(text); }
inline int HexToInt(const YWCHAR* text) { return StrHexToIntW(text); }
inline float ToFloat(const char* text) { return StrToFloatA(text); }
inline float ToFloat(const YWCHAR* text) { return StrToFloatW(text); }
inline const char* FindChar(const char* text, char c) { return StrFindCharA(text, c); }
inline const YWCHAR* FindChar(const YWCHAR* text, YWCHAR c) { return StrFindCharW(text, c); }

// Exact comparison of a text with an ASCII keyword.
template <typename C>
bool Equals(const C* text, const char* keyword) {
  for (; *keyword; ++text, ++keyword) {
    if (*text != static_cast<C>(static_cast<unsigned char>(*keyword))) return false;
  }
  return *text == 0;
}

// The same with ASCII letters folded.
template <typename C>
bool EqualsNoCase(const C* text, const char* keyword) {
  auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  for (; *keyword; ++text, ++keyword) {
    if (lower(static_cast<int>(*text)) != lower(static_cast<unsigned char>(*keyword))) return false;
  }
  return *text == 0;
}

// The value of the first keyword that the whole text equals, else `otherwise`.
template <typename V>
struct Keyword {
  const char* text;
  V value;
};

template <typename C, typename V, size_t N>
V LookUp(const C* text, const Keyword<V> (&table)[N], V otherwise) {
  if (!text) return otherwise;
  for (const auto& k : table) {
    if (Equals(text, k.text)) return k.value;
  }
  return otherwise;
}

}  // namespace xml_values
