/*
 * Holds the string's conversions from wide text, its searches and its formatting. AssignW and
 * AppendW settle null, empty and unmeasured input, then share StoreWide, which measures before it
 * writes; Format likewise measures first.
 */
#include "base/text/CYStringA.h"

#include <cstdarg>
#include <utility>

#include "base/text/StrFormat.h"
#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/TextConvert.h"

int CYStringA::StoreWide(int at, const YWCHAR* text, int n) {
  int needed = WideToUtf8(text, n, nullptr, 0);
  // Subtracting `at` from the limit avoids an overflow in at + needed. Text that is too long
  // returns 0 before the buffer is touched.
  if (needed <= 0 || needed > YSTR_MAX_LENGTH - at) return 0;
  char* buffer = GetBuffer(at + needed);
  if (!buffer) return 0;
  int count = WideToUtf8(text, n, buffer + at, needed);
  if (count < 0) count = 0;
  buffer[at + count] = 0;
  YStrBlock<char>::Header(m_text)->length = static_cast<uint16_t>(at + count);
  return at + count;
}

int CYStringA::AssignW(const YWCHAR* text, int n) {
  if (text && n < 0) n = StrLenW(text);
  if (!text || n == 0) {
    Clear();
    return 0;
  }
  return StoreWide(0, text, n);
}

int CYStringA::AppendW(const YWCHAR* text, int n) {
  if (!text) return GetLength();
  if (n < 0) n = StrLenW(text);
  if (n == 0) return GetLength();
  return StoreWide(GetLength(), text, n);
}

int CYStringA::Find(const char* text, int start) const {
  if (!text) return -1;
  if (start < 0) start = 0;
  if (start > GetLength()) return -1;
  // The search begins at `start`, but the result counts from the string's beginning: "b" from 2 in
  // "abab" gives 3.
  const char* found = StrFindA(m_text + start, text);
  return found ? static_cast<int>(found - m_text) : -1;
}

int CYStringA::ReverseFind(char ch, int start) const {
  int last = GetLength() - 1;
  // For an empty string this makes start -1, so the loop is skipped.
  if (start < 0 || start > last) start = last;
  for (int i = start; i >= 0; --i) {
    if (m_text[i] == ch) return i;
  }
  return -1;
}

int CYStringA::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // Measuring uses up a va_list, so it gets a copy and `args` stays fresh for the real pass.
  va_copy(measure, args);
  int length = StrFormatExA(nullptr, 0, format, measure);
  va_end(measure);
  int result = 0;
  if (length == 0) {
    Clear();
  } else if (length <= YSTR_MAX_LENGTH) {
    // Formatted into a block of its own, so an argument that is this string's own text is still
    // intact while it is read.
    CYStringA formatted;
    if (char* buffer = formatted.GetBuffer(length)) {
      result = StrFormatExA(buffer, length + 1, format, args);
      YStrBlock<char>::SetLength(formatted.m_text, result);
      std::swap(m_text, formatted.m_text);
    }
  }
  va_end(args);
  return result;
}
