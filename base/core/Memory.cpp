#include "base/core/Memory.h"

#include <cstdlib>

void* MemAlloc(size_t size) { return std::malloc(size); }

void* MemRealloc(void* block, size_t size) { return std::realloc(block, size); }

void MemFree(void* block) { std::free(block); }

void* MemZero(void* p, size_t n) { return MemFill(p, 0, n); }

void* MemFill(void* p, int value, size_t n) {
  auto* d = static_cast<unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(value);
  return p;
}

void* MemFill32(void* p, uint32_t value, size_t count) {
  auto* d = static_cast<uint32_t*>(p);
  for (size_t i = 0; i < count; ++i) d[i] = value;
  return p;
}

void* MemCopy(void* dst, const void* src, size_t n) {
  auto* d = static_cast<unsigned char*>(dst);
  const auto* s = static_cast<const unsigned char*>(src);
  for (size_t i = 0; i < n; ++i) d[i] = s[i];
  return dst;
}

void* MemMove(void* dst, const void* src, size_t n) {
  auto* d = static_cast<unsigned char*>(dst);
  const auto* s = static_cast<const unsigned char*>(src);
  if (s < d) {
    // The source lies below the destination: copy from the last byte so nothing is overwritten
    // before it is read.
    for (size_t i = n; i > 0; --i) d[i - 1] = s[i - 1];
  } else {
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
  }
  return dst;
}

int MemCompare(const void* a, const void* b, size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return static_cast<int>(x[i]) - static_cast<int>(y[i]);
  }
  return 0;
}
