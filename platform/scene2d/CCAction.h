// Actions change a node over time. The action manager steps every running action once per tick;
// an action's first step applies its start (no time passes in it), later steps add the tick's
// delta.
#pragma once

#include "platform/scene2d/CCObject.h"

namespace cocos2d {

constexpr int kCCActionTagInvalid = -1;

class CCAction : public CCObject {
 public:
  virtual void startWithTarget(CCNode* target);
  // Called when the action ends by itself; forgets the target.
  virtual void stop();
  virtual bool isDone();
  virtual void step(ccTime dt);
  // t runs from 0 to 1 over the action's length.
  virtual void update(ccTime t);

  CCNode* getTarget() const { return m_pTarget; }
  CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
  int getTag() const { return m_nTag; }
  void setTag(int tag) { m_nTag = tag; }

 protected:
  CCNode* m_pTarget = nullptr;
  CCNode* m_pOriginalTarget = nullptr;
  int m_nTag = kCCActionTagInvalid;
};

class CCFiniteTimeAction : public CCAction {
 public:
  ccTime getDuration() const { return m_fDuration; }
  void setDuration(ccTime duration) { m_fDuration = duration; }

 protected:
  ccTime m_fDuration = 0;
};

// Runs once, on its first step.
class CCActionInstant : public CCFiniteTimeAction {
 public:
  void startWithTarget(CCNode* target) override;
  bool isDone() override { return m_done; }
  void step(ccTime dt) override;

 private:
  bool m_done = false;
};

// Runs over its duration; a duration of 0 finishes on its first step.
class CCActionInterval : public CCFiniteTimeAction {
 public:
  bool initWithDuration(ccTime duration);
  void startWithTarget(CCNode* target) override;
  bool isDone() override;
  void step(ccTime dt) override;
  ccTime getElapsed() const { return m_elapsed; }

 protected:
  ccTime m_elapsed = 0;
  bool m_firstTick = true;
};

}  // namespace cocos2d
