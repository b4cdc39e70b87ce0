// The struct unpacker.
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

constexpr int32_t kMaxRepeat = 0x10000;  // far beyond any record of the engine's formats
// Records of up to 24 stream bytes are unpacked without an allocation.
constexpr int32_t kLocalBytes = 24;

int BytesPerRepeat(char letter) {
  switch (letter) {
    case 'c': return 1;
    case 's': return 2;
    case 'i':
    case 'a':
    case 't': return 4;
    default: return 0;
  }
}

// Steps through the items; false at a format error.
template <typename Item>
bool ForEachItem(const char* format, Item item) {
  for (const char* p = format; *p;) {
    int32_t repeat = 0;
    bool counted = false;
    while (*p >= '0' && *p <= '9') {
      repeat = repeat * 10 + (*p++ - '0');
      counted = true;
      // Tested after each digit, so repeat never exceeds 65536 before the next multiplication and
      // cannot overflow.
      if (repeat > kMaxRepeat) return false;
    }
    // A bare letter means one item, while a written 0 stays 0.
    if (!counted) repeat = 1;
    int width = BytesPerRepeat(*p);
    // Also catches a format that ends in digits, since the terminator has no width.
    if (!width) return false;
    item(*p++, repeat, width);
  }
  return true;
}

// An address that is 6 modulo 8 moves up by 2 for a width of 4; one already aligned stays.
uint8_t* Align(uint8_t* p, uintptr_t to) {
  auto v = reinterpret_cast<uintptr_t>(p);
  return p + ((to - v % to) % to);
}

}  // namespace

// Counts stream bytes without padding: "ci" takes 5 bytes from the stream, though it spans 8 in an
// aligned record.
int32_t me_unpack_size(const char* format) {
  if (!format) return -1;
  int64_t total = 0;
  bool ok = ForEachItem(format, [&](char, int32_t repeat, int width) { total += int64_t{repeat} * width; });
  return ok && total <= INT32_MAX ? static_cast<int32_t>(total) : -1;
}

int me_stream_unpack(MeStream* stream, void* record, const char* format) {
  if (!stream || !record) return ME_E_NULL;
  int32_t total = me_unpack_size(format);
  if (total < 0) return ME_E_BAD_FORMAT;
  uint8_t local[kLocalBytes];
  uint8_t* bytes = local;
  if (total > kLocalBytes) {
    bytes = static_cast<uint8_t*>(me_alloc(static_cast<size_t>(total), 1));
    if (!bytes) return ME_E_NO_MEMORY;
  }
  // After a short read the missing bytes unpack as 0; the record is filled even when the status
  // returned is ME_E_END or ME_E_READ.
  me_mem_fill(bytes, 0, static_cast<size_t>(total));
  if (total > 0) me_stream_read(stream, bytes, total);
  bool swap = me_stream_needs_swap(stream) != 0;
  const uint8_t* in = bytes;
  auto* out = static_cast<uint8_t*>(record);
  // The result can be ignored because me_unpack_size has already accepted the format.
  ForEachItem(format, [&](char letter, int32_t repeat, int width) {
    if (letter == 'c') {
      me_mem_copy(out, in, static_cast<size_t>(repeat));
      in += repeat;
      out += repeat;
      return;
    }
    out = Align(out, static_cast<uintptr_t>(width));
    for (int32_t r = 0; r < repeat; ++r, in += width, out += width) {
      if (width == 2) {
        auto v = static_cast<uint16_t>(swap ? (in[0] << 8) | in[1] : (in[1] << 8) | in[0]);
        me_mem_copy(out, &v, 2);
      } else {
        // 't' is big-endian whatever the stream's order, so the bytes of "RIFF" give 0x52494646.
        bool bigEndian = letter == 't' || swap;
        uint32_t v = bigEndian ? (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | in[3]
                               : (uint32_t{in[3]} << 24) | (uint32_t{in[2]} << 16) | (uint32_t{in[1]} << 8) | in[0];
        me_mem_copy(out, &v, 4);
      }
    }
  });
  if (bytes != local) me_free(bytes);
  if (stream->state == ME_STREAM_OK) return ME_OK;
  return stream->state == ME_STREAM_END ? ME_E_END : ME_E_READ;
}
