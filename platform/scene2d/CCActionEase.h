// Easing: runs an inner action with its time bent by a curve. All curves map 0 to 0 and 1 to 1.
#pragma once

#include "platform/scene2d/CCActionInterval.h"

namespace cocos2d {

class CCActionEase : public CCActionInterval {
 public:
  ~CCActionEase() override;
  bool initWithAction(CCActionInterval* action);
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  // The curve; the base is the identity.
  virtual ccTime ease(ccTime t) const { return t; }

 protected:
  CCActionInterval* m_pOther = nullptr;
};

// t^rate.
class CCEaseIn : public CCActionEase {
 public:
  static CCEaseIn* actionWithAction(CCActionInterval* action, float rate);
  ccTime ease(ccTime t) const override;

 private:
  float m_fRate = 1;
};

// t^(1/rate).
class CCEaseOut : public CCActionEase {
 public:
  static CCEaseOut* actionWithAction(CCActionInterval* action, float rate);
  ccTime ease(ccTime t) const override;

 private:
  float m_fRate = 1;
};

// sin(t * pi / 2).
class CCEaseSineOut : public CCActionEase {
 public:
  static CCEaseSineOut* actionWithAction(CCActionInterval* action);
  ccTime ease(ccTime t) const override;
};

// 1 - 2^(-10 t), and exactly 1 at t = 1.
class CCEaseExponentialOut : public CCActionEase {
 public:
  static CCEaseExponentialOut* actionWithAction(CCActionInterval* action);
  ccTime ease(ccTime t) const override;
};

// 2^(-10 t) * sin((t - period / 4) * 2 pi / period) + 1, exactly 0 and 1 at the ends; the period
// defaults to 0.3.
class CCEaseElasticOut : public CCActionEase {
 public:
  static CCEaseElasticOut* actionWithAction(CCActionInterval* action);
  static CCEaseElasticOut* actionWithAction(CCActionInterval* action, float period);
  ccTime ease(ccTime t) const override;

 private:
  float m_fPeriod = 0.3f;
};

}  // namespace cocos2d
