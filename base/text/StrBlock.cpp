/*
 * Implements the storage behind both string widths, where a header with capacity and length sits
 * directly in front of the characters. Assign and Append settle the length and pass the copy to
 * Store, which grows the block through GetBuffer, moves the characters and then records the new
 * length. Checks on capacity or length keep writes and frees away from the shared empty block.
 */
#include "base/text/StrBlock.h"

#include "base/core/Memory.h"
#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"

const YStrEmptyBlock g_strEmptyBlock = {{0, 0}, {0, 0}};

namespace {

int TextLength(const YWCHAR* text) { return StrLenW(text); }
int TextLength(const char* text) { return StrLenA(text); }

// True when text points into the block of p (a part of the string itself).
template <class Ch>
bool IsInside(const Ch* p, const Ch* text, int* offset) {
  int capacity = YStrBlock<Ch>::Capacity(p);
  if (capacity == 0) return false;
  // Compared as integers because text may belong to an unrelated object, where ordering pointers
  // is not defined.
  auto t = reinterpret_cast<uintptr_t>(text);
  auto s = reinterpret_cast<uintptr_t>(p);
  if (t < s || t >= s + sizeof(Ch) * static_cast<uintptr_t>(capacity)) return false;
  *offset = static_cast<int>((t - s) / sizeof(Ch));
  return true;
}

}  // namespace

template <class Ch>
Ch* YStrBlock<Ch>::GetBuffer(Ch*& p, int n) {
  if (n < 0 || n > YSTR_MAX_LENGTH) return nullptr;
  YStrHeader* header = Header(p);
  size_t bytes = sizeof(YStrHeader) + sizeof(Ch) * (static_cast<size_t>(n) + 1);
  if (header->capacity == 0) {
    header = static_cast<YStrHeader*>(MemAlloc(bytes));
    if (!header) return nullptr;
    header->length = 0;
    reinterpret_cast<Ch*>(header + 1)[0] = 0;
  } else if (header->capacity < n + 1) {
    // p is updated only further down, so when this fails the string still points at its old block.
    header = static_cast<YStrHeader*>(MemRealloc(header, bytes));
    if (!header) return nullptr;
  } else {
    return p;
  }
  // n + 1 is at most 65,535, the largest value the 16-bit field holds.
  header->capacity = static_cast<uint16_t>(n + 1);
  p = reinterpret_cast<Ch*>(header + 1);
  return p;
}

template <class Ch>
void YStrBlock<Ch>::SetLength(Ch* p, int n) {
  int capacity = Capacity(p);
  if (capacity == 0) return;  // nothing was ever allocated: the shared buffer stays untouched
  int limit = capacity - 1;
  if (n < 0) {
    n = 0;
    while (n < limit && p[n]) ++n;
  } else if (n > limit) {
    n = limit;
  }
  Header(p)->length = static_cast<uint16_t>(n);
  p[n] = 0;
}

template <class Ch>
void YStrBlock<Ch>::Clear(Ch* p) {
  if (Length(p) == 0) return;
  Header(p)->length = 0;
  p[0] = 0;
}

template <class Ch>
int YStrBlock<Ch>::Truncate(Ch* p, int n) {
  if (n >= 0 && n < Length(p)) {
    Header(p)->length = static_cast<uint16_t>(n);
    p[n] = 0;
  }
  return Length(p);
}

template <class Ch>
void YStrBlock<Ch>::Free(Ch*& p) {
  if (Capacity(p) != 0) MemFree(Header(p));
  p = Empty();
}

template <class Ch>
int YStrBlock<Ch>::Store(Ch*& p, int at, const Ch* text, int n) {
  int offset = 0;
  bool inside = IsInside(p, text, &offset);
  // Growing may move the block, and with it a source that is part of the string.
  Ch* buffer = GetBuffer(p, at + n);
  if (!buffer) return 0;
  const Ch* source = inside ? buffer + offset : text;
  // Source and destination can overlap: assigning the tail "cd" of "abcd" moves two characters
  // from offset 2 to offset 0.
  MemMove(buffer + at, source, sizeof(Ch) * static_cast<size_t>(n));
  buffer[at + n] = 0;
  Header(p)->length = static_cast<uint16_t>(at + n);
  return at + n;
}

template <class Ch>
int YStrBlock<Ch>::Assign(Ch*& p, const Ch* text, int n) {
  if (!text) {
    Clear(p);
    return 0;
  }
  // Returns before n is looked at, so a smaller n does not shorten the string here.
  if (text == p) return Length(p);
  if (n < 0) n = TextLength(text);
  if (n == 0) {
    Clear(p);
    return 0;
  }
  if (n > YSTR_MAX_LENGTH) return 0;
  return Store(p, 0, text, n);
}

template <class Ch>
int YStrBlock<Ch>::Append(Ch*& p, const Ch* text, int n) {
  int length = Length(p);
  if (!text) return length;
  if (n < 0) n = TextLength(text);
  if (n == 0) return length;
  // With a length of 65,530, at most 4 more characters are accepted.
  if (n > YSTR_MAX_LENGTH - length) return 0;
  return Store(p, length, text, n);
}

// The header declares both widths extern, so their member code is generated here.
template struct YStrBlock<YWCHAR>;
template struct YStrBlock<char>;
