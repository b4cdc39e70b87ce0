/*
 * Turns progress t into node positions, scales and opacity, and combines other actions in turn,
 * together or endlessly. The move and the scale read their starting values when started, not when
 * created. The sequence and the spawn retain their children, convert their own t into a local one
 * for each child, and stop a child as soon as it has finished. The endless repeat works through
 * step instead, because it needs the inner action's elapsed time to carry over what is left of a
 * round.
 */
#include "platform/scene2d/CCActionInterval.h"

#include <algorithm>
#include <cmath>

#include "platform/scene2d/CCNode.h"

namespace cocos2d {

// --- CCMoveTo ---

CCMoveTo* CCMoveTo::actionWithDuration(ccTime duration, const CCPoint& position) {
  CCMoveTo* a = new CCMoveTo();
  return ccAutoreleased(a, a != nullptr && a->initWithDuration(duration, position));
}

bool CCMoveTo::initWithDuration(ccTime duration, const CCPoint& position) {
  m_end = position;
  return CCActionInterval::initWithDuration(duration);
}

void CCMoveTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Read at the start, so a move placed second in a sequence sets off from where the first one
  // left the node.
  m_start = target->getPosition();
}

void CCMoveTo::update(ccTime t) {
  if (m_pTarget == nullptr) return;
  // Computed from the fixed start each time, so rounding does not add up: from x = 10 to 30, t =
  // 0.25 gives 15. t is not clamped, so an easing curve that rises above 1 carries the node past
  // the end for a while.
  m_pTarget->setPosition(
      {m_start.x + (m_end.x - m_start.x) * t, m_start.y + (m_end.y - m_start.y) * t});
}

// --- CCScaleTo ---

CCScaleTo* CCScaleTo::actionWithDuration(ccTime duration, float scale) {
  return actionWithDuration(duration, scale, scale);
}

CCScaleTo* CCScaleTo::actionWithDuration(ccTime duration, float scaleX, float scaleY) {
  CCScaleTo* a = new CCScaleTo();
  return ccAutoreleased(a, a != nullptr && a->initWithDuration(duration, scaleX, scaleY));
}

bool CCScaleTo::initWithDuration(ccTime duration, float scaleX, float scaleY) {
  m_endX = scaleX;
  m_endY = scaleY;
  return CCActionInterval::initWithDuration(duration);
}

void CCScaleTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}

void CCScaleTo::update(ccTime t) {
  if (m_pTarget == nullptr) return;
  m_pTarget->setScaleX(m_startX + (m_endX - m_startX) * t);
  m_pTarget->setScaleY(m_startY + (m_endY - m_startY) * t);
}

// --- CCFadeOut, CCDelayTime ---

CCFadeOut* CCFadeOut::actionWithDuration(ccTime duration) {
  CCFadeOut* a = new CCFadeOut();
  return ccAutoreleased(a, a != nullptr && a->initWithDuration(duration));
}

void CCFadeOut::update(ccTime t) {
  if (m_pTarget == nullptr) return;
  // Rounds to the nearest step: t = 0.5 gives 127.5, which becomes 128.
  m_pTarget->setOpacity(static_cast<GLubyte>(std::lround(255.0f * (1.0f - t))));
}

// Has no update of its own; in a sequence its duration is what holds the next part back.
CCDelayTime* CCDelayTime::actionWithDuration(ccTime duration) {
  CCDelayTime* a = new CCDelayTime();
  return ccAutoreleased(a, a != nullptr && a->initWithDuration(duration));
}

// --- shared by the combinations ---

namespace {

// Takes the items up to the first null; false when none is left.
bool TakeList(CCFiniteTimeAction* const* items, size_t count,
              std::vector<CCFiniteTimeAction*>* out) {
  for (size_t i = 0; i < count && items[i] != nullptr; ++i) {
    items[i]->retain();
    out->push_back(items[i]);
  }
  return !out->empty();
}

// Gives back the one retain TakeList made per item, so an action listed twice is also released
// twice.
void ReleaseList(std::vector<CCFiniteTimeAction*>* list) {
  for (CCFiniteTimeAction* a : *list) a->release();
  list->clear();
}

}  // namespace

// --- CCSequence ---

CCSequence* CCSequence::actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  // A null `two` leaves a sequence of one action. A null `one` leaves an empty list, and the init
  // fails even if `two` is set.
  CCFiniteTimeAction* items[] = {one, two};
  return actionsWithList(items, 2);
}

CCSequence* CCSequence::actionsWithList(CCFiniteTimeAction* const* items, size_t count) {
  CCSequence* a = new CCSequence();
  return ccAutoreleased(a, a != nullptr && a->initWithList(items, count));
}

CCSequence::~CCSequence() { ReleaseList(&m_actions); }

bool CCSequence::initWithList(CCFiniteTimeAction* const* items, size_t count) {
  if (!TakeList(items, count, &m_actions)) return false;
  ccTime total = 0;
  for (CCFiniteTimeAction* a : m_actions) {
    // Stored before the duration is added: durations 1, 0 and 2 give starts 0, 1 and 1 and a total
    // of 3.
    m_starts.push_back(total);
    total += a->getDuration();
  }
  return CCActionInterval::initWithDuration(total);
}

