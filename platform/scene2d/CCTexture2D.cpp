/*
 * Turns pictures, raw pixels and drawn text into GL textures and rebuilds them after the GL
 * context is lost. Every init path ends in upload, which replaces the GL texture and records size
 * and format. The source for a rebuild is noted afterwards: initWithImage clears it, and
 * initWithString, initWithData or setSourceFile fills it in. Constructor and destructor maintain
 * the list of live textures, over which invalidateAll drops GL names and reloadAll calls reload
 * where the name is 0. A name of 0 means nothing is held in GL.
 */
#include "platform/scene2d/CCTexture2D.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene2d/CCDirector.h"
#include "platform/scene2d/CCImage.h"

namespace cocos2d {
namespace {

struct Upload {
  GLenum format;
  GLenum type;
};

// How each pixel format goes to GL; false for formats that are not uploaded.
bool UploadFor(CCTexture2DPixelFormat format, Upload* out) {
  switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888: *out = {GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_RGB888: *out = {GL_RGB, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_RGB565: *out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case kCCTexture2DPixelFormat_A8: *out = {GL_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_AI88: *out = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}; return true;
    case kCCTexture2DPixelFormat_RGBA4444: *out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}; return true;
    case kCCTexture2DPixelFormat_RGB5A1: *out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}; return true;
    default: return false;
  }
}

CCTexture2DPixelFormat g_defaultAlphaFormat = kCCTexture2DPixelFormat_RGBA8888;

// Every texture in existence, for rebuilding after the GL context is lost.
std::vector<CCTexture2D*>& LiveTextures() {
  // Built on first use, so a texture created during static initialisation finds the list ready.
  static std::vector<CCTexture2D*> textures;
  return textures;
}

// Bytes of one pixel as uploaded; 0 for formats that are not.
size_t BytesPerPixel(CCTexture2DPixelFormat format) {
  switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888: return 4;
    case kCCTexture2DPixelFormat_RGB888: return 3;
    case kCCTexture2DPixelFormat_RGB565:
    case kCCTexture2DPixelFormat_AI88:
    case kCCTexture2DPixelFormat_RGBA4444:
    case kCCTexture2DPixelFormat_RGB5A1: return 2;
    case kCCTexture2DPixelFormat_A8: return 1;
    default: return 0;
  }
}

unsigned int NextPowerOfTwo(unsigned int v) {
  // 100 gives 128, 128 stays 128 and 0 gives 1. Above 2^31 the shift overflows to 0, which ends
  // the loop and which initWithImage treats as failure.
  unsigned int p = 1;
  while (p < v && p != 0) p <<= 1;
  return p;
}

// Packs top-down RGBA8888 into 16-bit pixels.
std::vector<uint16_t> Pack16(const std::vector<uint8_t>& rgba, CCTexture2DPixelFormat format) {
  // Each channel keeps its top bits. For RGB565, red 255, green 128 and blue 64 become 31, 32 and
  // 8, packed as 0xFC08. Any format other than the two tested is packed as RGB5A1, where alpha is
  // 1 from 128 upwards.
  std::vector<uint16_t> out(rgba.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2], a = rgba[i * 4 + 3];
    if (format == kCCTexture2DPixelFormat_RGB565)
      out[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    else if (format == kCCTexture2DPixelFormat_RGBA4444)
      out[i] =
          static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
    else
      out[i] =
          static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
  }
  return out;
}

}  // namespace

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) {
  g_defaultAlphaFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() { return g_defaultAlphaFormat; }

bool CCTexture2D::initWithImage(CCImage* image) {
  if (image == nullptr || image->getData() == nullptr) return false;
  unsigned int w = image->getWidth(), h = image->getHeight();
  unsigned int potW = NextPowerOfTwo(w), potH = NextPowerOfTwo(h);
  // Starts at 0 so that a query that writes nothing leads to failure below. The limit applies to
  // the rounded size: with a maximum of 2048, a picture 2049 wide would need 4096 and is refused.
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (w == 0 || h == 0 || potW == 0 || potH == 0 || maxSize <= 0 ||
      potW > static_cast<unsigned int>(maxSize) || potH > static_cast<unsigned int>(maxSize))
    return false;

  CCTexture2DPixelFormat format;
  if (image->hasAlpha()) format = g_defaultAlphaFormat;
  else
    format = image->getBitsPerComponent() < 8 ? kCCTexture2DPixelFormat_RGB565
                                              : kCCTexture2DPixelFormat_RGB888;
  // The loop below produces no A8 pixels, so that default falls back to RGBA8888, and m_format
  // records the fallback.
  if (format == kCCTexture2DPixelFormat_A8) format = kCCTexture2DPixelFormat_RGBA8888;

  // Top-down rows of the power-of-two size; what lies beyond the picture stays zero.
  bool rgb = format == kCCTexture2DPixelFormat_RGB888;
  // The 16-bit formats also start with four bytes per pixel, because Pack16 reads them that way.
  size_t outPixel = rgb ? 3 : 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(potW) * potH * outPixel, 0);
  size_t inPixel = image->getBitsPerPixel() / 8;
  for (unsigned int y = 0; y < h; ++y) {
    // Source rows run bottom-up: with h = 100, output row 0 reads source row 99.
    const uint8_t* in = image->getData() + image->getRowBytes() * (h - 1 - y);
    uint8_t* out = &pixels[static_cast<size_t>(y) * potW * outPixel];
    for (unsigned int x = 0; x < w; ++x, in += inPixel, out += outPixel) {
      // Source pixels hold blue first, so bytes 0 and 2 change places. Without a fourth source
      // byte the pixel becomes opaque.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      if (!rgb) out[3] = inPixel == 4 ? in[3] : 255;
    }
  }
  CCSize content(static_cast<float>(w), static_cast<float>(h));
  bool ok;
  if (format == kCCTexture2DPixelFormat_RGB565 || format == kCCTexture2DPixelFormat_RGBA4444 ||
      format == kCCTexture2DPixelFormat_RGB5A1) {
    std::vector<uint16_t> packed = Pack16(pixels, format);
    ok = upload(packed.data(), format, potW, potH, content);
  } else if (format == kCCTexture2DPixelFormat_RGBA8888 ||
             format == kCCTexture2DPixelFormat_RGB888) {
    ok = upload(pixels.data(), format, potW, potH, content);
  } else {
    ok = upload(nullptr, format, potW, potH, content);  // I8, AI88: not uploaded
  }
  if (!ok) return false;
  m_source = kNoSource;  // the caller records where the picture came from
  m_sourceData.clear();
  // Has to follow upload, which resets the flag to false.
  m_premultipliedAlpha = image->isPremultipliedAlpha();
  switch (image->getDensityKind()) {
    case 2: m_density = 1.5f; break;
    case 3: m_density = 2.0f; break;
    case 9: m_density = CCDirector::sharedDirector()->getContentScaleFactor(); break;
    default: m_density = 1.0f; break;
  }
  return true;
}

