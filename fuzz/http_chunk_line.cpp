// Chunk-size lines from the network: the result is "need more", "malformed" or a complete line
// of CR LF, one to eight hex digits and CR LF; more bytes never turn a verdict around.
#include <cstdint>
#include <cstdlib>

#include "base/net/HttpResponseReader.h"

namespace {

int Hex(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64) return 0;
  const char* start = reinterpret_cast<const char*>(data);
  uint32_t value = 0xdeadbeef;
  const int used = CYHttpResponseReader::ParseChunkSizeLine(start, start + size, &value);
  if (used < -1 || used == 1 || used == 2 || used == 3 || used == 4 || used > 12) std::abort();
  if (used > 0) {
    const int digits = used - 4;
    if (data[0] != '\r' || data[1] != '\n' || data[used - 2] != '\r' || data[used - 1] != '\n') {
      std::abort();
    }
    uint32_t expected = 0;
    for (int i = 0; i < digits; ++i) {
      const int v = Hex(data[2 + i]);
      if (v < 0) std::abort();
      expected = expected * 16 + static_cast<uint32_t>(v);
    }
    if (expected != value) std::abort();
  }
  // Every shorter piece of a verdict's bytes still waits, or is already malformed for good.
  for (size_t n = 0; n < size; ++n) {
    uint32_t ignored = 0;
    const int shorter = CYHttpResponseReader::ParseChunkSizeLine(start, start + n, &ignored);
    if (used > 0 && static_cast<int>(n) < used && shorter != 0) std::abort();
    if (shorter == -1 && used != -1) std::abort();
    if (shorter > 0 && shorter != used) std::abort();
  }
  return 0;
}
