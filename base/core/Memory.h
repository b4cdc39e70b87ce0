// The program's one allocator: every library object, string, container and engine allocation
// goes through these functions. Callable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

void* MemAlloc(size_t size);
void* MemRealloc(void* block, size_t size);
void MemFree(void* block);
void* MemZero(void* p, size_t n);
void* MemFill(void* p, int value, size_t n);
void* MemFill32(void* p, uint32_t value, size_t count);
void* MemCopy(void* dst, const void* src, size_t n);
void* MemMove(void* dst, const void* src, size_t n);
int MemCompare(const void* a, const void* b, size_t n);
