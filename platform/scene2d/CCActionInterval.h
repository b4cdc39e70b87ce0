// Actions that run over time: moves, scales, fades, waits, and the combinations (in turn, together,
// endlessly).
#pragma once

#include <vector>

#include "platform/scene2d/CCAction.h"
#include "platform/scene2d/CCGeometry.h"

namespace cocos2d {

class CCMoveTo : public CCActionInterval {
 public:
  static CCMoveTo* actionWithDuration(ccTime duration, const CCPoint& position);
  bool initWithDuration(ccTime duration, const CCPoint& position);
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 private:
  CCPoint m_end;
  CCPoint m_start;
};

class CCScaleTo : public CCActionInterval {
 public:
  static CCScaleTo* actionWithDuration(ccTime duration, float scale);
  static CCScaleTo* actionWithDuration(ccTime duration, float scaleX, float scaleY);
  bool initWithDuration(ccTime duration, float scaleX, float scaleY);
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 private:
  float m_endX = 1, m_endY = 1;
  float m_startX = 1, m_startY = 1;
};

// Opacity from 255 down to 0.
class CCFadeOut : public CCActionInterval {
 public:
  static CCFadeOut* actionWithDuration(ccTime duration);
  void update(ccTime t) override;
};

class CCDelayTime : public CCActionInterval {
 public:
  static CCDelayTime* actionWithDuration(ccTime duration);
};

// Runs its actions one after the other; the list ends at the first null. Each action starts when
// the one before it has finished, both within the same step when time runs past the boundary.
class CCSequence : public CCActionInterval {
 public:
  template <typename... Actions>
  static CCSequence* actions(Actions... list) {
    CCFiniteTimeAction* items[] = {list...};
    return actionsWithList(items, sizeof...(list));
  }
  static CCSequence* actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  static CCSequence* actionsWithList(CCFiniteTimeAction* const* items, size_t count);
  ~CCSequence() override;

  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;

 private:
  bool initWithList(CCFiniteTimeAction* const* items, size_t count);

  std::vector<CCFiniteTimeAction*> m_actions;
  std::vector<ccTime> m_starts;
  size_t m_current = 0;
  bool m_currentStarted = false;
};

// Runs its actions together; it lasts as long as the longest. The list ends at the first null.
class CCSpawn : public CCActionInterval {
 public:
  template <typename... Actions>
  static CCSpawn* actions(Actions... list) {
    CCFiniteTimeAction* items[] = {list...};
    return actionsWithList(items, sizeof...(list));
  }
  static CCSpawn* actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  static CCSpawn* actionsWithList(CCFiniteTimeAction* const* items, size_t count);
  ~CCSpawn() override;

  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;

 private:
  bool initWithList(CCFiniteTimeAction* const* items, size_t count);

  std::vector<CCFiniteTimeAction*> m_actions;
  std::vector<bool> m_finished;
};

// Starts its action again whenever it finishes, carrying the time left over into the new round.
class CCRepeatForever : public CCAction {
 public:
  static CCRepeatForever* actionWithAction(CCActionInterval* action);
  ~CCRepeatForever() override;

  void startWithTarget(CCNode* target) override;
  void stop() override;
  void step(ccTime dt) override;
  bool isDone() override { return false; }
  CCActionInterval* getInnerAction() const { return m_pInner; }

 private:
  CCActionInterval* m_pInner = nullptr;
};

}  // namespace cocos2d
