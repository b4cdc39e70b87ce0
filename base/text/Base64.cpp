/*
 * Encodes and decodes through a small state that carries an unfinished group from one Update call
 * to the next. Both directions collect units in `bits`, shifting after each one but the last of a
 * group, then write the whole group and clear the state. Finish therefore meets bits already
 * shifted once past the last unit, and its shifts allow for that. The one-shot forms size a buffer
 * for the worst case, then run Init, Update and Finish over it.
 */
#include "base/text/Base64.h"

#include <climits>

#include "base/core/Memory.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kSkip = -1;

struct DecodeTable {
  int8_t value[256];
};

constexpr DecodeTable MakeDecodeTable() {
  DecodeTable t{};
  // Filled with -1 first, because 0 is a real value, that of 'A'.
  for (int i = 0; i < 256; ++i) t.value[i] = kSkip;
  for (int i = 0; i < 64; ++i)
    t.value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}

constexpr DecodeTable kDecode = MakeDecodeTable();

// Sizes in 64 bits, so that a huge n gives a clean failure instead of an overflow.
int64_t EncodedSize(int pending, int n) { return (static_cast<int64_t>(pending) + n + 2) / 3 * 4; }
// Rounds up to whole groups: 5 characters give room for 6 bytes. Padding and skipped bytes count
// as characters, so the real result may be smaller.
int64_t DecodedSize(int pending, int n) { return (static_cast<int64_t>(pending) + n + 3) / 4 * 3; }

int Clamp(int64_t v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

}  // namespace

void Base64EncodeInit(YBase64State* state) { *state = {0, 0}; }

// The bytes 4D 61 6E build up as 4D, 4D61, 4D616E; cut into six bits each, that is 19, 22, 5, 46,
// or "TWFu".
int Base64EncodeUpdate(YBase64State* state, char* out, const void* data, int n) {
  const auto* in = static_cast<const uint8_t*>(data);
  int written = 0;
  for (int i = 0; i < n; ++i) {
    state->bits |= in[i];
    if (++state->pending < 3) {
      state->bits <<= 8;
      continue;
    }
    for (int shift = 18; shift >= 0; shift -= 6)
      out[written++] = kAlphabet[(state->bits >> shift) & 63];
    *state = {0, 0};
  }
  return written;
}

int Base64EncodeFinish(YBase64State* state, char* out) {
  int written = 0;
  // The single byte 4D is held as 4D00 and becomes 4D0000, which gives "TQ==".
  if (state->pending == 1) {
    // One byte, shifted once: 8 bits at 15..8 of a 24-bit group.
    uint32_t group = state->bits << 8;
    out[written++] = kAlphabet[(group >> 18) & 63];
    out[written++] = kAlphabet[(group >> 12) & 63];
    out[written++] = '=';
    out[written++] = '=';
  } else if (state->pending == 2) {
    uint32_t group = state->bits;  // two bytes, already shifted into bits 23..8
    out[written++] = kAlphabet[(group >> 18) & 63];
    out[written++] = kAlphabet[(group >> 12) & 63];
    out[written++] = kAlphabet[(group >> 6) & 63];
    out[written++] = '=';
  }
  *state = {0, 0};
  return written;
}

int Base64EncodedSize(const YBase64State* state, int n) {
  return Clamp(EncodedSize(state->pending, n));
}

void Base64DecodeInit(YBase64State* state) { *state = {0, 0}; }

int Base64DecodeUpdate(YBase64State* state, uint8_t* out, const char* text, int n) {
  int written = 0;
  for (int i = 0; i < n; ++i) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    int8_t v = kDecode.value[static_cast<unsigned char>(text[i])];
    if (v == kSkip) continue;
    // Adding works like OR here, since the low six bits are clear after the shift.
    state->bits += static_cast<uint32_t>(v);
    if (++state->pending < 4) {
      state->bits <<= 6;
      continue;
    }
    out[written++] = static_cast<uint8_t>(state->bits >> 16);
    out[written++] = static_cast<uint8_t>(state->bits >> 8);
    out[written++] = static_cast<uint8_t>(state->bits);
    *state = {0, 0};
  }
  return written;
}

int Base64DecodeFinish(YBase64State* state, uint8_t* out) {
  int written = 0;
  // The accumulator was shifted once more after the last character.
  if (state->pending == 2) {
    // Two characters hold 12 bits, now at 17..6, and the byte is the top eight of them: "TQ" gives
    // 13400 hex, and shifted by 10 that is 4D. A lone pending character has only six bits, too few
    // for a byte, and is dropped.
    out[written++] = static_cast<uint8_t>(state->bits >> 10);
  } else if (state->pending == 3) {
    out[written++] = static_cast<uint8_t>(state->bits >> 16);
    out[written++] = static_cast<uint8_t>(state->bits >> 8);
  }
  *state = {0, 0};
  return written;
}

int Base64DecodedSize(const YBase64State* state, int n) {
  return Clamp(DecodedSize(state->pending, n));
}

int Base64Encode(const void* data, int n, char** text) {
  *text = nullptr;
  if (n < 0) n = 0;
  int64_t size = EncodedSize(0, n);
  // Leaves room for the terminator within an int. The longest input accepted is 1610612733 bytes,
  // which needs 2147483644 characters; one byte more fails before anything is allocated.
  if (size >= INT_MAX) return 0;
  char* out = static_cast<char*>(MemAlloc(static_cast<size_t>(size) + 1));
  if (!out) return 0;
  YBase64State state;
  Base64EncodeInit(&state);
  int count = Base64EncodeUpdate(&state, out, data, n);
  count += Base64EncodeFinish(&state, out + count);
  out[count] = 0;
  *text = out;
  return count;
}

int Base64Decode(const char* text, int n, uint8_t** bytes) {
  *bytes = nullptr;
  if (n < 0) n = 0;
  int64_t size = DecodedSize(0, n);
  // An empty text passes this test and yields a buffer with just the terminator, so a return of 0
  // means failure only when the buffer is null.
  if (size >= INT_MAX) return 0;
  auto* out = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(size) + 1));
  if (!out) return 0;
  YBase64State state;
  Base64DecodeInit(&state);
  int count = Base64DecodeUpdate(&state, out, text, n);
  count += Base64DecodeFinish(&state, out + count);
  out[count] = 0;
  *bytes = out;
  return count;
}
