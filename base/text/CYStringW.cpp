/*
 * Holds the wide string's UTF-8 assignment, substring search and in-place case changes, on top of
 * the block storage that both string types share.
 */
#include "base/text/CYStringW.h"

#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/TextConvert.h"

int CYStringW::AssignA(const char* text, int n) {
  if (text && n < 0) n = StrLenA(text);
  if (!text || n == 0) {
    Clear();
    return 0;
  }
  // The first call only measures, so a failed or oversized conversion returns before the old text
  // is touched.
  int needed = Utf8ToWide(text, n, nullptr, 0);
  if (needed <= 0 || needed > YSTR_MAX_LENGTH) return 0;
  YWCHAR* buffer = GetBuffer(needed);
  if (!buffer) return 0;
  int count = Utf8ToWide(text, n, buffer, needed);
  SetLength(count > 0 ? count : 0);
  return GetLength();
}

int CYStringW::Find(const YWCHAR* text, int start) const {
  if (!text) return -1;
  if (start < 0) start = 0;
  if (start > GetLength()) return -1;
  const YWCHAR* found = StrFindW(m_text + start, text);
  return found ? static_cast<int>(found - m_text) : -1;
}

void CYStringW::MakeLower() {
  // An empty string may point at the read-only shared buffer, which must not be written.
  if (!IsEmpty()) StrLowerW(m_text);
}

void CYStringW::MakeUpper() {
  if (!IsEmpty()) StrUpperW(m_text);
}
