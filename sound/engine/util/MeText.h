// Narrow zero-terminated text of the engine. Blocks come from me_alloc (pool 1) and go back with
// me_free. Functions that write into a caller's buffer take its capacity and always terminate.
#pragma once

#include <cstddef>
#include <cstdint>

size_t me_str_length(const char* text);
// Copies as much as fits in `capacity` bytes (terminator included); returns the destination.
char* me_str_copy(char* destination, size_t capacity, const char* source);
// Appends as much as fits; returns the destination.
char* me_str_cat(char* destination, size_t capacity, const char* source);
// First occurrence of the pattern; the text itself for an empty pattern; null when absent or
// when the text is empty.
const char* me_str_find(const char* text, const char* pattern);
char* me_str_dup(const char* text);
// A new block holding text + tail; the old block is freed. Out of memory: the old text unchanged.
char* me_str_append(char* text, const char* tail);
char* me_str_append_char(char* text, char c);
// "-" when negative, then the digits (lower-case above 9), then a terminator. Returns the
// position of the terminator, or null when the radix is not 2 to 36 or the buffer is too small.
char* me_str_from_uint(uint32_t value, int negative, int radix, char* output, size_t capacity);
// The address in lower-case hexadecimal without leading zeros.
char* me_str_from_pointer(const void* pointer, char* output, size_t capacity);
