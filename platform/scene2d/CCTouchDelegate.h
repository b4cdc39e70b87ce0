// Receivers of touches and keypad keys.
#pragma once

namespace cocos2d {

class CCTouch;
class CCEvent;

// A targeted receiver sees one touch at a time. It claims a touch by returning true from
// ccTouchBegan and then gets that touch's moves, end or cancel.
class CCTouchDelegate {
 public:
  virtual ~CCTouchDelegate() = default;
  virtual bool ccTouchBegan(CCTouch*, CCEvent*) { return false; }
  virtual void ccTouchMoved(CCTouch*, CCEvent*) {}
  virtual void ccTouchEnded(CCTouch*, CCEvent*) {}
  virtual void ccTouchCancelled(CCTouch*, CCEvent*) {}
};

class CCKeypadDelegate {
 public:
  virtual ~CCKeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

}  // namespace cocos2d
