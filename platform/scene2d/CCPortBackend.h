// What the engine needs from its host for files, pictures and texts: one table of functions the
// host installs at start. Entries left null make the matching engine calls fail cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {

// A picture as the host delivers it: rows bottom-up, 32-bit pixels blue, green, red, alpha, or
// 24-bit pixels blue, green, red with each row padded to a multiple of 4 bytes.
struct CCPortImage {
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int bitsPerPixel = 0;  // 24 or 32
  const uint8_t* bottomUpRows = nullptr;
  // 0 none, 1 to 3 the density variant that was loaded, 9 a rendered text.
  int densityKind = 0;
  bool premultipliedAlpha = false;
  // The host's object behind the pixels, handed back to releaseImage.
  void* owner = nullptr;
};

struct CCPortBackend {
  // Loads a picture file; false when it cannot be loaded.
  bool (*loadImageFile)(const char* path, CCPortImage* out) = nullptr;
  // Lets go of a picture's pixels.
  void (*releaseImage)(void* owner) = nullptr;
  // Draws UTF-8 text white on transparent into a new 32-bit picture of width x height (a size
  // below 1 takes the text's measured size). `alignment`: horizontal in the low four bits (1 left,
  // 2 right, 3 centre), vertical in the next four (1 top, 2 bottom, 3 middle).
  bool (*renderText)(const char* text, int width, int height, int alignment, const char* fontName,
                     float fontSize, CCPortImage* out) = nullptr;
  // Reads a whole data file; false when it cannot be read.
  bool (*readFile)(const char* path, std::vector<uint8_t>* out) = nullptr;
};

// The table is copied; null restores the empty one.
void CCSetPortBackend(const CCPortBackend* backend);
const CCPortBackend& CCGetPortBackend();

}  // namespace cocos2d
