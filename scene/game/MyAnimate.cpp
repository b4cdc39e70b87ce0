/*
 * Sets additive blending after the base class has shown its frame; in the reverse order the new
 * frame could replace it.
 */
#include "scene/game/MyAnimate.h"

#include "platform/scene2d/CCNode.h"

using namespace cocos2d;

MyAnimate* MyAnimate::actionWithAnimation(CCAnimation* animation, bool restoreOriginalFrame) {
  MyAnimate* a = new MyAnimate();
  return ccAutoreleased(a, a != nullptr && a->initWithAnimation(animation, restoreOriginalFrame));
}

void MyAnimate::update(ccTime t) {
  CCAnimate::update(t);
  if (CCNode* target = getTarget()) target->setBlendFunc(kCCBlendAdditive);
}
