#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {
namespace {

struct Upload {
  GLenum format;
  GLenum type;
};

// How each pixel format goes to GL; false for formats that are not uploaded.
bool UploadFor(CCTexture2DPixelFormat format, Upload* out) {
  switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888:
      *out = {GL_RGBA, GL_UNSIGNED_BYTE};
      return true;
    case kCCTexture2DPixelFormat_RGB888:
      *out = {GL_RGB, GL_UNSIGNED_BYTE};
      return true;
    case kCCTexture2DPixelFormat_RGB565:
      *out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
      return true;
    case kCCTexture2DPixelFormat_A8:
      *out = {GL_ALPHA, GL_UNSIGNED_BYTE};
      return true;
    case kCCTexture2DPixelFormat_AI88:
      *out = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
      return true;
    case kCCTexture2DPixelFormat_RGBA4444:
      *out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
      return true;
    case kCCTexture2DPixelFormat_RGB5A1:
      *out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
      return true;
    default:
      return false;
  }
}

}  // namespace

CCTexture2D::~CCTexture2D() { releaseGLTexture(); }

void CCTexture2D::releaseGLTexture() {
  if (m_name != 0 && glIsTexture(m_name)) glDeleteTextures(1, &m_name);
  m_name = 0;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat format,
                               unsigned int pixelsWide, unsigned int pixelsHigh,
                               const CCSize& contentSizeInPixels) {
  if (pixelsWide == 0 || pixelsHigh == 0) return false;
  releaseGLTexture();
  Upload upload{};
  if (data != nullptr && UploadFor(format, &upload)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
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
  m_maxS = contentSizeInPixels.width / static_cast<float>(pixelsWide);
  m_maxT = contentSizeInPixels.height / static_cast<float>(pixelsHigh);
  m_premultipliedAlpha = false;
  return true;
}

CCSize CCTexture2D::getContentSize() const {
  return {m_contentSizeInPixels.width / m_density, m_contentSizeInPixels.height / m_density};
}

void CCTexture2D::setDensityScale(float density) {
  if (density > 0) m_density = density;
}

CCRect CCTexture2D::rectPointsToPixels(const CCRect& r) const {
  return {r.origin.x * m_density, r.origin.y * m_density, r.size.width * m_density,
          r.size.height * m_density};
}

CCPoint CCTexture2D::pointPointsToPixels(const CCPoint& p) const {
  return {p.x * m_density, p.y * m_density};
}

CCSize CCTexture2D::sizePointsToPixels(const CCSize& s) const {
  return {s.width * m_density, s.height * m_density};
}

void CCTexture2D::setTexParameters(const ccTexParams& params) {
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
