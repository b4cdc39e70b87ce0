// Builds small Standard MIDI Files byte by byte: the tests of the feeder and the song reader, and
// the song benchmark.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace midi_bytes {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline Bytes Big32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

inline Bytes Chunk(const char* id, const Bytes& body) {
  Bytes out(id, id + 4);
  Append(out, Big32(static_cast<uint32_t>(body.size())));
  Append(out, body);
  return out;
}

// Header chunk of length 6.
inline Bytes Header(uint16_t formatWord, uint16_t tracks, uint16_t division) {
  return Chunk("MThd", {uint8_t(formatWord >> 8), uint8_t(formatWord), uint8_t(tracks >> 8), uint8_t(tracks),
                        uint8_t(division >> 8), uint8_t(division)});
}

inline Bytes Track(const Bytes& events) { return Chunk("MTrk", events); }

// A whole file: header and one MTrk chunk per body.
inline Bytes File(uint16_t formatWord, uint16_t division, std::initializer_list<Bytes> tracks) {
  Bytes out = Header(formatWord, static_cast<uint16_t>(tracks.size()), division);
  for (const Bytes& t : tracks) Append(out, Track(t));
  return out;
}

inline Bytes VarLen(uint32_t v) {
  Bytes out{uint8_t(v & 0x7F)};
  while (v >>= 7) out.insert(out.begin(), uint8_t(0x80 | (v & 0x7F)));
  return out;
}

// Delta 0, meta event of the given type with a text body.
inline Bytes Meta(uint8_t type, const std::string& text) {
  Bytes out{0x00, 0xFF, type};
  Append(out, VarLen(static_cast<uint32_t>(text.size())));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

inline const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

}  // namespace midi_bytes
