/*
 * Holds one picture at a time, filled from a file, encoded bytes, raw RGBA rows or rendered text,
 * and hands it to the host for saving. Its pixels belong either to the host, through
 * m_image.owner, or to m_own, and bottomUpRows points at whichever is in use. Every init clears
 * the old picture first, so a failed one leaves the image empty.
 */
#include "platform/scene2d/CCImage.h"

#include <cstring>
#include <string>

namespace cocos2d {

CCImage::~CCImage() { clear(); }

void CCImage::clear() {
  if (m_image.owner != nullptr && CCGetPortBackend().releaseImage != nullptr)
    CCGetPortBackend().releaseImage(m_image.owner);
  // Resetting the struct forgets the owner, so a second clear does not release it again, and drops
  // the pointer into m_own before that is emptied.
  m_image = CCPortImage{};
  m_own.clear();
}

size_t CCImage::getRowBytes() const {
  size_t bytes = static_cast<size_t>(m_image.width) * (m_image.bitsPerPixel / 8);
  // Rounds up to a multiple of 4: a 24-bit row 5 pixels wide has 15 bytes and takes 16. Rows of
  // 32-bit pixels already fit.
  return (bytes + 3) & ~static_cast<size_t>(3);
}

bool CCImage::initWithImageFile(const char* path, EImageFormat) {
  clear();
  const CCPortBackend& port = CCGetPortBackend();
  if (path == nullptr || port.loadImageFile == nullptr) return false;
  CCPortImage image;
  if (!port.loadImageFile(path, &image)) return false;
  bool usable = image.width > 0 && image.height > 0 && image.bottomUpRows != nullptr &&
                (image.bitsPerPixel == 24 || image.bitsPerPixel == 32);
  // Stored before the verdict is acted on, because clear releases only what m_image owns; an
  // unusable picture is handed back that way.
  m_image = image;
  m_bitsPerComponent = 8;
  if (!usable) clear();
  return usable;
}

bool CCImage::initWithString(const char* text, int width, int height, ETextAlign alignment,
                             const char* fontName, int fontSize) {
  clear();
  const CCPortBackend& port = CCGetPortBackend();
  if (text == nullptr || port.renderText == nullptr) return false;
  CCPortImage image;
  if (!port.renderText(text, width, height, alignment, fontName ? fontName : "",
                       static_cast<float>(fontSize), &image))
    return false;
  m_image = image;
  m_image.densityKind = 9;
  m_bitsPerComponent = 8;
  // Stricter than for files: rendered text must come with an alpha channel, so 24-bit pictures are
  // refused.
  bool usable = image.width > 0 && image.height > 0 && image.bottomUpRows != nullptr &&
                image.bitsPerPixel == 32;
  if (!usable) clear();
  return usable;
}

bool CCImage::initWithImageData(const void* data, int length, EImageFormat format, int width,
                                int height, int bitsPerComponent) {
  clear();
  if (data == nullptr || length <= 0) return false;
  // On this path width, height and bitsPerComponent are ignored; the size comes from the decoded
  // picture.
  if (format == kFmtJpg || format == kFmtPng) {
    const CCPortBackend& port = CCGetPortBackend();
    CCPortImage image;
    if (port.decodeImage == nullptr ||
        !port.decodeImage(static_cast<const uint8_t*>(data), static_cast<size_t>(length), &image))
      return false;
    bool usable = image.width > 0 && image.height > 0 && image.bottomUpRows != nullptr &&
                  (image.bitsPerPixel == 24 || image.bitsPerPixel == 32);
    m_image = image;
    m_bitsPerComponent = 8;
    if (!usable) clear();
    return usable;
  }
  if (format != kFmtRawData || width <= 0 || height <= 0) return false;
  size_t row = static_cast<size_t>(width) * 4;
  // Divides rather than multiplying row by height, which could overflow. With width 2 a row is 8
  // bytes, so 20 bytes hold 2 whole rows and a height of 3 is refused.
  if (static_cast<size_t>(length) / row < static_cast<size_t>(height)) return false;
  m_own.resize(row * static_cast<size_t>(height));
  const uint8_t* src = static_cast<const uint8_t*>(data);
  // Top-down RGBA in, bottom-up BGRA held, as the host's pictures are.
  for (int y = 0; y < height; ++y) {
    // Flips the row order: with height 3, output row 0 reads input row 2.
    const uint8_t* in = src + row * static_cast<size_t>(height - 1 - y);
    uint8_t* out = &m_own[row * static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      out[x * 4 + 0] = in[x * 4 + 2];
      out[x * 4 + 1] = in[x * 4 + 1];
      out[x * 4 + 2] = in[x * 4 + 0];
      out[x * 4 + 3] = in[x * 4 + 3];
    }
  }
  m_image.width = static_cast<unsigned int>(width);
  m_image.height = static_cast<unsigned int>(height);
  m_image.bitsPerPixel = 32;
  // Taken after the resize, which may move the storage. The owner stays null, so clear does not
  // pass these pixels to the host.
  m_image.bottomUpRows = m_own.data();
  m_bitsPerComponent = bitsPerComponent;
  return true;
}

}  // namespace cocos2d

namespace cocos2d {

bool CCImage::saveToFile(const char* path, bool) {
  const CCPortBackend& port = CCGetPortBackend();
  if (path == nullptr || m_image.bottomUpRows == nullptr || port.saveImage == nullptr) return false;
  std::string p = path;
  if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
  // No segment may climb out of the program's folder.
  size_t start = 0;
  // Compares whole segments, so "a/../b.png" is refused while "a..b.png" passes. The loop runs up
  // to and including p.size() so that an empty last segment is handled like the others.
  while (start <= p.size()) {
    size_t end = p.find_first_of("/\\", start);
    if (end == std::string::npos) end = p.size();
    if (p.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  size_t dot = p.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = p.substr(dot + 1);
  // Lowers ASCII letters only, independent of the locale, so "PNG" and "Jpg" are accepted.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext != "png" && ext != "jpg") return false;
  return port.saveImage(path, m_image, ext == "jpg");
}

}  // namespace cocos2d
