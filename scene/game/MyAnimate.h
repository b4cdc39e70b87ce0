// A frame animation whose sprite blends additively at every step (each new frame would otherwise
// take its texture's blending).
#pragma once

#include "platform/scene2d/CCAnimation.h"

class MyAnimate : public cocos2d::CCAnimate {
 public:
  // Autoreleased; null on failure.
  static MyAnimate* actionWithAnimation(cocos2d::CCAnimation* animation, bool restoreOriginalFrame);
  void update(cocos2d::ccTime t) override;
};
