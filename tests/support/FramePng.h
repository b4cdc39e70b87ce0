// PNG files of frames for the window tests, whose sources cannot include the drawing layer next
// to the window layer: pixels are plain 32-bit words 0xAARRGGBB, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// An opaque frame (premultiplied 0xAARRGGBB rows of `stride` bytes).
bool SaveFramePng(const uint8_t* pixels, int width, int height, int stride, const std::string& path);
// Any PNG as premultiplied 0xAARRGGBB words, top row first.
bool LoadPngPixels(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height);

}  // namespace testing_support
