// Shows part of a sprite's picture by a percentage: a sweep about the centre from twelve o'clock
// (types 0 counter-clockwise, 1 clockwise) or a bar (2 left to right, 3 right to left, 4 bottom to
// top, 5 top to bottom).
#pragma once

#include "platform/scene2d/CCActionInterval.h"
#include "platform/scene2d/CCSprite.h"

namespace cocos2d {

enum CCProgressTimerType {
  kCCProgressTimerTypeRadialCCW = 0,
  kCCProgressTimerTypeRadialCW = 1,
  kCCProgressTimerTypeHorizontalBarLR = 2,
  kCCProgressTimerTypeHorizontalBarRL = 3,
  kCCProgressTimerTypeVerticalBarBT = 4,
  kCCProgressTimerTypeVerticalBarTB = 5,
};

class CCProgressTimer : public CCNode {
 public:
  ~CCProgressTimer() override;
  static CCProgressTimer* progressWithTexture(CCTexture2D* texture);
  bool initWithTexture(CCTexture2D* texture);

  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return m_fPercentage; }
  void setType(CCProgressTimerType type) { m_eType = type; }
  CCProgressTimerType getType() const { return m_eType; }
  CCSprite* getSprite() const { return m_pSprite; }

  void draw() override;

 private:
  void drawRadial(bool clockwise);
  void drawBar();

  CCSprite* m_pSprite = nullptr;
  CCProgressTimerType m_eType = kCCProgressTimerTypeRadialCCW;
  float m_fPercentage = 0;
};

// Runs a progress timer's percentage from where it stands to the given one.
class CCProgressTo : public CCActionInterval {
 public:
  static CCProgressTo* actionWithDuration(ccTime duration, float percent);
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 private:
  float m_from = 0;
  float m_to = 0;
};

}  // namespace cocos2d
