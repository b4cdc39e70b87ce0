// sngpack: turns a plain Standard MIDI File into a song file of kind 1 or kind 2.
//
//   sngpack --kind 1|2 INPUT.mid OUTPUT.sng
//
// Kind 1 keeps the header chunk, follows it with a 16-byte key block and scrambles the tracks
// with that key. Kind 2 writes a 34-byte header chunk whose bytes 14..33 hold the key XOR the
// shared song-file key, and scrambles everything after it. The key is derived from the input's
// bytes, so the same input always packs to the same output.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sound/players/SongFileKey.h"

namespace {

constexpr size_t kKind1KeySize = 16;
constexpr size_t kKind2HeaderSize = 34;  // "MThd", length 26, format, tracks, division, key block

// The scrambling walk: an 11-byte window over the key that starts at [start, size) and moves
// down one byte each time it is used up, back to the top once it would fall below 0.
class KeyWalk {
 public:
  KeyWalk(const uint8_t* key, int size, int start)
      : m_key(key), m_size(size), m_top(start), m_start(start), m_pos(start) {}
  uint8_t Next() {
    uint8_t k = m_key[m_pos++];
    int end = m_size - (m_top - m_start);
    if (m_pos == end) {
      if (--m_start < 0) m_start = m_top;
      m_pos = m_start;
    }
    return k;
  }

 private:
  const uint8_t* m_key;
  int m_size, m_top, m_start, m_pos;
};

bool ReadFile(const char* path, std::vector<uint8_t>* out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out->insert(out->end(), buffer, buffer + got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// FNV-1a over the input, stretched with splitmix64: a key that is fixed for a given input.
void DeriveKey(const std::vector<uint8_t>& input, uint8_t* key, size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : input) h = (h ^ b) * 1099511628211ull;
  for (size_t i = 0; i < size; ++i) {
    h += 0x9E3779B97F4A7C15ull;
    uint64_t z = h;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    key[i] = static_cast<uint8_t>(z ^ (z >> 31));
  }
}

// The size of a plain file's header chunk, or 0 when the input is not a plain MIDI file.
size_t PlainHeaderSize(const std::vector<uint8_t>& in) {
  if (in.size() < 14 || std::memcmp(in.data(), "MThd", 4) != 0) return 0;
  uint64_t length =
      (uint64_t{in[4]} << 24) | (uint64_t{in[5]} << 16) | (uint64_t{in[6]} << 8) | in[7];
  if (length < 6 || length + 8 > in.size()) return 0;
  if (in[8] != 0 || in[9] > 2) return 0;
  return static_cast<size_t>(length + 8);
}

std::vector<uint8_t> PackKind1(const std::vector<uint8_t>& in, size_t header) {
  uint8_t key[kKind1KeySize];
  DeriveKey(in, key, sizeof key);
  std::vector<uint8_t> out(in.begin(), in.begin() + static_cast<ptrdiff_t>(header));
  out[8] = 0x01;
  out.insert(out.end(), key, key + sizeof key);
  KeyWalk walk(key, static_cast<int>(sizeof key), 5);
  for (size_t i = header; i < in.size(); ++i) out.push_back(in[i] ^ walk.Next());
  return out;
}

std::vector<uint8_t> PackKind2(const std::vector<uint8_t>& in, size_t header) {
  uint8_t key[kSongFileKeySize];
  DeriveKey(in, key, sizeof key);
  // Any bytes of a longer plain header carry nothing and are not kept.
  std::vector<uint8_t> out(in.begin(), in.begin() + 14);
  out[4] = 0;
  out[5] = 0;
  out[6] = 0;
  out[7] = static_cast<uint8_t>(kKind2HeaderSize - 8);
  out[8] = 0x02;
  for (size_t i = 0; i < kSongFileKeySize; ++i) out.push_back(key[i] ^ kSongFileKey[i]);
  KeyWalk walk(key, static_cast<int>(sizeof key), 9);
  for (size_t i = header; i < in.size(); ++i) out.push_back(in[i] ^ walk.Next());
  return out;
}

int Usage() {
  std::fprintf(stderr, "usage: sngpack --kind 1|2 INPUT.mid OUTPUT.sng\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::strcmp(argv[1], "--kind") != 0) return Usage();
  int kind = std::strcmp(argv[2], "1") == 0 ? 1 : std::strcmp(argv[2], "2") == 0 ? 2 : 0;
  if (!kind) return Usage();
  std::vector<uint8_t> in;
  if (!ReadFile(argv[3], &in)) {
    std::fprintf(stderr, "sngpack: cannot read %s\n", argv[3]);
    return 1;
  }
  size_t header = PlainHeaderSize(in);
  if (!header) {
    std::fprintf(stderr, "sngpack: %s is not a plain MIDI file\n", argv[3]);
    return 1;
  }
  std::vector<uint8_t> out = kind == 1 ? PackKind1(in, header) : PackKind2(in, header);
  if (!WriteFile(argv[4], out)) {
    std::fprintf(stderr, "sngpack: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
