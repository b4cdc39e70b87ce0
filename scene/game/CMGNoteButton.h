// A lane key: tells its owner when it goes down and up. Its tag is its lane (0 to 4).
#pragma once

#include "platform/scene2d/CCMenuItem.h"
#include "scene/game/NotePoolOwner.h"

class CMGNoteButton : public cocos2d::CCMenuItemImage {
 public:
  // An autoreleased key of the picture files; null on failure.
  static CMGNoteButton* Create(const char* normal, const char* selected, const char* disabled,
                               cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);
  void SetOwner(NotePoolOwner* owner) { m_owner = owner; }

  void selected() override;
  void unselected() override;

 private:
  NotePoolOwner* m_owner = nullptr;
};
