// Menu items: a node with a target and a selector that it calls when activated, and a selected
// state that its menu drives.
#pragma once

#include "platform/scene2d/CCNode.h"

namespace cocos2d {

class CCMenuItem : public CCNode {
 public:
  // The target is not retained: it usually owns the menu.
  static CCMenuItem* itemWithTarget(CCObject* target, SEL_MenuHandler selector);
  bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

  // The item's rectangle in its parent's space, unscaled: position less anchor x content size.
  CCRect rect() const;
  virtual void selected() { m_bIsSelected = true; }
  virtual void unselected() { m_bIsSelected = false; }
  // Calls the selector with the item when the item is enabled.
  virtual void activate();
  bool getIsSelected() const { return m_bIsSelected; }
  virtual void setIsEnabled(bool enabled) { m_bIsEnabled = enabled; }
  bool getIsEnabled() const { return m_bIsEnabled; }
  void setTarget(CCObject* target, SEL_MenuHandler selector);

 protected:
  CCObject* m_pListener = nullptr;
  SEL_MenuHandler m_pfnSelector = nullptr;
  bool m_bIsSelected = false;
  bool m_bIsEnabled = true;
};

// An item that shows one of two or three nodes (any nodes): normal, selected, disabled. Its size is
// the normal node's.
class CCMenuItemSprite : public CCMenuItem {
 public:
  static CCMenuItemSprite* itemFromNormalSprite(CCNode* normal, CCNode* selected);
  static CCMenuItemSprite* itemFromNormalSprite(CCNode* normal, CCNode* selected, CCObject* target,
                                                SEL_MenuHandler selector);
  static CCMenuItemSprite* itemFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                                                CCObject* target, SEL_MenuHandler selector);
  bool initFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                            SEL_MenuHandler selector);

  void setNormalImage(CCNode* image);
  void setSelectedImage(CCNode* image);
  void setDisabledImage(CCNode* image);
  CCNode* getNormalImage() const { return m_pNormalImage; }
  CCNode* getSelectedImage() const { return m_pSelectedImage; }
  CCNode* getDisabledImage() const { return m_pDisabledImage; }

  void selected() override;
  void unselected() override;
  void setIsEnabled(bool enabled) override;
  // The look spreads to the images.
  void setOpacity(GLubyte opacity) override;
  void setColor(const ccColor3B& color) override;

 private:
  void replaceImage(CCNode** slot, CCNode* image);
  void updateImages();

  CCNode* m_pNormalImage = nullptr;
  CCNode* m_pSelectedImage = nullptr;
  CCNode* m_pDisabledImage = nullptr;
};

// A sprite item made from picture files (loaded through the texture cache).
class CCMenuItemImage : public CCMenuItemSprite {
 public:
  static CCMenuItemImage* itemFromNormalImage(const char* normal, const char* selected);
  static CCMenuItemImage* itemFromNormalImage(const char* normal, const char* selected,
                                              CCObject* target, SEL_MenuHandler selector);
  static CCMenuItemImage* itemFromNormalImage(const char* normal, const char* selected,
                                              const char* disabled, CCObject* target,
                                              SEL_MenuHandler selector);
  bool initFromNormalImage(const char* normal, const char* selected, const char* disabled,
                           CCObject* target, SEL_MenuHandler selector);
};

}  // namespace cocos2d
