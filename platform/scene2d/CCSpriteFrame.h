// A rectangle (in the texture's points) of a texture, shown by a sprite as one picture.
#pragma once

#include "platform/scene2d/CCGeometry.h"
#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {

class CCSpriteFrame : public CCObject {
 public:
  ~CCSpriteFrame() override;
  static CCSpriteFrame* frameWithTexture(CCTexture2D* texture, const CCRect& rect);
  CCTexture2D* getTexture() const { return m_pTexture; }
  const CCRect& getRect() const { return m_tRect; }

 private:
  CCTexture2D* m_pTexture = nullptr;
  CCRect m_tRect;
};

}  // namespace cocos2d