CCTexture2D::CCTexture2D() { LiveTextures().push_back(this); }

CCTexture2D::~CCTexture2D() {
  releaseGLTexture();
  std::vector<CCTexture2D*>& live = LiveTextures();
  // The constructor put this object in the list, so find has a valid position to erase. Without
  // the removal, reloadAll would touch a destroyed texture.
  live.erase(std::find(live.begin(), live.end(), this));
}

void CCTexture2D::setSourceFile(const char* path) {
  m_source = kFromFile;
  m_sourceText = path ? path : "";
  m_sourceData.clear();
}

bool CCTexture2D::initWithString(const char* text, const CCSize& dimensions, int alignment,
                                 const char* fontName, float fontSize) {
  if (text == nullptr) return false;
  CCImage* image = new CCImage();
  if (image == nullptr) return false;
  bool ok = image->initWithString(text, static_cast<int>(dimensions.width),
                                  static_cast<int>(dimensions.height),
                                  static_cast<CCImage::ETextAlign>(alignment), fontName,
                                  static_cast<int>(fontSize)) &&
            initWithImage(image);
  image->release();
  if (!ok) return false;
  // Noted after initWithImage, which has just cleared the source. All arguments are kept, since
  // reload draws the text again from them.
  m_source = kFromText;
  m_sourceText = text;
  m_sourceData.clear();
  m_sourceDimensions = dimensions;
  m_sourceAlignment = alignment;
  m_sourceFont = fontName ? fontName : "";
  m_sourceFontSize = fontSize;
  return true;
}

bool CCTexture2D::reload() {
  switch (m_source) {
    case kFromFile: {
      // The picture comes back in the format the texture had.
      CCTexture2DPixelFormat saved = g_defaultAlphaFormat;
      // initWithImage takes its format for pictures with alpha from this global, so it is swapped
      // for the load and put back afterwards. Pictures without alpha choose their format by bit
      // depth instead.
      g_defaultAlphaFormat = m_format;
      std::string path = m_sourceText;
      CCImage* image = new CCImage();
      bool ok = image != nullptr && image->initWithImageFile(path.c_str()) && initWithImage(image);
      if (image != nullptr) image->release();
      g_defaultAlphaFormat = saved;
      // A successful initWithImage cleared the source, so the path is recorded again for the next
      // reload.
      setSourceFile(path.c_str());
      return ok;
    }
    case kFromData: {
      // upload resets the flag, and raw pixels carry no alpha kind from which to restore it, so it
      // is saved around the call.
      bool premultiplied = m_premultipliedAlpha;
      bool ok = upload(m_sourceData.empty() ? nullptr : m_sourceData.data(), m_format, m_pixelsWide,
                       m_pixelsHigh, m_contentSizeInPixels);
      m_premultipliedAlpha = premultiplied;
      return ok;
    }
    case kFromText: {
      // Copies, because initWithString assigns to the very members these arguments come from.
      std::string text = m_sourceText, font = m_sourceFont;
      return initWithString(text.c_str(), m_sourceDimensions, m_sourceAlignment, font.c_str(),
                            m_sourceFontSize);
    }
    default: return false;
  }
}

