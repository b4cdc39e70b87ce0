// Frame probes and comparison with golden PNGs (through ImageMagick).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/scene2d/GlContext.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace scene_test {

// A pixel of a top-down RGBA frame, with the engine's y (origin bottom-left).
struct Rgba {
  // Channels are ints so that a failed comparison prints numbers; a uint8_t would be streamed as a
  // character.
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}
inline Rgba PixelAt(const std::vector<uint8_t>& frame, int width, int height, int x, int yUp) {
  // Flips y, since the frame starts with its top row: in a 480 x 320 frame, x 10 and yUp 0 lie in
  // row 319, at byte (319 * 480 + 10) * 4 = 612520. x must be below width and yUp below height,
  // neither negative.
  size_t i = (static_cast<size_t>(height - 1 - yUp) * width + x) * 4;
  return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

inline std::string FramesDir() {
  std::string dir = std::string(TINKLA_BINARY_DIR) + "/scene2d-frames";
  // A folder that already exists is no error, so this may be called for every frame.
  std::filesystem::create_directories(dir);
  return dir;
}

inline bool WriteRaw(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A failed open leaves the stream in its failed state, so the write does nothing and the result
  // is false.
  return static_cast<bool>(out);
}

// Writes a top-down RGBA frame as a PNG.
inline bool WritePng(const std::string& path, const std::vector<uint8_t>& frame, int w, int h) {
  // Raw pixels have no header, so convert has to be told the size and depth. The raw file is
  // removed whether or not the conversion worked.
  std::string raw = path + ".rgba";
  if (!WriteRaw(raw, frame)) return false;
  bool ok = testing_support::RunOk(
      {"convert", "-size", std::to_string(w) + "x" + std::to_string(h), "-depth", "8", "rgba:" + raw, path});
  std::filesystem::remove(raw);
  return ok;
}

// Compares the frame with tests/platform/scene2d/golden/<name>.png: every channel within 4 on at
// least 99.5 % of the pixels. The frame is always written to the build's scene2d-frames folder;
// on a mismatch a difference image is written beside it.
inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::vector<uint8_t>& frame, int w,
                                                int h) {
  // The frame is written before the golden is looked for, so a new test without a golden still
  // leaves a picture to inspect.
  std::string framePath = FramesDir() + "/" + name + ".png";
  if (!WritePng(framePath, frame, w, h)) return ::testing::AssertionFailure() << "cannot write " << framePath;
  std::string golden = testing_support::SourcePath("tests/platform/scene2d/golden/" + name + ".png");
  if (!std::filesystem::exists(golden))
    return ::testing::AssertionFailure() << "no golden " << golden << "; frame in " << framePath;
  std::string raw = FramesDir() + "/" + name + ".golden.rgba";
  if (!testing_support::RunOk({"convert", golden, "-depth", "8", "rgba:" + raw}))
    return ::testing::AssertionFailure() << "cannot decode " << golden;
  std::string bytes = testing_support::ReadFileBytes(raw);
  std::filesystem::remove(raw);
  // Equal byte counts keep the loop below inside both buffers.
  if (bytes.size() != frame.size()) return ::testing::AssertionFailure() << "golden size differs: " << golden;
  size_t pixels = frame.size() / 4, off = 0;
  // Starting at 255 leaves the difference image opaque, because only the three colour channels are
  // overwritten.
  std::vector<uint8_t> diff(frame.size(), 255);
  for (size_t i = 0; i < pixels; ++i) {
    bool bad = false;
    for (int c = 0; c < 4; ++c) {
      // The golden's bytes come as char, which may be signed; without the uint8_t cast a value of
      // 200 could read as -56.
      int d = std::abs(int(frame[i * 4 + c]) - int(uint8_t(bytes[i * 4 + c])));
      // Differences are multiplied by 8 to be visible: 5 shows as 40, and 32 or more as full
      // brightness. Alpha is still tested below, though it is not drawn.
      if (c < 3) diff[i * 4 + c] = static_cast<uint8_t>(std::min(255, d * 8));
      bad = bad || d > 4;
    }
    off += bad ? 1 : 0;
  }
  // Whole-number form of 0.5 %: a 480 x 320 frame has 153600 pixels, so 768 may differ and 769
  // fail.
  if (off * 1000 <= pixels * 5) return ::testing::AssertionSuccess();
  WritePng(FramesDir() + "/" + name + ".diff.png", diff, w, h);
  return ::testing::AssertionFailure() << off << " of " << pixels << " pixels differ from " << golden
                                       << "; frame and diff in " << FramesDir();
}

}  // namespace scene_test
