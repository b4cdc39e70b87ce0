#include "sound/engine/util/MeSha1.h"

namespace {

uint32_t Rotate(uint32_t v, int bits) { return (v << bits) | (v >> (32 - bits)); }

void Compress(uint32_t state[5], const uint8_t block[64]) {
  uint32_t w[80];
  for (int i = 0; i < 16; ++i) {
    w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
           block[4 * i + 3];
  }
  for (int i = 16; i < 80; ++i) w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int i = 0; i < 80; ++i) {
    uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDC;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6;
    }
    const uint32_t t = Rotate(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = Rotate(b, 30);
    b = a;
    a = t;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

}  // namespace

void me_sha1_init(MeSha1* sha) {
  sha->state[0] = 0x67452301;
  sha->state[1] = 0xEFCDAB89;
  sha->state[2] = 0x98BADCFE;
  sha->state[3] = 0x10325476;
  sha->state[4] = 0xC3D2E1F0;
  sha->length = 0;
}

void me_sha1_update(MeSha1* sha, const void* data, size_t length) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t used = static_cast<size_t>(sha->length % 64);
  sha->length += length;
  while (length > 0) {
    const size_t take = length < 64 - used ? length : 64 - used;
    for (size_t i = 0; i < take; ++i) sha->block[used + i] = bytes[i];
    used += take;
    bytes += take;
    length -= take;
    if (used == 64) {
      Compress(sha->state, sha->block);
      used = 0;
    }
  }
}

void me_sha1_final(MeSha1* sha, uint8_t digest[ME_SHA1_DIGEST_BYTES]) {
  const uint64_t bits = sha->length * 8;
  // A 1 bit, zeros up to 8 bytes before a block's end, then the length in bits.
  static const uint8_t kPad[64] = {0x80};
  const size_t used = static_cast<size_t>(sha->length % 64);
  me_sha1_update(sha, kPad, used < 56 ? 56 - used : 120 - used);
  uint8_t tail[8];
  for (int i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  me_sha1_update(sha, tail, 8);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<uint8_t>(sha->state[i] >> (24 - 8 * j));
  }
}

void me_sha1_digest(const void* data, size_t length, uint8_t digest[ME_SHA1_DIGEST_BYTES]) {
  MeSha1 sha;
  me_sha1_init(&sha);
  me_sha1_update(&sha, data, length);
  me_sha1_final(&sha, digest);
}