void CCSequence::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Rewinds to the first part, so that the same sequence can be run again.
  m_current = 0;
  m_currentStarted = false;
}

void CCSequence::stop() {
  // Parts before m_current were stopped by update and later ones have not been started, so at most
  // one part needs stopping.
  if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
  m_currentStarted = false;
  CCActionInterval::stop();
}

// Finishes each part that time has passed, then gives the current one its local progress. With
// durations 1 and 2, t = 0.5 means now = 1.5: the first part gets update(1) and stop, the second
// is started and gets (1.5 - 1) / 2 = 0.25.
void CCSequence::update(ccTime t) {
  ccTime now = t * m_fDuration;
  // Rounding in t * duration must not hold a finished part back for a frame.
  ccTime slack = m_fDuration * 1e-6f;
  // The target is tested on each pass, so the loop ends if a child's update leaves it null.
  while (m_current < m_actions.size() && m_pTarget != nullptr) {
    CCFiniteTimeAction* a = m_actions[m_current];
    ccTime start = m_starts[m_current];
    ccTime length = a->getDuration();
    // At t = 1 neither break applies, so all remaining parts are run to their end whatever the
    // rounding.
    if (t < 1 && now + slack < start) break;
    if (!m_currentStarted) {
      a->startWithTarget(m_pTarget);
      m_currentStarted = true;
    }
    // A part of zero length skips this branch, which avoids the division and gives it a single
    // update(1).
    if (t < 1 && length > 0 && now + slack < start + length) {
      // The slack can let a part start slightly early; max keeps its progress from going negative.
      a->update(std::max(0.0f, now - start) / length);
      break;
    }
    a->update(1);
    a->stop();
    ++m_current;
    m_currentStarted = false;
  }
}

// --- CCSpawn ---

CCSpawn* CCSpawn::actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  CCFiniteTimeAction* items[] = {one, two};
  return actionsWithList(items, 2);
}

CCSpawn* CCSpawn::actionsWithList(CCFiniteTimeAction* const* items, size_t count) {
  CCSpawn* a = new CCSpawn();
  return ccAutoreleased(a, a != nullptr && a->initWithList(items, count));
}

CCSpawn::~CCSpawn() { ReleaseList(&m_actions); }

bool CCSpawn::initWithList(CCFiniteTimeAction* const* items, size_t count) {
  if (!TakeList(items, count, &m_actions)) return false;
  ccTime longest = 0;
  for (CCFiniteTimeAction* a : m_actions) longest = std::max(longest, a->getDuration());
  return CCActionInterval::initWithDuration(longest);
}

void CCSpawn::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Sized here, and both update and stop index it, so a spawn has to be started before either is
  // called.
  m_finished.assign(m_actions.size(), false);
  for (CCFiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void CCSpawn::stop() {
  for (size_t i = 0; i < m_actions.size(); ++i)
    if (!m_finished[i]) m_actions[i]->stop();
  // Marks all children as done, so a second stop does not reach them again.
  m_finished.assign(m_actions.size(), true);
  CCActionInterval::stop();
}

void CCSpawn::update(ccTime t) {
  ccTime now = t * m_fDuration;
  for (size_t i = 0; i < m_actions.size() && m_pTarget != nullptr; ++i) {
    if (m_finished[i]) continue;
    ccTime length = m_actions[i]->getDuration();
    // With children of 1 and 4 seconds, t = 0.5 means now = 2: the first is capped at 1 and
    // finishes, the second gets 0.5. Zero lengths go straight to 1 without a division.
    ccTime local = (t >= 1 || length <= 0) ? 1.0f : std::min(1.0f, now / length);
    m_actions[i]->update(local);
    if (local >= 1) {
      // Set before the child's stop, so if that call leads back into this spawn's stop, the child
      // is not stopped twice.
      m_finished[i] = true;
      m_actions[i]->stop();
    }
  }
}

// --- CCRepeatForever ---

CCRepeatForever* CCRepeatForever::actionWithAction(CCActionInterval* action) {
  CCRepeatForever* a = new CCRepeatForever();
  if (a != nullptr && action != nullptr) {
    action->retain();
    a->m_pInner = action;
  }
  // A null action counts as a failed creation, because the other methods use m_pInner without a
  // check.
  return ccAutoreleased(a, a != nullptr && action != nullptr);
}

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE_NULL(m_pInner); }

void CCRepeatForever::startWithTarget(CCNode* target) {
  CCAction::startWithTarget(target);
  m_pInner->startWithTarget(target);
}

void CCRepeatForever::stop() {
  m_pInner->stop();
  CCAction::stop();
}

void CCRepeatForever::step(ccTime dt) {
  m_pInner->step(dt);
  if (!m_pInner->isDone() || m_pTarget == nullptr) return;
  // Over-run of this round goes into the next; at most one new round per step.
  ccTime over = std::max(0.0f, m_pInner->getElapsed() - m_pInner->getDuration());
  // Restarts after the left-over time has been read: a 1 second round that reached 1.25 passes
  // 0.25 on to the new one.
  m_pInner->startWithTarget(m_pTarget);
  m_pInner->step(0);
  m_pInner->step(over);
}

}  // namespace cocos2d
