// Reading UTF-16 one code point at a time: a surrogate pair gives one character, a lone
// surrogate gives U+FFFD.
#pragma once

namespace plat {

inline int Utf16Length(const char16_t* text, int length) {
  if (length >= 0 || !text) return text ? length : 0;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

// The code point at text[*i], moving *i past it.
inline char32_t NextCodePoint(const char16_t* text, int length, int* i) {
  char32_t c = text[(*i)++];
  if (c >= 0xD800 && c <= 0xDBFF && *i < length && text[*i] >= 0xDC00 && text[*i] <= 0xDFFF) {
    return 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[(*i)++]) - 0xDC00);
  }
  if (c >= 0xD800 && c <= 0xDFFF) return 0xFFFD;
  return c;
}

}  // namespace plat
