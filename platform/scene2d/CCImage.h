// A picture for a texture: rows bottom-up in the host's pixel order (see CCPortImage), from a file
// through the host's backend or from raw RGBA data.
#pragma once

#include <vector>

#include "platform/scene2d/CCObject.h"
#include "platform/scene2d/CCPortBackend.h"

namespace cocos2d {

class CCImage : public CCObject {
 public:
  enum EImageFormat { kFmtJpg = 0, kFmtPng = 1, kFmtRawData = 2 };

  ~CCImage() override;
  // The format is ignored: the host's loader decides. False when the host cannot load it.
  bool initWithImageFile(const char* path, EImageFormat format = kFmtPng);
  // JPEG and PNG data are decoded by the host. Raw data (kFmtRawData): width x height RGBA rows
  // top-down, copied. False for null or short data, a zero size, or another format.
  bool initWithImageData(const void* data, int length, EImageFormat format, int width, int height,
                         int bitsPerComponent = 8);

  enum ETextAlign {
    kAlignCenter = 0x33,
    kAlignTop = 0x13,
    kAlignTopRight = 0x12,
    kAlignRight = 0x32,
    kAlignBottomRight = 0x22,
    kAlignBottom = 0x23,
    kAlignBottomLeft = 0x21,
    kAlignLeft = 0x31,
    kAlignTopLeft = 0x11,
  };
  // A text rendered by the host (density kind 9); false without a renderer or a picture.
  bool initWithString(const char* text, int width = 0, int height = 0,
                      ETextAlign alignment = kAlignCenter, const char* fontName = nullptr,
                      int fontSize = 0);

  // PNG or JPEG (quality 100) by the extension, in any case; false for others, for absolute paths
  // and paths with "..": the file goes under the program's folder.
  bool saveToFile(const char* path, bool isToRGB = true);

  unsigned int getWidth() const { return m_image.width; }
  unsigned int getHeight() const { return m_image.height; }
  int getBitsPerComponent() const { return m_bitsPerComponent; }
  unsigned int getBitsPerPixel() const { return m_image.bitsPerPixel; }
  const uint8_t* getData() const { return m_image.bottomUpRows; }
  // Bytes from one row to the next (24-bit rows are padded to 4).
  size_t getRowBytes() const;
  bool hasAlpha() const { return m_image.bitsPerPixel == 32; }
  bool isPremultipliedAlpha() const { return m_image.premultipliedAlpha; }
  int getDensityKind() const { return m_image.densityKind; }

 private:
  void clear();

  CCPortImage m_image;
  int m_bitsPerComponent = 8;
  std::vector<uint8_t> m_own;  // pixels of raw data
};

}  // namespace cocos2d
