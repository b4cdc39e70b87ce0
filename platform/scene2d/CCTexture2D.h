// A GL texture with its sizes. Its pixel size is what was uploaded (usually a power of two); its
// content is the part the picture fills. A texture has a density of its own: its size in points is
// its content in pixels / density, and points convert to its pixels by multiplying by the density.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene2d/CCGeometry.h"
#include "platform/scene2d/CCObject.h"

namespace cocos2d {

enum CCTexture2DPixelFormat {
  kCCTexture2DPixelFormat_Automatic = 0,
  kCCTexture2DPixelFormat_RGBA8888 = 1,
  kCCTexture2DPixelFormat_RGB888 = 2,
  kCCTexture2DPixelFormat_RGB565 = 3,
  kCCTexture2DPixelFormat_A8 = 4,
  kCCTexture2DPixelFormat_I8 = 5,
  kCCTexture2DPixelFormat_AI88 = 6,
  kCCTexture2DPixelFormat_RGBA4444 = 7,
  kCCTexture2DPixelFormat_RGB5A1 = 8,
};

struct ccTexParams {
  GLuint minFilter;
  GLuint magFilter;
  GLuint wrapS;
  GLuint wrapT;
};

class CCImage;

class CCTexture2D : public CCObject {
 public:
  CCTexture2D();
  ~CCTexture2D() override;

  // Uploads rows top-down (the first row is the top of the picture), tightly packed. A format that
  // cannot be uploaded leaves no GL texture (the sizes are still recorded). False for a zero size.
  // The texture keeps a copy of the data to build itself again in a new GL context.
  bool initWithData(const void* data, CCTexture2DPixelFormat format, unsigned int pixelsWide,
                    unsigned int pixelsHigh, const CCSize& contentSizeInPixels);
  // A text rendered by the host; a zero dimension takes the text's measured size.
  bool initWithString(const char* text, const CCSize& dimensions, int alignment,
                      const char* fontName, float fontSize);
  // The picture file the texture was made from, for building it again in a new GL context.
  void setSourceFile(const char* path);
  // A picture in a texture of the next power-of-two size (refused above the GL maximum), turned
  // top-down and into RGBA order: pictures with alpha take the default alpha format, 24-bit ones
  // RGB888. The density follows the picture's density kind.
  bool initWithImage(CCImage* image);
  // The format pictures with alpha are uploaded in (RGBA8888 unless changed).
  static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
  static CCTexture2DPixelFormat defaultAlphaPixelFormat();

  // Deletes the GL texture if the context still knows it; the name becomes 0 either way.
  void releaseGLTexture();
  // Drops the name without deleting anything: it belonged to a context that is gone.
  void forgetGLTexture() { m_name = 0; }

  GLuint getName() const { return m_name; }
  unsigned int getPixelsWide() const { return m_pixelsWide; }
  unsigned int getPixelsHigh() const { return m_pixelsHigh; }
  CCTexture2DPixelFormat getPixelFormat() const { return m_format; }
  const CCSize& getContentSizeInPixels() const { return m_contentSizeInPixels; }
  // In points: the pixel content / density.
  CCSize getContentSize() const;
  float getMaxS() const { return m_maxS; }
  float getMaxT() const { return m_maxT; }
  bool getHasPremultipliedAlpha() const { return m_premultipliedAlpha; }
  void setHasPremultipliedAlpha(bool premultiplied) { m_premultipliedAlpha = premultiplied; }

  // 1.0 after construction; refused unless above 0.
  void setDensityScale(float density);
  float getDensityScale() const { return m_density; }
  CCRect rectPointsToPixels(const CCRect& r) const;
  CCPoint pointPointsToPixels(const CCPoint& p) const;
  CCSize sizePointsToPixels(const CCSize& s) const;

  void setTexParameters(const ccTexParams& params);
  // Linear filtering, or nearest.
  void setAntiAliasTexParameters();
  void setAliasTexParameters();

  // Every texture in existence lets go of its GL name (the context is going away).
  static void invalidateAll();
  // In a new context: names the context does not know are dropped, and every texture without a
  // name is made again from its file, its data or its text.
  static void reloadAll();
  // Builds this texture again from what it was made of; false when it has no source or fails.
  bool reload();

 private:
  enum Source { kNoSource, kFromFile, kFromData, kFromText };
  bool upload(const void* data, CCTexture2DPixelFormat format, unsigned int pixelsWide,
              unsigned int pixelsHigh, const CCSize& contentSizeInPixels);

  Source m_source = kNoSource;
  std::string m_sourceText;  // the file's path or the text
  std::vector<uint8_t> m_sourceData;
  CCSize m_sourceDimensions;
  int m_sourceAlignment = 0;
  std::string m_sourceFont;
  float m_sourceFontSize = 0;

  GLuint m_name = 0;
  unsigned int m_pixelsWide = 0;
  unsigned int m_pixelsHigh = 0;
  CCTexture2DPixelFormat m_format = kCCTexture2DPixelFormat_RGBA8888;
  CCSize m_contentSizeInPixels;
  float m_maxS = 0;
  float m_maxT = 0;
  bool m_premultipliedAlpha = false;
  float m_density = 1;
};

}  // namespace cocos2d
