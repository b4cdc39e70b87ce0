// A picture cut in nine by its cap insets (the centre rectangle, in the picture's points, measured
// from its top-left): drawn at any content size, the corners keep their size, the edges stretch
// along their length and the centre both ways. A size smaller than the corners shrinks them
// evenly.
#pragma once

#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {

class CCScale9Sprite : public CCNode {
 public:
  ~CCScale9Sprite() override;
  static CCScale9Sprite* spriteWithFile(const char* file, const CCRect& capInsets);
  bool initWithFile(const char* file, const CCRect& capInsets);
  const CCSize& getOriginalSize() const { return m_original; }

  void draw() override;

 private:
  CCTexture2D* m_pTexture = nullptr;
  CCRect m_insets;
  CCSize m_original;
};

}  // namespace cocos2d
