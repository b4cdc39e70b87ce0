// A layer of menu items that tracks one touch: the item under the finger is selected while the
// touch lasts and is activated when it ends over it. A menu takes touches at priority -128 and
// swallows the ones it claims; it claims a touch only while it and all its ancestors are visible,
// and only when a visible, enabled item (the first in child order) is under it. A new menu sits at
// (0, 0); its items are placed about that origin.
#pragma once

#include "platform/scene2d/CCLayer.h"
#include "platform/scene2d/CCMenuItem.h"

namespace cocos2d {

constexpr int kCCMenuTouchPriority = -128;
constexpr float kCCMenuDefaultPadding = 5;

enum tCCMenuState {
  kCCMenuStateWaiting,
  kCCMenuStateTrackingTouch,
};

class CCMenu : public CCLayer {
 public:
  ~CCMenu() override;
  static CCMenu* node();
  // The list ends at the first null.
  template <typename... Items>
  static CCMenu* menuWithItems(Items... items) {
    CCMenuItem* list[] = {items...};
    return menuWithList(list, sizeof...(items));
  }
  static CCMenu* menuWithItem(CCMenuItem* item);
  static CCMenu* menuWithList(CCMenuItem* const* items, size_t count);
  bool initWithList(CCMenuItem* const* items, size_t count);
  bool init() override;

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  // Leaving the running tree drops a touch being tracked (its item is unselected).
  void onExit() override;

  // Side by side about the menu's origin, in child order, centred on y 0.
  void alignItemsHorizontally();
  void alignItemsHorizontallyWithPadding(float padding);

 protected:
  // The first visible, enabled item under the touch, or null.
  CCMenuItem* itemForTouch(CCTouch* touch);
  // The menu and every ancestor are visible.
  bool isShownInTree() const;
  // Unselects and lets go of the item being tracked.
  void dropSelection();

  tCCMenuState m_eState = kCCMenuStateWaiting;
  CCMenuItem* m_pSelectedItem = nullptr;  // retained while tracked
};

}  // namespace cocos2d
