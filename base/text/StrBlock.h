// The storage shared by the library's two string types: one pointer to the characters, preceded by
// a 16-bit capacity and a 16-bit length. Capacity 0 marks the one shared empty buffer, which is
// never written or freed.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"

struct YStrHeader {
  uint16_t capacity;  // in characters, counting the terminator
  uint16_t length;    // in characters, not counting the terminator
};

// Longest text a string holds: the capacity, terminator included, must fit in 16 bits.
constexpr int YSTR_MAX_LENGTH = 65534;

struct YStrEmptyBlock {
  YStrHeader header;
  YWCHAR text[2];
};
// Read-only: every string without text points here, wide and narrow alike.
extern const YStrEmptyBlock g_strEmptyBlock;

// The block operations, written once for both character widths. `p` is the string's one field.
template <class Ch>
struct YStrBlock {
  static YStrHeader* Header(const Ch* p) {
    return reinterpret_cast<YStrHeader*>(
        const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(p)) - sizeof(YStrHeader));
  }
  static Ch* Empty() { return reinterpret_cast<Ch*>(const_cast<YWCHAR*>(g_strEmptyBlock.text)); }
  static int Length(const Ch* p) { return Header(p)->length; }
  static int Capacity(const Ch* p) { return Header(p)->capacity; }

  // Room for n characters and the terminator, exactly; the characters, or null when n is outside
  // 0..YSTR_MAX_LENGTH or memory ran out (the string is then unchanged).
  static Ch* GetBuffer(Ch*& p, int n);
  // Sets the length (n below 0: up to the first zero) within the block's capacity.
  static void SetLength(Ch* p, int n);
  static void Clear(Ch* p);
  static int Truncate(Ch* p, int n);
  // Frees an allocated block and points the string at the shared empty buffer.
  static void Free(Ch*& p);
  // Copies n characters of text (n below 0: all); the new length, or 0 when refused.
  static int Assign(Ch*& p, const Ch* text, int n);
  // Appends n characters of text (n below 0: all); the new length, or 0 when refused.
  static int Append(Ch*& p, const Ch* text, int n);
  // Copies length characters into the block and terminates them (text may be inside the block).
  static int Store(Ch*& p, int at, const Ch* text, int n);
};

extern template struct YStrBlock<YWCHAR>;
extern template struct YStrBlock<char>;
