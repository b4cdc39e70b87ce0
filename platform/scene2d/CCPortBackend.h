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

// Receives what the host's XML parser finds. `attributes` holds name, value pairs and ends with a
// null name. Everything handed over is valid only during the call.
class CCXmlHandler {
 public:
  virtual void startElement(const char* name, const char** attributes) = 0;
  virtual void endElement(const char* name) = 0;
  virtual void textHandler(const char* text, int length) = 0;

 protected:
  ~CCXmlHandler() = default;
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
  // Decodes a JPEG or PNG file held in memory into a picture as loadImageFile does.
  bool (*decodeImage)(const uint8_t* data, size_t size, CCPortImage* out) = nullptr;
  // Writes a picture as PNG, or as JPEG at quality 100, to a path relative to the program's
  // folder (the engine has refused absolute paths and "..").
  bool (*saveImage)(const char* path, const CCPortImage& image, bool jpeg) = nullptr;
  // Parses `length` bytes of writable UTF-8 XML in place; false when nothing could be parsed.
  bool (*parseXml)(char* text, int length, CCXmlHandler* handler) = nullptr;
  // Shows a message with one OK button; UTF-8 texts.
  void (*messageBox)(const char* message, const char* title) = nullptr;
  // The key-value store: the text of a key (null when it has none), a new text, and the end of
  // the store (shutdown).
  const char* (*getUserValue)(const char* key) = nullptr;
  void (*setUserValue)(const char* key, const char* value) = nullptr;
  void (*purgeUserValues)() = nullptr;
};

// The table is copied; null restores the empty one.
void CCSetPortBackend(const CCPortBackend* backend);
const CCPortBackend& CCGetPortBackend();

}  // namespace cocos2d
