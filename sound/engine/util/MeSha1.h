// SHA-1 (FIPS 180): the digest that bank images carry over their contents.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int ME_SHA1_DIGEST_BYTES = 20;

struct MeSha1 {
  uint32_t state[5];
  uint64_t length;    // bytes taken so far
  uint8_t block[64];  // the part of a block taken so far
};

void me_sha1_init(MeSha1* sha);
// Takes `length` more bytes; the digest is the same however the data is split between calls.
void me_sha1_update(MeSha1* sha, const void* data, size_t length);
// The digest in its standard byte order (most significant byte of the first word first).
void me_sha1_final(MeSha1* sha, uint8_t digest[ME_SHA1_DIGEST_BYTES]);
// The digest of one block of data.
void me_sha1_digest(const void* data, size_t length, uint8_t digest[ME_SHA1_DIGEST_BYTES]);
