/*
 * Turns a touch into the selection and activation of one menu item. ccTouchBegan moves the menu
 * from waiting to tracking and retains the item; moves hand the selection from item to item, and
 * the end or a cancel returns the menu to waiting. m_pSelectedItem may be null while tracking,
 * when the finger is over no item. Whoever clears that field also releases the item.
 */
#include "platform/scene2d/CCMenu.h"

#include "platform/scene2d/CCTouchDispatcher.h"

namespace cocos2d {

CCMenu::~CCMenu() { CC_SAFE_RELEASE_NULL(m_pSelectedItem); }

CCMenu* CCMenu::node() {
  CCMenu* m = new CCMenu();
  return ccAutoreleased(m, m != nullptr && m->init());
}

CCMenu* CCMenu::menuWithItem(CCMenuItem* item) { return menuWithList(&item, 1); }

CCMenu* CCMenu::menuWithList(CCMenuItem* const* items, size_t count) {
  CCMenu* m = new CCMenu();
  return ccAutoreleased(m, m != nullptr && m->initWithList(items, count));
}

bool CCMenu::init() { return initWithList(nullptr, 0); }

bool CCMenu::initWithList(CCMenuItem* const* items, size_t count) {
  if (!CCLayer::init()) return false;
  // Sets the flag directly; the registration follows when onEnter finds it set.
  m_bIsTouchEnabled = true;
  // The index serves as z order, so child order, which decides between overlapping items, follows
  // the list.
  for (size_t i = 0; i < count && items[i] != nullptr; ++i) addChild(items[i], static_cast<int>(i));
  m_eState = kCCMenuStateWaiting;
  m_pSelectedItem = nullptr;
  return true;
}

void CCMenu::registerWithTouchDispatcher() {
  CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kCCMenuTouchPriority, true);
}

bool CCMenu::isShownInTree() const {
  for (const CCNode* n = this; n != nullptr; n = n->getParent())
    if (!n->getIsVisible()) return false;
  return true;
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
  if (m_pChildren == nullptr) return nullptr;
  for (CCNode* child : *m_pChildren) {
    CCMenuItem* item = dynamic_cast<CCMenuItem*>(child);
    if (item == nullptr || !item->getIsVisible() || !item->getIsEnabled()) continue;
    // Through the item's whole transform, so anchor, scale and skew all count.
    CCPoint local = item->convertTouchToNodeSpace(touch);
    CCSize size = item->getContentSize();
    if (CCRect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent*) {
  // A second touch is turned down while one is being tracked.
  if (m_eState != kCCMenuStateWaiting || !isShownInTree()) return false;
  CCMenuItem* item = itemForTouch(touch);
  if (item == nullptr) return false;
  item->retain();
  m_pSelectedItem = item;
  m_eState = kCCMenuStateTrackingTouch;
  item->selected();
  return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent*) {
  if (m_eState != kCCMenuStateTrackingTouch) return;
  CCMenuItem* item = itemForTouch(touch);
  // Staying on the same item, or staying off all items, changes nothing, so selected is not called
  // again on each move.
  if (item == m_pSelectedItem) return;
  if (m_pSelectedItem != nullptr) {
    m_pSelectedItem->unselected();
    m_pSelectedItem->release();
  }
  // Null here does not end the tracking: sliding back onto an item selects it again.
  m_pSelectedItem = item;
  if (item != nullptr) {
    item->retain();
    item->selected();
  }
}

void CCMenu::ccTouchEnded(CCTouch*, CCEvent*) {
  if (m_eState != kCCMenuStateTrackingTouch) return;
  // State and field are cleared before the callback, so if it takes the menu out of the tree,
  // onExit finds no touch to drop and does not release the item a second time.
  m_eState = kCCMenuStateWaiting;
  CCMenuItem* item = m_pSelectedItem;
  m_pSelectedItem = nullptr;
  if (item == nullptr) return;
  // Still held: the callback may remove the menu and the item with it.
  item->unselected();
  item->activate();
  item->release();
}

void CCMenu::ccTouchCancelled(CCTouch*, CCEvent*) {
  if (m_eState != kCCMenuStateTrackingTouch) return;
  m_eState = kCCMenuStateWaiting;
  dropSelection();
}

void CCMenu::dropSelection() {
  CCMenuItem* item = m_pSelectedItem;
  m_pSelectedItem = nullptr;
  if (item == nullptr) return;
  item->unselected();
  item->release();
}

void CCMenu::onExit() {
  if (m_eState == kCCMenuStateTrackingTouch) {
    m_eState = kCCMenuStateWaiting;
    dropSelection();
  }
  CCLayer::onExit();
}

void CCMenu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kCCMenuDefaultPadding); }

void CCMenu::alignItemsHorizontallyWithPadding(float padding) {
  if (m_pChildren == nullptr || m_pChildren->count() == 0) return;
  // Starts at minus one padding because the loop adds one per child, which is one more than the
  // gaps. Widths 40 and 60 with padding 5 give 105, so x starts at -52.5; with centre anchors the
  // items land at -32.5 and 22.5, and the row ends at 52.5.
  float width = -padding;
  for (CCNode* child : *m_pChildren)
    width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (CCNode* child : *m_pChildren) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition({x + w * child->getAnchorPoint().x, 0});
    x += w + padding;
  }
}

}  // namespace cocos2d
