// Song files (.sng) are MIDI files whose format word's high byte names a scrambling kind. Both
// kinds XOR the scrambled bytes with a key read through a sliding window of 11 key bytes.
#include "base/core/Memory.h"
#include "sound/players/MidiFile.h"
#include "sound/players/SongFileKey.h"

namespace {

constexpr size_t kKind1KeySize = 16;
constexpr int kKind1WindowStart = 5;
constexpr int kKind2WindowStart = 9;
constexpr size_t kKind2KeyOffset = 14;
constexpr size_t kKind2MinHeader = 30;
constexpr size_t kKind2DataStart = kKind2KeyOffset + kSongFileKeySize;  // 34

// The window starts as [start, size); after each byte the position moves on, and at the window's
// end the window moves one byte down (back to the top once it would fall below 0).
class KeyWalk {
 public:
  KeyWalk(const uint8_t* key, int size, int start)
      : m_key(key), m_topStart(start), m_topEnd(size), m_start(start), m_end(size), m_pos(start) {}

  uint8_t Next() {
    uint8_t k = m_key[m_pos];
    if (++m_pos == m_end) {
      --m_start;
      --m_end;
      if (m_start < 0) {
        m_start = m_topStart;
        m_end = m_topEnd;
      }
      m_pos = m_start;
    }
    return k;
  }

 private:
  const uint8_t* m_key;
  int m_topStart, m_topEnd;
  int m_start, m_end, m_pos;
};

// The header size when the data holds a header of the given kind, else -1.
int64_t HeaderOfKind(const uint8_t* data, size_t length, int kind) {
  uint16_t formatWord = 0;
  int64_t headerSize = MidiReadHeader(data, length, &formatWord, nullptr, nullptr);
  if (headerSize < 0 || (formatWord >> 8) != kind) return -1;
  return headerSize;
}

}  // namespace

int64_t MidiUnscrambleV1(uint8_t* data, size_t length) {
  int64_t headerSize = HeaderOfKind(data, length, 1);
  if (headerSize < 0) return -1;
  size_t keyAt = static_cast<size_t>(headerSize);
  if (length - keyAt < kKind1KeySize) return -1;
  // The key block is overwritten by the first descrambled bytes, so it is read from a copy.
  uint8_t key[kKind1KeySize];
  MemCopy(key, data + keyAt, kKind1KeySize);
  KeyWalk walk(key, kKind1KeySize, kKind1WindowStart);
  for (size_t i = keyAt + kKind1KeySize; i < length; ++i) {
    data[i - kKind1KeySize] = static_cast<uint8_t>(data[i] ^ walk.Next());
  }
  MemZero(data + length - kKind1KeySize, kKind1KeySize);
  data[8] = 0;
  return static_cast<int64_t>(length - kKind1KeySize);
}

int64_t MidiUnscrambleV2(uint8_t* data, size_t length) {
  if (length < kKind2DataStart) return -1;
  int64_t headerSize = HeaderOfKind(data, length, 2);
  if (headerSize < static_cast<int64_t>(kKind2MinHeader)) return -1;
  uint8_t key[kSongFileKeySize];
  for (size_t i = 0; i < kSongFileKeySize; ++i) {
    key[i] = static_cast<uint8_t>(data[kKind2KeyOffset + i] ^ kSongFileKey[i]);
  }
  KeyWalk walk(key, kSongFileKeySize, kKind2WindowStart);
  for (size_t i = kKind2DataStart; i < length; ++i) data[i] ^= walk.Next();
  data[8] = 0;
  return static_cast<int64_t>(length);
}

int64_t MidiUnscramble(uint8_t* data, size_t length) {
  uint16_t formatWord = 0;
  if (MidiReadHeader(data, length, &formatWord, nullptr, nullptr) < 0) return -1;
  switch (formatWord >> 8) {
    case 0: return static_cast<int64_t>(length);
    case 1: return MidiUnscrambleV1(data, length);
    case 2: return MidiUnscrambleV2(data, length);
    default: return -1;
  }
}
