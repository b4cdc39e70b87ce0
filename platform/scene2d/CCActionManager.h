// Running actions per target. A target is retained while it has actions, and an action while it
// runs. An action that is removed while it steps (its callback removed the node, say) finishes its
// step safely and is then dropped; new actions first step on the next tick.
#pragma once

#include <vector>

#include "platform/scene2d/CCObject.h"

namespace cocos2d {

class CCAction;

class CCActionManager {
 public:
  static CCActionManager* sharedManager();
  static void purgeSharedManager();

  // Starts the action on the target. `paused` applies when the target has no actions yet; an action
  // already running is not added again.
  void addAction(CCAction* action, CCNode* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(CCObject* target);
  void removeAction(CCAction* action);
  // Removes the first action of the target with the tag.
  void removeActionByTag(int tag, CCObject* target);
  CCAction* getActionByTag(int tag, CCObject* target) const;
  unsigned int numberOfRunningActionsInTarget(CCObject* target) const;

  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);
  bool isTargetPaused(CCObject* target) const;

  // Steps every action of every target that is not paused; finished actions are stopped and
  // removed.
  void update(ccTime dt);

 private:
  struct Slot {
    CCAction* action;
    bool removed;
  };
  struct Entry {
    CCObject* target;
    std::vector<Slot> actions;
    bool paused;
  };

  int findEntry(CCObject* target) const;
  void sweep();

  std::vector<Entry> m_entries;
  bool m_inUpdate = false;
};

}  // namespace cocos2d
