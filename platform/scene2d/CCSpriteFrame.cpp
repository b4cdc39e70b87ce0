/*
 * Pairs a rectangle with a texture and holds a reference on that texture until the frame is
 * destroyed; a null texture counts as failure.
 */
#include "platform/scene2d/CCSpriteFrame.h"

namespace cocos2d {

CCSpriteFrame::~CCSpriteFrame() { CC_SAFE_RELEASE_NULL(m_pTexture); }

CCSpriteFrame* CCSpriteFrame::frameWithTexture(CCTexture2D* texture, const CCRect& rect) {
  CCSpriteFrame* f = new CCSpriteFrame();
  if (f != nullptr && texture != nullptr) {
    texture->retain();
    f->m_pTexture = texture;
    f->m_tRect = rect;
  }
  return ccAutoreleased(f, f != nullptr && texture != nullptr);
}

}  // namespace cocos2d
