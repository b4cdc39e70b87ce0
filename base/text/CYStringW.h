// The library's wide (UTF-16) string: one pointer to terminated characters, with the capacity and
// length kept in front of them. Texts are at most 65,534 characters; growth past that is refused.
#pragma once

#include "base/text/StrBlock.h"
#include "base/core/YTypes.h"

class CYStringW {
 public:
  CYStringW() : m_text(YStrBlock<YWCHAR>::Empty()) {}
  CYStringW(const YWCHAR* text) : CYStringW() { Assign(text, -1); }
  CYStringW(const CYStringW& other) : CYStringW() { Assign(other.m_text, other.GetLength()); }
  ~CYStringW() { YStrBlock<YWCHAR>::Free(m_text); }

  CYStringW& operator=(const YWCHAR* text) {
    Assign(text, -1);
    return *this;
  }
  CYStringW& operator=(const char* text) {
    AssignA(text, -1);
    return *this;
  }
  CYStringW& operator=(const CYStringW& other) {
    Assign(other.m_text, other.GetLength());
    return *this;
  }

  // Never null: the shared empty text when empty.
  const YWCHAR* GetString() const { return m_text; }
  operator const YWCHAR*() const { return m_text; }
  int GetLength() const { return YStrBlock<YWCHAR>::Length(m_text); }
  int IsEmpty() const { return GetLength() == 0; }

  // Frees the block and points at the shared empty buffer.
  void Empty() { YStrBlock<YWCHAR>::Free(m_text); }
  // Length 0; the block stays allocated.
  void Clear() { YStrBlock<YWCHAR>::Clear(m_text); }
  // Shortens to n when 0 <= n < length; returns the length.
  int Truncate(int n) { return YStrBlock<YWCHAR>::Truncate(m_text, n); }

  // Room for n characters plus the terminator, with exactly that capacity when it must grow; the
  // characters, or null when n is above 65,534 or memory ran out (the string is then unchanged).
  YWCHAR* GetBuffer(int n) { return YStrBlock<YWCHAR>::GetBuffer(m_text, n); }
  // After writing into GetBuffer's characters: the length becomes n (below 0: up to the first
  // zero), kept within the capacity.
  void SetLength(int n) { YStrBlock<YWCHAR>::SetLength(m_text, n); }

  // Copies n characters (below 0: all). Null clears and gives 0; the string's own text changes
  // nothing. Returns the new length, or 0 when the text is too long (string unchanged).
  int Assign(const YWCHAR* text, int n) { return YStrBlock<YWCHAR>::Assign(m_text, text, n); }
  // Appends n characters (below 0: all); the text may be part of this string. Returns the new
  // length, or 0 when the result would be too long (string unchanged).
  int Append(const YWCHAR* text, int n) { return YStrBlock<YWCHAR>::Append(m_text, text, n); }
  // Converts n bytes (below 0: all) of UTF-8. Null or empty text clears and gives 0; a failed or
  // too long conversion gives 0 with the string unchanged. Returns the new length.
  int AssignA(const char* text, int n);

  // Index of the first occurrence of text at or after start, or -1.
  int Find(const YWCHAR* text, int start) const;
  // Change ASCII letters only.
  void MakeLower();
  void MakeUpper();

 private:
  YWCHAR* m_text;
};
