// Builds small WAVE files chunk by chunk for the wave reader's tests and fuzz seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wave_builder {

inline std::string Le16(uint32_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A chunk with its size as stored (`size` overrides the real one) and its pad byte.
inline std::string Chunk(const std::string& id, const std::string& body, int64_t size = -1) {
  std::string c = id + Le32(size < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(size)) + body;
  if (body.size() & 1) c += '\0';
  return c;
}

// A group chunk: its form type, then the children.
inline std::string Group(const std::string& id, const std::string& form, const std::string& children,
                         int64_t size = -1) {
  return Chunk(id, form + children, size);
}

inline std::string WaveFile(const std::string& chunks) { return Group("aiff", "WAVE", chunks); }

// "2s2i3s": format tag, channels, rate, bytes per second, block align, bits, extra size; then the
// extra bytes. Without `withExtraSize` the plain 16-byte PCM header.
inline std::string Fmt(int tag, int channels, uint32_t rate, int blockAlign, int bits, const std::string& extra = "",
                       bool withExtraSize = true) {
  std::string b = Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) + Le16(blockAlign) + Le16(bits);
  if (withExtraSize) b += Le16(static_cast<uint32_t>(extra.size())) + extra;
  return Chunk("fmt ", b);
}

inline std::string Pcm16Mono(uint32_t rate = 22050) { return Fmt(1, 1, rate, 2, 16, "", false); }

inline std::string Data(size_t bytes, int64_t storedSize = -1) {
  std::string d(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) d[i] = static_cast<char>(i * 7);
  return Chunk("data", d, storedSize);
}

inline std::string Fact(uint32_t frames) { return Chunk("fact", Le32(frames)); }

// 'wsmp' with `loops` loop records {size 16, type, start, length}.
inline std::string Wsmp(int unity, int fine, int32_t attenuation, const std::vector<std::vector<uint32_t>>& loops,
                        uint32_t cbSize = 20) {
  std::string b = Le32(cbSize) + Le16(unity) + Le16(static_cast<uint16_t>(fine)) +
                  Le32(static_cast<uint32_t>(attenuation)) + Le32(0) + Le32(static_cast<uint32_t>(loops.size()));
  b += std::string(cbSize > 20 ? cbSize - 20 : 0, '\0');
  for (const auto& l : loops) b += Le32(16) + Le32(l[0]) + Le32(l[1]) + Le32(l[2]);
  return Chunk("wsmp", b);
}

// 'smpl' with one loop {type, start, end, play count} (or none).
inline std::string Smpl(uint32_t unity, const std::vector<uint32_t>& loop) {
  std::string b = Le32(0) + Le32(0) + Le32(45351) + Le32(unity) + Le32(0) + Le32(0) + Le32(0) +
                  Le32(loop.empty() ? 0 : 1) + Le32(0);
  if (!loop.empty()) b += Le32(7) + Le32(loop[0]) + Le32(loop[1]) + Le32(loop[2]) + Le32(0) + Le32(loop[3]);
  return Chunk("smpl", b);
}

// 'cue ' with a stated count and the given {id, sample offset} points.
inline std::string Cue(uint32_t count, const std::vector<std::pair<uint32_t, uint32_t>>& points) {
  std::string b = Le32(count);
  for (const auto& p : points) b += Le32(p.first) + Le32(0) + "data" + Le32(0) + Le32(0) + Le32(p.second);
  return Chunk("cue ", b);
}

inline std::string Label(const std::string& id, uint32_t cue, const std::string& text) {
  return Chunk(id, Le32(cue) + text);
}

}  // namespace wave_builder
