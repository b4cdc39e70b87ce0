/*
 * Measures, copies, joins, searches and prints zero-terminated text. Functions that fill a
 * caller's buffer stay within its capacity, while me_str_dup and me_str_append size a new block
 * with me_str_length and fill it with me_mem_copy. Number printing collects digits lowest first in
 * a local array and then writes them out reversed.
 */
#include "sound/engine/util/MeText.h"

#include "sound/engine/io/MeMemory.h"

size_t me_str_length(const char* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

char* me_str_copy(char* destination, size_t capacity, const char* source) {
  if (!destination || capacity == 0) return destination;
  size_t n = 0;
  if (source) {
    while (n + 1 < capacity && source[n]) {
      destination[n] = source[n];
      ++n;
    }
  }
  destination[n] = 0;
  return destination;
}

char* me_str_cat(char* destination, size_t capacity, const char* source) {
  if (!destination || capacity == 0) return destination;
  size_t used = 0;
  while (used < capacity && destination[used]) ++used;
  // No terminator within the capacity: the last byte becomes one, so the text is cut and nothing
  // is appended.
  if (used == capacity) {
    destination[capacity - 1] = 0;
    return destination;
  }
  // Only the room left is passed on: capacity 8 with 5 used leaves space for 2 characters and the
  // terminator.
  me_str_copy(destination + used, capacity - used, source);
  return destination;
}

const char* me_str_find(const char* text, const char* pattern) {
  if (!text || !text[0]) return nullptr;
  if (!pattern || !pattern[0]) return text;
  for (const char* t = text; *t; ++t) {
    size_t i = 0;
    while (pattern[i] && t[i] == pattern[i]) ++i;
    if (!pattern[i]) return t;
  }
  return nullptr;
}

char* me_str_dup(const char* text) {
  if (!text) return nullptr;
  size_t n = me_str_length(text) + 1;
  auto* copy = static_cast<char*>(me_alloc(n, 1));
  if (copy) me_mem_copy(copy, text, n);
  return copy;
}

char* me_str_append(char* text, const char* tail) {
  size_t a = me_str_length(text);
  size_t b = me_str_length(tail);
  auto* joined = static_cast<char*>(me_alloc(a + b + 1, 1));
  if (!joined) return text;
  if (a) me_mem_copy(joined, text, a);
  if (b) me_mem_copy(joined + a, tail, b);
  joined[a + b] = 0;
  // Freed only after both copies, so a tail pointing into the old text is still readable while it
  // is copied.
  me_free(text);
  return joined;
}

char* me_str_append_char(char* text, char c) {
  char tail[2] = {c, 0};
  return me_str_append(text, tail);
}

char* me_str_from_uint(uint32_t value, int negative, int radix, char* output, size_t capacity) {
  if (!output || radix < 2 || radix > 36) return nullptr;
  char digits[33];
  size_t n = 0;
  // The body runs at least once, so 0 prints as one digit.
  do {
    uint32_t d = value % static_cast<uint32_t>(radix);
    digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10));
    value /= static_cast<uint32_t>(radix);
  } while (value);
  // Checked before the first write, so a short buffer stays untouched: 255 with negative set in
  // radix 16 needs 4 bytes, for "-ff" and the terminator.
  size_t needed = (negative ? 1 : 0) + n + 1;
  if (needed > capacity) return nullptr;
  char* p = output;
  if (negative) *p++ = '-';
  while (n) *p++ = digits[--n];
  *p = 0;
  return p;
}

char* me_str_from_pointer(const void* pointer, char* output, size_t capacity) {
  uintptr_t value = reinterpret_cast<uintptr_t>(pointer);
  char digits[2 * sizeof(uintptr_t)];
  size_t n = 0;
  do {
    unsigned d = static_cast<unsigned>(value & 0xF);
    digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10));
    value >>= 4;
  } while (value);
  if (!output || n + 1 > capacity) return nullptr;
  char* p = output;
  while (n) *p++ = digits[--n];
  *p = 0;
  return p;
}
