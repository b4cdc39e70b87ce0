/*
 * Draws a texture as up to nine quads, stretching the middle column and row to fill the node's
 * content size. Loading takes the texture from the shared cache, retains it until the destructor
 * runs, and clamps the insets once, so the cut lines in the picture never run backwards. Each draw
 * works out the target lines from the present content size, so a resize needs no further call.
 */
#include "platform/scene2d/CCScale9Sprite.h"

#include <algorithm>

#include "platform/scene2d/CCRenderer.h"
#include "platform/scene2d/CCTextureCache.h"

namespace cocos2d {

CCScale9Sprite::~CCScale9Sprite() { CC_SAFE_RELEASE_NULL(m_pTexture); }

CCScale9Sprite* CCScale9Sprite::spriteWithFile(const char* file, const CCRect& capInsets) {
  CCScale9Sprite* s = new CCScale9Sprite();
  return ccAutoreleased(s, s != nullptr && s->initWithFile(file, capInsets));
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& capInsets) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
  if (texture == nullptr) return false;
  texture->retain();
  m_pTexture = texture;
  m_original = texture->getContentSize();
  // Insets are kept inside the picture.
  float x = std::clamp(capInsets.origin.x, 0.0f, m_original.width);
  float y = std::clamp(capInsets.origin.y, 0.0f, m_original.height);
  // The size is limited to what the origin leaves: in a picture 30 wide, x = 20 with width 15
  // becomes 20 and 10.
  float w = std::clamp(capInsets.size.width, 0.0f, m_original.width - x);
  float h = std::clamp(capInsets.size.height, 0.0f, m_original.height - y);
  m_insets = {x, y, w, h};
  setAnchorPoint({0.5f, 0.5f});
  // Must match the vertex colours, which draw scales by the opacity for a premultiplied texture.
  setBlendFunc(texture->getHasPremultipliedAlpha() ? kCCBlendPremultiplied : kCCBlendAlpha);
  setContentSize(m_original);
  return true;
}

void CCScale9Sprite::draw() {
  CCRenderer* renderer = CCRenderer::active();
  if (renderer == nullptr || m_pTexture->getName() == 0) return;
  // Source columns and rows in picture points (rows from the top), target ones in node points
  // (from the bottom).
  float left = m_insets.origin.x, right = m_original.width - left - m_insets.size.width;
  float top = m_insets.origin.y, bottom = m_original.height - top - m_insets.size.height;
  float w = m_tContentSize.width, h = m_tContentSize.height;
  // Shrinks both borders by one factor when together they exceed the width: 20 + 20 in a width of
  // 10 gives 0.25, so each takes 5 and the centre closes to nothing. The second test avoids
  // dividing by zero when there are no borders.
  float sx = left + right > w && left + right > 0 ? w / (left + right) : 1.0f;
  float sy = top + bottom > h && top + bottom > 0 ? h / (top + bottom) : 1.0f;
  const float srcX[4] = {0, left, left + m_insets.size.width, m_original.width};
  const float srcY[4] = {0, top, top + m_insets.size.height, m_original.height};
  const float dstX[4] = {0, left * sx, w - right * sx, w};
  const float dstY[4] = {h, h - top * sy, bottom * sy, 0};
  float tw = static_cast<float>(m_pTexture->getPixelsWide());
  float th = static_cast<float>(m_pTexture->getPixelsHigh());
  float density = m_pTexture->getDensityScale();
  bool pre = m_pTexture->getHasPremultipliedAlpha();
  const CCAffineTransform& m = m_tVisitTransform;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // A part with no source area is skipped, such as the left column when the insets begin at x
      // = 0.
      if (srcX[col + 1] <= srcX[col] || srcY[row + 1] <= srcY[row]) continue;
      // The density turns points into pixels before the division: 10 points at density 2 in a
      // texture 64 wide give 20 / 64 = 0.3125.
      float l = srcX[col] * density / tw, r = srcX[col + 1] * density / tw;
      float t = srcY[row] * density / th, b = srcY[row + 1] * density / th;
      float x0 = dstX[col], x1 = dstX[col + 1], yTop = dstY[row], yBottom = dstY[row + 1];
      const ccV2F_C4B_T2F quad[4] = {
          ccVertex(m.apply({x0, yBottom}), m_tColor, m_nOpacity, pre, l, b),
          ccVertex(m.apply({x1, yBottom}), m_tColor, m_nOpacity, pre, r, b),
          ccVertex(m.apply({x0, yTop}), m_tColor, m_nOpacity, pre, l, t),
          ccVertex(m.apply({x1, yTop}), m_tColor, m_nOpacity, pre, r, t),
      };
      renderer->addQuad(quad, m_pTexture->getName(), m_tBlendFunc);
    }
  }
}

}  // namespace cocos2d
