/*
 * Builds lane keys from picture files and turns the menu item's selection changes into lane states
 * for the owner, 1 for down and 0 for up, with the tag as lane number.
 */
#include "scene/game/CMGNoteButton.h"

using namespace cocos2d;

CMGNoteButton* CMGNoteButton::Create(const char* normal, const char* selected, const char* disabled,
                                     CCObject* target, SEL_MenuHandler selector) {
  CMGNoteButton* key = new CMGNoteButton();
  return ccAutoreleased(key, key != nullptr && key->initFromNormalImage(normal, selected, disabled,
                                                                        target, selector));
}

void CMGNoteButton::selected() {
  CCMenuItemImage::selected();
  // Without an owner the key behaves as a plain image item.
  if (m_owner != nullptr) m_owner->SetLaneState(getTag(), 1);
}

void CMGNoteButton::unselected() {
  CCMenuItemImage::unselected();
  if (m_owner != nullptr) m_owner->SetLaneState(getTag(), 0);
}
