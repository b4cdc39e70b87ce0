// The library's narrow string, always UTF-8: one pointer to terminated bytes, with the capacity and
// length kept in front of them. Texts are at most 65,534 bytes; growth past that is refused.
#pragma once

#include "base/text/StrBlock.h"
#include "base/core/YTypes.h"

class CYStringA {
 public:
  CYStringA() : m_text(YStrBlock<char>::Empty()) {}
  CYStringA(const char* text) : CYStringA() { Assign(text, -1); }
  // Converted to UTF-8.
  CYStringA(const YWCHAR* text) : CYStringA() { AssignW(text, -1); }
  CYStringA(const CYStringA& other) : CYStringA() { Assign(other.m_text, other.GetLength()); }
  ~CYStringA() { YStrBlock<char>::Free(m_text); }

  CYStringA& operator=(const char* text) {
    Assign(text, -1);
    return *this;
  }
  CYStringA& operator=(const YWCHAR* text) {
    AssignW(text, -1);
    return *this;
  }
  CYStringA& operator=(const CYStringA& other) {
    Assign(other.m_text, other.GetLength());
    return *this;
  }

  // Never null: the shared empty text when empty.
  const char* GetString() const { return m_text; }
  operator const char*() const { return m_text; }
  int GetLength() const { return YStrBlock<char>::Length(m_text); }
  int IsEmpty() const { return GetLength() == 0; }
  // The byte at index; the caller keeps index within the text.
  char GetAt(int index) const { return m_text[index]; }

  // Frees the block and points at the shared empty buffer.
  void Empty() { YStrBlock<char>::Free(m_text); }
  // Length 0; the block stays allocated.
  void Clear() { YStrBlock<char>::Clear(m_text); }
  // Shortens to n when 0 <= n < length; returns the length.
  int Truncate(int n) { return YStrBlock<char>::Truncate(m_text, n); }
  // Room for n bytes plus the terminator, with exactly that capacity when it must grow; the bytes,
  // or null when n is above 65,534 or memory ran out (the string is then unchanged).
  char* GetBuffer(int n) { return YStrBlock<char>::GetBuffer(m_text, n); }

  // Copies n bytes (below 0: all). Null clears and gives 0; the string's own text changes nothing.
  // Returns the new length, or 0 when the text is too long (string unchanged).
  int Assign(const char* text, int n) { return YStrBlock<char>::Assign(m_text, text, n); }
  // Appends n bytes (below 0: all); the text may be part of this string. Returns the new length,
  // or 0 when the result would be too long (string unchanged).
  int Append(const char* text, int n) { return YStrBlock<char>::Append(m_text, text, n); }
  // Converts n units (below 0: all) of UTF-16. Null or empty text clears and gives 0; a failed or
  // too long conversion gives 0 with the string unchanged. Returns the new length.
  int AssignW(const YWCHAR* text, int n);
  // Appends the UTF-8 form of n units (below 0: all) of UTF-16; 0 when the conversion fails or the
  // result would be too long (string unchanged). Returns the new length.
  int AppendW(const YWCHAR* text, int n);

  // Index of the first occurrence of text at or after start, or -1.
  int Find(const char* text, int start) const;
  // Searches from start (below 0 or past the end: the last byte) down to index 0; the index of the
  // first match, or -1.
  int ReverseFind(char ch, int start) const;

  // printf-style formatting with the library's formatter (base/StrFormat.h); replaces the
  // contents, and the arguments may include this string's own text. Returns the length, or 0 when
  // the result would be too long (string unchanged).
  int Format(const char* format, ...);

 private:
  // Converts into the block from index `at`; the new length or 0 (string unchanged).
  int StoreWide(int at, const YWCHAR* text, int n);

  char* m_text;
};
