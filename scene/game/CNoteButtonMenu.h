// The lane-key menu: each key holds the touch that pressed it, so several pointers hold several
// lanes at once. Targeted at the menu priority, swallowing the touches it claims.
#pragma once

#include "platform/scene2d/CCMenu.h"

class CNoteButtonMenu : public cocos2d::CCMenu {
 public:
  // An autoreleased menu of the keys; null on failure.
  template <typename... Items>
  static CNoteButtonMenu* Create(Items... items) {
    cocos2d::CCMenuItem* list[] = {items...};
    return CreateWithList(list, sizeof...(items));
  }
  // The list ends at the first null.
  static CNoteButtonMenu* CreateWithList(cocos2d::CCMenuItem* const* items, size_t count);

  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

 private:
  // The key holding the touch, or null.
  cocos2d::CCMenuItem* HolderOf(cocos2d::CCTouch* touch) const;
  void LetGo(cocos2d::CCTouch* touch, bool activate);
};
