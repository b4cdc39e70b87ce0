// Builds chunk files for the tests: chunks with their pad byte, and groups of chunks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace chunk_builder {

// The size 5 becomes 05 00 00 00, or 00 00 00 05 when big-endian.
inline std::string Size32(uint32_t v, bool bigEndian) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[bigEndian ? 3 - i : i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The stored size leaves out the header and the pad byte: the payload "odd" stores 3 but takes 4 +
// 4 + 3 + 1 = 12 bytes.
inline std::string Chunk(const std::string& id, const std::string& payload, bool bigEndian = false) {
  std::string c = id + Size32(static_cast<uint32_t>(payload.size()), bigEndian) + payload;
  if (payload.size() & 1) c += '\0';
  return c;
}

inline std::string Group(const std::string& id, const std::string& form, std::initializer_list<std::string> children,
                         bool bigEndian = false) {
  std::string body = form;
  for (const std::string& child : children) body += child;
  // Counts the form and the children with their pads, but not this header. The byte order applies
  // to this size alone, so children must be built with the same one.
  return id + Size32(static_cast<uint32_t>(body.size()), bigEndian) + body;
}

// A bank-like file: an outer group with nested lists, odd-sized chunks and records.
inline std::string BankLike() {
  // Explicit lengths are needed because a string built from a bare literal would stop at its first
  // zero byte.
  std::string insh = std::string("\x02\0\0\0\x00\0\0\0\x05\0\0\0", 12);
  std::string rgnh = std::string("\x00\0\x7F\0\x00\0\x7F\0\x01\0\x00\0", 12);
  // Each part opens with its own length: 0x14 is 20 and 0x10 is 16.
  std::string wsmp = std::string("\x14\0\0\0\x3C\0\x00\0\0\0\0\0\0\0\0\0\x01\0\0\0", 20) +
                     std::string("\x10\0\0\0\0\0\0\0\x20\0\0\0\x40\0\0\0", 16);
  return Group(
      "aiff", "DLS ",
      {Chunk("colh", std::string("\x01\0\0\0", 4)),
       Group("LIST", "lins",
             {Group("LIST", "ins ",
                    {Chunk("insh", insh),
                     Group("LIST", "lrgn", {Group("LIST", "rgn ", {Chunk("rgnh", rgnh), Chunk("wsmp", wsmp)})}),
                     Chunk("name", "odd")})}),
       Chunk("ptbl", std::string("\x08\0\0\0\x01\0\0\0\0\0\0\0", 12)),
       Group("LIST", "wvpl", {Group("LIST", "wave", {Chunk("data", "samples")})})});
}

}  // namespace chunk_builder
