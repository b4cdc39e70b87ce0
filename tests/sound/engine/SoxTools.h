// Helpers for the sample-decoder tests: run sox (or another reference tool) without a shell, and
// find the pieces of a RIFF WAVE file that the decoders need.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace sample_tools {

// Runs argv[0] (looked up on PATH) with its standard output in `stdoutPath` (or discarded);
// true when it exits with 0.
inline bool RunTool(const std::vector<std::string>& args, const std::string& stdoutPath = "") {
  return testing_support::RunOk(args, testing_support::OutputTo(stdoutPath.empty() ? "/dev/null" : stdoutPath));
}

// Decodes any file sox reads into 16-bit signed little-endian interleaved samples.
inline std::vector<int16_t> SoxDecode(const std::string& path, const std::string& rawPath) {
  std::vector<int16_t> samples;
  if (!RunTool({"sox", "-D", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", rawPath})) {
    return samples;
  }
  const std::string bytes = testing_support::ReadFileBytes(rawPath);
  samples.resize(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

inline uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
inline uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The parts of a well-formed WAVE file (as sox writes them) that the decoder tests use.
struct WaveParts {
  int formatTag = 0;
  int channels = 0;
  int blockAlign = 0;
  int32_t factFrames = -1;
  size_t dataOffset = 0;
  size_t dataSize = 0;
};

inline WaveParts FindWaveParts(const std::string& file) {
  WaveParts parts;
  size_t at = 12;
  while (at + 8 <= file.size()) {
    const std::string id = file.substr(at, 4);
    const uint32_t size = Le32(file, at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      parts.formatTag = Le16(file, body);
      parts.channels = Le16(file, body + 2);
      parts.blockAlign = Le16(file, body + 12);
    } else if (id == "fact") {
      parts.factFrames = static_cast<int32_t>(Le32(file, body));
    } else if (id == "data") {
      parts.dataOffset = body;
      parts.dataSize = size;
    }
    at = body + size + (size & 1);
  }
  return parts;
}

}  // namespace sample_tools
