// Hands touches to targeted receivers in priority order (lower first; equal priorities in the order
// they were added). A receiver that claims a touch gets its later phases; a swallowing receiver
// keeps a claimed touch from the receivers after it. Receivers added or removed during a dispatch
// take effect when it ends; a removed one hears nothing more.
#pragma once

#include <vector>

#include "platform/scene2d/CCObject.h"

namespace cocos2d {

class CCSet;
class CCTouch;
class CCTouchDelegate;

class CCTouchDispatcher {
 public:
  static CCTouchDispatcher* sharedDispatcher();
  static void purgeSharedDispatcher();

  // A receiver already added is not added again. A receiver that is an engine object is retained
  // while it is registered.
  void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(CCTouchDelegate* delegate);
  void removeAllDelegates();
  bool hasDelegate(CCTouchDelegate* delegate) const;

  void touchesBegan(CCSet* touches, CCEvent* event);
  void touchesMoved(CCSet* touches, CCEvent* event);
  void touchesEnded(CCSet* touches, CCEvent* event);
  void touchesCancelled(CCSet* touches, CCEvent* event);

 private:
  enum class Phase { kBegan, kMoved, kEnded, kCancelled };
  struct Handler {
    CCTouchDelegate* delegate;
    CCObject* object;  // the delegate as an engine object, or null
    int priority;
    bool swallows;
    bool removed;
    std::vector<CCTouch*> claimed;
  };

  void dispatch(CCSet* touches, CCEvent* event, Phase phase);
  void insertHandler(Handler handler);
  void applyPending();

  std::vector<Handler> m_handlers;
  std::vector<Handler> m_toAdd;
  bool m_dispatching = false;
  bool m_clearPending = false;
};

}  // namespace cocos2d
