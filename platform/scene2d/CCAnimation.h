// Frame animations: a list of sprite frames shown one after another, each for the same delay.
#pragma once

#include "platform/scene2d/CCActionInterval.h"
#include "platform/scene2d/CCMutableArray.h"
#include "platform/scene2d/CCSpriteFrame.h"

namespace cocos2d {

class CCAnimation : public CCObject {
 public:
  ~CCAnimation() override;
  static CCAnimation* animation();
  // The frames are copied into the animation's own list.
  static CCAnimation* animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay);
  void addFrame(CCSpriteFrame* frame);
  CCMutableArray<CCSpriteFrame*>* getFrames() const { return m_pFrames; }
  float getDelay() const { return m_fDelay; }
  void setDelay(float delay) { m_fDelay = delay; }

 private:
  bool init();
  CCMutableArray<CCSpriteFrame*>* m_pFrames = nullptr;
  float m_fDelay = 0;
};

// Shows an animation's frames on a sprite over frames x delay seconds; the last frame stays when
// it ends unless the original frame is restored.
class CCAnimate : public CCActionInterval {
 public:
  ~CCAnimate() override;
  static CCAnimate* actionWithAnimation(CCAnimation* animation, bool restoreOriginalFrame = true);
  bool initWithAnimation(CCAnimation* animation, bool restoreOriginalFrame);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  CCAnimation* getAnimation() const { return m_pAnimation; }

 private:
  CCAnimation* m_pAnimation = nullptr;
  CCSpriteFrame* m_pOrigFrame = nullptr;
  bool m_bRestoreOriginalFrame = false;
};

}  // namespace cocos2d
