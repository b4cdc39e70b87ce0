// Test pictures that ImageMagick writes at test time from one raw pattern, and its own reading
// of a file, premultiplied the way our decoders premultiply.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/PixelMath.h"
#include "platform/gfx/Surface.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace codec_test {

constexpr int kWidth = 23, kHeight = 17;

// Straight RGBA bytes: colour ramps over an alpha ramp, with opaque and clear rows.
inline std::string PatternRgba() {
  std::string out;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int a = y == 0 ? 255 : y == 1 ? 0 : (x * 255 / (kWidth - 1) + y * 7) % 256;
      out += char(x * 11);
      out += char(y * 15);
      out += char((x * y * 5) & 255);
      out += char(a);
    }
  }
  return out;
}

inline std::string Read(const std::string& path) { return testing_support::ReadFileBytes(path); }

// `convert <args...>` must succeed.
inline void Convert(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"convert"};
  argv.insert(argv.end(), args.begin(), args.end());
  testing_support::ProgramResult r = testing_support::RunProgram(argv, testing_support::WithStderr());
  ASSERT_EQ(r.exitCode, 0) << r.out;
}

// ImageMagick's RGBA reading of a file, premultiplied; empty when it cannot read it.
inline std::vector<uint32_t> ImageMagickPixels(const std::string& path, int* width, int* height) {
  testing_support::ProgramResult size = testing_support::RunProgram({"identify", "-format", "%w %h ", path});
  if (size.exitCode != 0 || std::sscanf(size.out.c_str(), "%d %d", width, height) != 2) return {};
  std::string bytes = testing_support::RunProgram({"convert", path + "[0]", "-depth", "8", "rgba:-"}).out;
  if (bytes.size() != size_t(*width) * *height * 4) return {};
  std::vector<uint32_t> out;
  for (size_t i = 0; i < bytes.size(); i += 4) {
    auto b = [&](size_t k) { return uint32_t(uint8_t(bytes[i + k])); };
    out.push_back(plat::Premultiply((b(3) << 24) | (b(0) << 16) | (b(1) << 8) | b(2)));
  }
  return out;
}

inline ::testing::AssertionResult EqualsPixels(const plat::Surface& s, const std::vector<uint32_t>& pixels, int width,
                                               int height) {
  if (s.Width() != width || s.Height() != height) {
    return ::testing::AssertionFailure() << "size " << s.Width() << "x" << s.Height() << " vs " << width << "x"
                                         << height;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (s.Row32(y)[x] != pixels[size_t(y) * width + x]) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << s.Row32(y)[x] << " vs "
                                             << pixels[size_t(y) * width + x];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace codec_test
