/*
 * Records which touch holds which menu item by storing the touch pointer in the item's user data.
 * A touch that begins claims the item under it, a move passes the hold from one item to the next,
 * and an end or cancel gives it up through LetGo.
 */
#include "scene/game/CNoteButtonMenu.h"

using namespace cocos2d;

CNoteButtonMenu* CNoteButtonMenu::CreateWithList(CCMenuItem* const* items, size_t count) {
  CNoteButtonMenu* menu = new CNoteButtonMenu();
  return ccAutoreleased(menu, menu != nullptr && menu->initWithList(items, count));
}

CCMenuItem* CNoteButtonMenu::HolderOf(CCTouch* touch) const {
  if (m_pChildren == nullptr) return nullptr;
  for (CCNode* child : *m_pChildren)
    if (child->getUserData() == touch) return static_cast<CCMenuItem*>(child);
  return nullptr;
}

bool CNoteButtonMenu::ccTouchBegan(CCTouch* touch, CCEvent*) {
  if (!isShownInTree()) return false;
  CCMenuItem* key = itemForTouch(touch);
  if (key == nullptr) return false;
  key->setUserData(touch);
  key->selected();
  m_eState = kCCMenuStateTrackingTouch;
  return true;
}

void CNoteButtonMenu::ccTouchMoved(CCTouch* touch, CCEvent*) {
  CCMenuItem* under = itemForTouch(touch);
  CCMenuItem* held = HolderOf(touch);
  // Still on the same key, or off the keys both before and now: nothing to change.
  if (under == held) return;
  if (held != nullptr) {
    held->setUserData(nullptr);
    held->unselected();
  }
  if (under != nullptr) {
    under->setUserData(touch);
    under->selected();
  }
}

void CNoteButtonMenu::LetGo(CCTouch* touch, bool activate) {
  CCMenuItem* held = HolderOf(touch);
  if (held != nullptr) {
    // The callback run by activate() may drop the item from the menu, so a reference is held until
    // the last use.
    held->retain();
    held->setUserData(nullptr);
    held->unselected();
    if (activate) held->activate();
    held->release();
  }
  m_eState = kCCMenuStateWaiting;
}

void CNoteButtonMenu::ccTouchEnded(CCTouch* touch, CCEvent*) { LetGo(touch, true); }

void CNoteButtonMenu::ccTouchCancelled(CCTouch* touch, CCEvent*) { LetGo(touch, false); }
