// Base64 (the standard alphabet with '=' padding), whole or streamed in pieces. The decoder
// skips every byte outside the alphabet ('=' and line breaks included) instead of failing, so
// stored text of any content decodes without error.
#pragma once

#include "base/core/YTypes.h"

// Pending units (bytes when encoding, characters when decoding) and their bits.
struct YBase64State {
  int pending;
  uint32_t bits;
};

void Base64EncodeInit(YBase64State* state);
// Writes 4 characters for every complete group of 3 bytes; a partial group stays in the state.
// Returns the number of characters written.
int Base64EncodeUpdate(YBase64State* state, char* out, const void* data, int n);
// Writes the last partial group with its padding and clears the state; returns the count.
int Base64EncodeFinish(YBase64State* state, char* out);
// Characters that the rest of an encoding of n more bytes writes (finish included).
int Base64EncodedSize(const YBase64State* state, int n);

void Base64DecodeInit(YBase64State* state);
// Writes 3 bytes for every 4 alphabet characters; returns the number of bytes written.
int Base64DecodeUpdate(YBase64State* state, uint8_t* out, const char* text, int n);
// 2 pending characters give 1 byte, 3 give 2; clears the state; returns the count.
int Base64DecodeFinish(YBase64State* state, uint8_t* out);
// An upper bound of the bytes that decoding n more characters writes (finish included).
int Base64DecodedSize(const YBase64State* state, int n);

// One-shot forms: the result in a new MemAlloc buffer (free with MemFree), terminated by a zero
// byte after the data. Return the length, or 0 (and a null buffer) when it cannot be allocated.
int Base64Encode(const void* data, int n, char** text);
int Base64Decode(const char* text, int n, uint8_t** bytes);
