/*
 * Saves the frame as a PNG in a temporary folder, loads the golden and keeps the largest channel
 * difference over the area. The size assertions come before the loop, which indexes the golden by
 * the caller's width. A failed assertion leaves only this function, so the calling test goes on.
 */
#include "tests/support/GoldenFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

void ExpectFrameMatchesGolden(const plat::Frame& frame, int width, int height, const std::string& goldenPath,
                              int tolerance) {
  const std::string name = goldenPath.substr(goldenPath.find_last_of('/') + 1);
  TempDir dir;
  const std::string shot = dir.File(name);
  ASSERT_TRUE(SaveFramePng(frame.pixels, width, height, frame.stride, shot)) << name;
  // Copied before the golden is read, so a missing golden still leaves a picture.
  if (const char* keep = std::getenv("TINKLA_KEEP_SHOTS")) RunOk({"cp", shot, std::string(keep) + "/" + name});
  std::vector<uint32_t> want;
  int w = 0, h = 0;
  ASSERT_TRUE(LoadPngPixels(SourcePath(goldenPath), &want, &w, &h)) << goldenPath;
  ASSERT_EQ(w, width) << goldenPath;
  ASSERT_EQ(h, height) << goldenPath;
  int worst = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t got;
      std::memcpy(&got, frame.pixels + y * frame.stride + x * 4, 4);
      const uint32_t expected = want[y * width + x];
      // Channels 0x20 and 0x28 differ by 8, which the default tolerance accepts; the int casts
      // keep the subtraction signed.
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((expected >> shift) & 0xff) - int((got >> shift) & 0xff)));
    }
  }
  EXPECT_LE(worst, tolerance) << goldenPath;
}

}  // namespace testing_support
