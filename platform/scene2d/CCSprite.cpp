/*
 * Builds sprites from textures, files or frames and draws each as one quad. The factories all lead
 * to initWithTexture, which sets the texture and then the rectangle; the rectangle also sets the
 * content size. draw turns the rectangle into texture coordinates and hands four transformed
 * corners to the active renderer. The sprite holds one reference on its texture until it is
 * replaced or the sprite is destroyed.
 */
#include "platform/scene2d/CCSprite.h"

#include "platform/scene2d/CCRenderer.h"
#include "platform/scene2d/CCTextureCache.h"

namespace cocos2d {

CCSprite::~CCSprite() { CC_SAFE_RELEASE_NULL(m_pTexture); }

CCSprite* CCSprite::spriteWithTexture(CCTexture2D* texture) {
  CCSprite* s = new CCSprite();
  return ccAutoreleased(s, s != nullptr && s->initWithTexture(texture));
}

CCSprite* CCSprite::spriteWithTexture(CCTexture2D* texture, const CCRect& rect) {
  CCSprite* s = new CCSprite();
  return ccAutoreleased(s, s != nullptr && s->initWithTexture(texture, rect));
}

CCSprite* CCSprite::spriteWithFile(const char* path) {
  // A null texture from a failed load needs no check here, because initWithTexture refuses it.
  return spriteWithTexture(CCTextureCache::sharedTextureCache()->addImage(path));
}

CCSprite* CCSprite::spriteWithFile(const char* path, const CCRect& rect) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path);
  return texture ? spriteWithTexture(texture, rect) : nullptr;
}

CCSprite* CCSprite::spriteWithSpriteFrame(CCSpriteFrame* frame) {
  return frame ? spriteWithTexture(frame->getTexture(), frame->getRect()) : nullptr;
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
  if (frame == nullptr) return;
  // setTexture leaves the old rectangle in place, so the frame's rectangle has to be set as well.
  setTexture(frame->getTexture());
  setTextureRect(frame->getRect());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) const {
  return frame != nullptr && frame->getTexture() == m_pTexture && frame->getRect() == m_tRect;
}

bool CCSprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool CCSprite::initWithTexture(CCTexture2D* texture) {
  if (texture == nullptr) return false;
  CCSize size = texture->getContentSize();
  return initWithTexture(texture, {0, 0, size.width, size.height});
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
  if (texture == nullptr || !init()) return false;
  setTexture(texture);
  setTextureRect(rect);
  return true;
}

void CCSprite::setTexture(CCTexture2D* texture) {
  // Setting the same texture again changes nothing, so a blend function set by the caller
  // survives. A different texture overwrites it below; null leaves it as it was.
  if (texture == m_pTexture) return;
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE_NULL(m_pTexture);
  m_pTexture = texture;
  if (texture != nullptr)
    setBlendFunc(texture->getHasPremultipliedAlpha() ? kCCBlendPremultiplied : kCCBlendAlpha);
}

void CCSprite::setTextureRect(const CCRect& rect) {
  m_tRect = rect;
  setContentSize(rect.size);
}

// Needs a texture; draw checks for one before calling. With density 2 and a texture 128 pixels
// wide, a rectangle at x 16 and 32 points wide becomes 32 to 96 pixels, giving left 0.25 and right
// 0.75.
void CCSprite::textureCoords(float* left, float* right, float* top, float* bottom) const {
  // The rectangle in the texture's own pixels; rows are stored top-down, so t grows downwards.
  CCRect px = m_pTexture->rectPointsToPixels(m_tRect);
  float w = static_cast<float>(m_pTexture->getPixelsWide());
  float h = static_cast<float>(m_pTexture->getPixelsHigh());
  *left = px.origin.x / w;
  *right = (px.origin.x + px.size.width) / w;
  *top = px.origin.y / h;
  *bottom = (px.origin.y + px.size.height) / h;
}

void CCSprite::draw() {
  CCRenderer* renderer = CCRenderer::active();
  if (renderer == nullptr || m_pTexture == nullptr || m_pTexture->getName() == 0) return;
  float l, r, t, b;
  textureCoords(&l, &r, &t, &b);
  const CCAffineTransform& m = m_tVisitTransform;
  float w = m_tContentSize.width, h = m_tContentSize.height;
  bool pre = m_pTexture->getHasPremultipliedAlpha();
  // Corners run bottom left, bottom right, top left, top right. Node y grows upwards while t grows
  // downwards, so y = 0 is paired with b and y = h with t.
  const ccV2F_C4B_T2F quad[4] = {
      ccVertex(m.apply({0, 0}), m_tColor, m_nOpacity, pre, l, b),
      ccVertex(m.apply({w, 0}), m_tColor, m_nOpacity, pre, r, b),
      ccVertex(m.apply({0, h}), m_tColor, m_nOpacity, pre, l, t),
      ccVertex(m.apply({w, h}), m_tColor, m_nOpacity, pre, r, t),
  };
  renderer->addQuad(quad, m_pTexture->getName(), m_tBlendFunc);
}

}  // namespace cocos2d
