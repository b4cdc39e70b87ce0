// Timed callbacks per target. A target is retained while it has callbacks. Changes made by a
// callback (unscheduling itself or others, scheduling new ones, removing its node) take effect
// safely: removed callbacks stop at once, new ones first fire on the next tick, and storage is
// tidied after the tick.
#pragma once

#include <vector>

#include "platform/scene2d/CCObject.h"

namespace cocos2d {

class CCScheduler {
 public:
  static CCScheduler* sharedScheduler();
  static void purgeSharedScheduler();

  // Interval 0 fires on every tick with the tick's delta; a longer one fires once its time has
  // gathered, with the time gathered, and starts gathering again from 0 (never more than once a
  // tick). Scheduling a selector the target already has only changes its interval. `paused`
  // applies when the target has no callbacks yet.
  void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, ccTime interval, bool paused);
  void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
  void unscheduleAllSelectorsForTarget(CCObject* target);
  void unscheduleAllSelectors();

  // Pausing holds every callback of the target (its gathered time too). A target without
  // callbacks is not remembered.
  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);
  bool isTargetPaused(CCObject* target) const;
  // Callbacks of the target that are still scheduled.
  unsigned int selectorCount(CCObject* target) const;

  void tick(ccTime dt);

 private:
  struct Timer {
    SEL_SCHEDULE selector;
    ccTime interval;
    ccTime elapsed;
    bool removed;
  };
  struct Entry {
    CCObject* target;
    std::vector<Timer> timers;
    bool paused;
  };

  int findEntry(CCObject* target) const;
  void sweep();

  std::vector<Entry> m_entries;
  bool m_inTick = false;
};

}  // namespace cocos2d