void CCTexture2D::invalidateAll() {
  // Only the GL side goes; size, format and source stay, so reloadAll can rebuild the textures.
  for (CCTexture2D* t : LiveTextures()) t->releaseGLTexture();
}

void CCTexture2D::reloadAll() {
  for (CCTexture2D* t : LiveTextures()) {
    // A name the current context does not know is dropped first, which makes the texture count as
    // missing for the next line. Textures still valid in GL are left alone.
    if (t->m_name != 0 && !glIsTexture(t->m_name)) t->forgetGLTexture();
    if (t->m_name == 0) t->reload();
  }
}

void CCTexture2D::releaseGLTexture() {
  if (m_name != 0 && glIsTexture(m_name)) glDeleteTextures(1, &m_name);
  m_name = 0;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat format,
                               unsigned int pixelsWide, unsigned int pixelsHigh,
                               const CCSize& contentSizeInPixels) {
  if (pixelsWide == 0 || pixelsHigh == 0) return false;
  size_t bytes = BytesPerPixel(format);
  // Caps the count at 1073741823 pixels, so that even at 4 bytes each the size fits in 32 bits.
  // The product is taken in 64 bits to keep it from wrapping before the test.
  if (data != nullptr && bytes != 0 &&
      static_cast<uint64_t>(pixelsWide) * pixelsHigh > UINT32_MAX / 4)
    return false;  // no texture is this large
  std::vector<uint8_t> copy;
  if (data != nullptr && bytes != 0) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    copy.assign(p, p + static_cast<size_t>(pixelsWide) * pixelsHigh * bytes);
  }
  // Null data or a format that is not uploaded still succeeds: size and format are recorded, but
  // the name stays 0 and no copy is kept.
  if (!upload(data, format, pixelsWide, pixelsHigh, contentSizeInPixels)) return false;
  m_source = kFromData;
  m_sourceText.clear();
  // Swapped in only after a successful upload, so the stored copy matches the recorded size and
  // format.
  m_sourceData.swap(copy);
  return true;
}

bool CCTexture2D::upload(const void* data, CCTexture2DPixelFormat format, unsigned int pixelsWide,
                         unsigned int pixelsHigh, const CCSize& contentSizeInPixels) {
  if (pixelsWide == 0 || pixelsHigh == 0) return false;
  releaseGLTexture();
  Upload upload{};
  if (data != nullptr && UploadFor(format, &upload)) {
    // Rows are tightly packed. With GL's default alignment of 4, an RGB888 row 2 pixels wide, 6
    // bytes long, would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format),
                 static_cast<GLsizei>(pixelsWide), static_cast<GLsizei>(pixelsHigh), 0,
                 upload.format, upload.type, data);
  }
  m_contentSizeInPixels = contentSizeInPixels;
  m_pixelsWide = pixelsWide;
  m_pixelsHigh = pixelsHigh;
  m_format = format;
  // The share of the texture the picture covers: 100 pixels of content in a width of 128 gives
  // 0.78125.
  m_maxS = contentSizeInPixels.width / static_cast<float>(pixelsWide);
  m_maxT = contentSizeInPixels.height / static_cast<float>(pixelsHigh);
  m_premultipliedAlpha = false;
  return true;
}

CCSize CCTexture2D::getContentSize() const {
  // Points are pixels divided by density: 200 pixels at density 2 are 100 points.
  return {m_contentSizeInPixels.width / m_density, m_contentSizeInPixels.height / m_density};
}

void CCTexture2D::setDensityScale(float density) {
  // Zero and negative values are ignored, because getContentSize divides by the density.
  if (density > 0) m_density = density;
}

// Points of the texture to its pixels: its size in points is its content / density, so the
// density alone converts back (dividing by the content scale factor as well would address only
// part of the texture whenever the factor is not 1).
static float PointScale(float density) { return density; }

CCRect CCTexture2D::rectPointsToPixels(const CCRect& r) const {
  float k = PointScale(m_density);
  return {r.origin.x * k, r.origin.y * k, r.size.width * k, r.size.height * k};
}

CCPoint CCTexture2D::pointPointsToPixels(const CCPoint& p) const {
  float k = PointScale(m_density);
  return {p.x * k, p.y * k};
}

CCSize CCTexture2D::sizePointsToPixels(const CCSize& s) const {
  float k = PointScale(m_density);
  return {s.width * k, s.height * k};
}

void CCTexture2D::setTexParameters(const ccTexParams& params) {
  // Filters and wrap modes belong to the GL texture object, so without one there is nothing to
  // set.
  if (m_name == 0) return;
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void CCTexture2D::setAntiAliasTexParameters() {
  setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void CCTexture2D::setAliasTexParameters() {
  setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

}  // namespace cocos2d
