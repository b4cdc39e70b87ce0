// Stored Base64 text (the user-data scores): any bytes decode without error, within the size
// bound, and streamed decoding in two pieces gives the one-shot result.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/text/Base64.h"
#include "base/core/Memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  int n = static_cast<int>(size);
  uint8_t* whole = nullptr;
  int count = Base64Decode(text, n, &whole);
  if (!whole) std::abort();
  YBase64State state;
  Base64DecodeInit(&state);
  if (count > Base64DecodedSize(&state, n)) std::abort();

  int split = n ? data[0] % (n + 1) : 0;
  std::vector<uint8_t> pieces(static_cast<size_t>(Base64DecodedSize(&state, n)) + 1);
  int got = Base64DecodeUpdate(&state, pieces.data(), text, split);
  got += Base64DecodeUpdate(&state, pieces.data() + got, text + split, n - split);
  got += Base64DecodeFinish(&state, pieces.data() + got);
  if (got != count || std::memcmp(pieces.data(), whole, static_cast<size_t>(count)) != 0) std::abort();

  // What decodes encodes back to canonical text that decodes to the same bytes.
  char* encoded = nullptr;
  int length = Base64Encode(whole, count, &encoded);
  uint8_t* back = nullptr;
  int again = Base64Decode(encoded, length, &back);
  if (again != count || std::memcmp(back, whole, static_cast<size_t>(count)) != 0) std::abort();
  MemFree(back);
  MemFree(encoded);
  MemFree(whole);
  return 0;
}
