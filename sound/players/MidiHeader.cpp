// The header chunk and variable-length numbers of Standard MIDI Files.
#include "sound/players/MidiFile.h"

namespace {

uint32_t ReadBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint16_t ReadBig16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

}  // namespace

int64_t MidiReadHeader(const uint8_t* data, size_t length, uint16_t* formatWord,
                       uint16_t* trackCount, uint16_t* division) {
  if (!data || length < kMidiHeaderSize) return -1;
  if (data[0] != 'M' || data[1] != 'T' || data[2] != 'h' || data[3] != 'd') return -1;
  uint32_t chunkLength = ReadBig32(data + 4);
  if (chunkLength < 6) return -1;
  // The sum is made in 64 bits because a chunk length near 2^32 would wrap to a small size and
  // pass the next check.
  uint64_t size = uint64_t{chunkLength} + 8;
  if (size > length) return -1;
  uint16_t format = ReadBig16(data + 8);
  // A nonzero high byte, as in 0x0101, passes whatever the low byte holds; MidiUnscramble judges
  // the kind.
  if ((format >> 8) == 0 && format > 2) return -1;
  if (formatWord) *formatWord = format;
  if (trackCount) *trackCount = ReadBig16(data + 10);
  if (division) *division = ReadBig16(data + 12) & 0x7FFF;
  return static_cast<int64_t>(size);
}

int MidiReadVarLen(const uint8_t* p, const uint8_t* end, uint32_t* value) {
  uint32_t v = 0;
  for (int used = 1; used <= 4; ++used, ++p) {
    if (p >= end) return -1;
    // The bytes 0x81 0x48 give (1 << 7) | 0x48 = 200, with 2 bytes used.
    v = (v << 7) | (*p & 0x7Fu);
    if (!(*p & 0x80)) {
      if (value) *value = v;
      return used;
    }
  }
  // A fourth byte with bit 7 still set ends here, which keeps values within 28 bits.
  return -1;
}
