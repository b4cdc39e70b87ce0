/*
 * Implements items that call a target's selector, and items that show a different child node for
 * each state. State changes arrive through selected, unselected and setIsEnabled; the sprite
 * variant lets the base record the flag and then calls updateImages, which picks the one child to
 * show. The image variant only loads sprites from files and hands them to the sprite variant's
 * init. The factories with fewer arguments pass null for the rest, which means no such image or no
 * callback.
 */
#include "platform/scene2d/CCMenuItem.h"

#include "platform/scene2d/CCSprite.h"

namespace cocos2d {

CCMenuItem* CCMenuItem::itemWithTarget(CCObject* target, SEL_MenuHandler selector) {
  CCMenuItem* item = new CCMenuItem();
  return ccAutoreleased(item, item != nullptr && item->initWithTarget(target, selector));
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
  setAnchorPoint({0.5f, 0.5f});
  setTarget(target, selector);
  return true;
}

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector) {
  m_pListener = target;
  m_pfnSelector = selector;
}

// A 40 x 20 item at (100, 50) with a centre anchor gives origin (80, 40). Scale and rotation do
// not enter, so CCMenu tests touches in the item's own space instead.
CCRect CCMenuItem::rect() const {
  return {m_tPosition.x - m_tContentSize.width * m_tAnchorPoint.x,
          m_tPosition.y - m_tContentSize.height * m_tAnchorPoint.y, m_tContentSize.width,
          m_tContentSize.height};
}

void CCMenuItem::activate() {
  // A null target or selector makes this a silent no-op. The item is not used after the call, and
  // CCMenu holds a reference across it, since the handler may remove the item.
  if (m_bIsEnabled && m_pListener != nullptr && m_pfnSelector != nullptr)
    (m_pListener->*m_pfnSelector)(this);
}

// --- CCMenuItemSprite ---

CCMenuItemSprite* CCMenuItemSprite::itemFromNormalSprite(CCNode* normal, CCNode* selected) {
  return itemFromNormalSprite(normal, selected, nullptr, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::itemFromNormalSprite(CCNode* normal, CCNode* selected,
                                                         CCObject* target,
                                                         SEL_MenuHandler selector) {
  return itemFromNormalSprite(normal, selected, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::itemFromNormalSprite(CCNode* normal, CCNode* selected,
                                                         CCNode* disabled, CCObject* target,
                                                         SEL_MenuHandler selector) {
  CCMenuItemSprite* item = new CCMenuItemSprite();
  return ccAutoreleased(item, item != nullptr && item->initFromNormalSprite(
                                                     normal, selected, disabled, target, selector));
}

bool CCMenuItemSprite::initFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                                            CCObject* target, SEL_MenuHandler selector) {
  // Only the normal node is required; it gives the item its size and stands in for the others when
  // they are null.
  if (normal == nullptr || !initWithTarget(target, selector)) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// Shared by the three setters. The slot points at a child of this item or is null; the child list
// holds the node, and the slot adds no reference of its own.
void CCMenuItemSprite::replaceImage(CCNode** slot, CCNode* image) {
  // Setting the same node again must not remove it and then try to add it back.
  if (*slot == image) return;
  if (*slot != nullptr) removeChild(*slot, true);
  *slot = nullptr;
  // A node that already has a parent is not taken, and the slot stays null. Passing one node as
  // both normal and selected therefore leaves the selected slot empty, and that state shows the
  // normal image.
  if (image != nullptr && image->getParent() == nullptr) {
    addChild(image);
    // Puts the image's bottom-left corner on the item's origin, so that the normal image covers
    // exactly the item's content area.
    image->setAnchorPoint({0, 0});
    image->setPosition({0, 0});
    *slot = image;
  }
  // Also needed when an image was only removed, as another one may have to become visible in its
  // place.
  updateImages();
}

void CCMenuItemSprite::setNormalImage(CCNode* image) {
  replaceImage(&m_pNormalImage, image);
  // Read from the slot and not the argument, because the node may have been turned down. With no
  // normal image the former size stays.
  if (m_pNormalImage != nullptr) setContentSize(m_pNormalImage->getContentSize());
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) { replaceImage(&m_pSelectedImage, image); }

void CCMenuItemSprite::setDisabledImage(CCNode* image) { replaceImage(&m_pDisabledImage, image); }

void CCMenuItemSprite::updateImages() {
  // Without its own image a state shows the normal one.
  CCNode* shown = m_pNormalImage;
  // Disabled wins over selected. A disabled item without a disabled image shows the normal one
  // even while its selected flag is set.
  if (!m_bIsEnabled && m_pDisabledImage != nullptr) shown = m_pDisabledImage;
  else if (m_bIsEnabled && m_bIsSelected && m_pSelectedImage != nullptr) shown = m_pSelectedImage;
  // All three are set on each call, so at most one is visible whatever was shown before. Null
  // slots are skipped.
  for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
    if (image != nullptr) image->setIsVisible(image == shown);
}

void CCMenuItemSprite::selected() {
  // The base call comes first because updateImages reads the flag it sets.
  CCMenuItem::selected();
  updateImages();
}

void CCMenuItemSprite::unselected() {
  CCMenuItem::unselected();
  updateImages();
}

void CCMenuItemSprite::setIsEnabled(bool enabled) {
  CCMenuItem::setIsEnabled(enabled);
  updateImages();
}

void CCMenuItemSprite::setOpacity(GLubyte opacity) {
  CCMenuItem::setOpacity(opacity);
  // Reaches hidden images too, so the look does not change when the state does.
  for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
    if (image != nullptr) image->setOpacity(opacity);
}

void CCMenuItemSprite::setColor(const ccColor3B& color) {
  CCMenuItem::setColor(color);
  for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
    if (image != nullptr) image->setColor(color);
}

// --- CCMenuItemImage ---

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normal, const char* selected) {
  return itemFromNormalImage(normal, selected, nullptr, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normal, const char* selected,
                                                      CCObject* target, SEL_MenuHandler selector) {
  return itemFromNormalImage(normal, selected, nullptr, target, selector);
}

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normal, const char* selected,
                                                      const char* disabled, CCObject* target,
                                                      SEL_MenuHandler selector) {
  CCMenuItemImage* item = new CCMenuItemImage();
  return ccAutoreleased(item, item != nullptr && item->initFromNormalImage(
                                                     normal, selected, disabled, target, selector));
}

bool CCMenuItemImage::initFromNormalImage(const char* normal, const char* selected,
                                          const char* disabled, CCObject* target,
                                          SEL_MenuHandler selector) {
  CCNode* normalSprite = CCSprite::spriteWithFile(normal);
  // Without the normal picture the item fails before the other files are loaded.
  if (normalSprite == nullptr) return false;
  // A selected or disabled picture that cannot be loaded gives null, the same as none requested,
  // so the item is still made and shows the normal picture in that state.
  CCNode* selectedSprite = selected ? CCSprite::spriteWithFile(selected) : nullptr;
  CCNode* disabledSprite = disabled ? CCSprite::spriteWithFile(disabled) : nullptr;
  return initFromNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector);
}

}  // namespace cocos2d
