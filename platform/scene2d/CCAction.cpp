/*
 * Starts, times and ends actions: startWithTarget rearms one, step turns the ticks into a progress
 * value and hands it to update, and isDone says when to stop.
 */
#include "platform/scene2d/CCAction.h"

#include <algorithm>

namespace cocos2d {

void CCAction::startWithTarget(CCNode* target) {
  m_pTarget = target;
  m_pOriginalTarget = target;
}

void CCAction::stop() { m_pTarget = nullptr; }

bool CCAction::isDone() { return true; }

void CCAction::step(ccTime) {}

void CCAction::update(ccTime) {}

void CCActionInstant::startWithTarget(CCNode* target) {
  CCFiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void CCActionInstant::step(ccTime) {
  m_done = true;
  update(1);
}

bool CCActionInterval::initWithDuration(ccTime duration) {
  m_fDuration = std::max(duration, 0.0f);
  m_elapsed = 0;
  m_firstTick = true;
  return true;
}

void CCActionInterval::startWithTarget(CCNode* target) {
  CCFiniteTimeAction::startWithTarget(target);
  m_elapsed = 0;
  m_firstTick = true;
}

bool CCActionInterval::isDone() { return !m_firstTick && m_elapsed >= m_fDuration; }

void CCActionInterval::step(ccTime dt) {
  // Drops the first delta: with a duration of 1 and ticks of 0.5, update gets 0, 0.5, 1 and isDone
  // turns true after the third.
  if (m_firstTick) {
    m_firstTick = false;
    m_elapsed = 0;
  } else {
    m_elapsed += dt;
  }
  ccTime t = m_fDuration > 0 ? std::clamp(m_elapsed / m_fDuration, 0.0f, 1.0f) : 1.0f;
  update(t);
}

}  // namespace cocos2d
