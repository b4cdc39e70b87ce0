/*
 * Wraps an inner interval action and passes it progress that a subclass's ease curve has bent. The
 * factories set the curve's parameter and then hand over to initWithAction, which retains the
 * inner action and takes on its duration. Start and stop are forwarded, and update drives the
 * inner action directly, so its own step is not used here.
 */
#include "platform/scene2d/CCActionEase.h"

#include <cmath>
#include <numbers>

namespace cocos2d {

CCActionEase::~CCActionEase() { CC_SAFE_RELEASE_NULL(m_pOther); }

bool CCActionEase::initWithAction(CCActionInterval* action) {
  if (action == nullptr) return false;
  action->retain();
  m_pOther = action;
  return CCActionInterval::initWithDuration(action->getDuration());
}

void CCActionEase::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pOther->startWithTarget(target);
}

void CCActionEase::stop() {
  m_pOther->stop();
  CCActionInterval::stop();
}

void CCActionEase::update(ccTime t) { m_pOther->update(ease(t)); }

namespace {
template <typename T>
T* MakeEase(T* ease, CCActionInterval* action) {
  return ccAutoreleased(ease, ease != nullptr && ease->initWithAction(action));
}
}  // namespace

CCEaseIn* CCEaseIn::actionWithAction(CCActionInterval* action, float rate) {
  CCEaseIn* e = new CCEaseIn();
  if (e != nullptr) e->m_fRate = rate;
  return MakeEase(e, action);
}

ccTime CCEaseIn::ease(ccTime t) const { return std::pow(t, m_fRate); }

CCEaseOut* CCEaseOut::actionWithAction(CCActionInterval* action, float rate) {
  CCEaseOut* e = new CCEaseOut();
  if (e != nullptr) e->m_fRate = rate;
  return MakeEase(e, action);
}

// The zero check avoids dividing by zero. With rate 2, t = 0.25 gives 0.5.
ccTime CCEaseOut::ease(ccTime t) const { return m_fRate != 0 ? std::pow(t, 1.0f / m_fRate) : 1.0f; }

CCEaseSineOut* CCEaseSineOut::actionWithAction(CCActionInterval* action) {
  return MakeEase(new CCEaseSineOut(), action);
}

ccTime CCEaseSineOut::ease(ccTime t) const {
  return std::sin(t * std::numbers::pi_v<float> / 2.0f);
}

CCEaseExponentialOut* CCEaseExponentialOut::actionWithAction(CCActionInterval* action) {
  return MakeEase(new CCEaseExponentialOut(), action);
}

ccTime CCEaseExponentialOut::ease(ccTime t) const {
  // The formula alone would end at 1 - 2^-10, about 0.999, and leave the inner action just short
  // of its end.
  return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

CCEaseElasticOut* CCEaseElasticOut::actionWithAction(CCActionInterval* action) {
  return actionWithAction(action, 0.3f);
}

CCEaseElasticOut* CCEaseElasticOut::actionWithAction(CCActionInterval* action, float period) {
  CCEaseElasticOut* e = new CCEaseElasticOut();
  // A period of zero or less keeps the default, since ease divides by it.
  if (e != nullptr && period > 0) e->m_fPeriod = period;
  return MakeEase(e, action);
}

ccTime CCEaseElasticOut::ease(ccTime t) const {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. At t = 1 with
  // period 0.3 the formula would give about 1.0005, hence the fixed ends above.
  float s = m_fPeriod / 4.0f;
  return std::pow(2.0f, -10.0f * t) *
             std::sin((t - s) * 2.0f * std::numbers::pi_v<float> / m_fPeriod) +
         1.0f;
}

}  // namespace cocos2d
