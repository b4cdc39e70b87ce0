/*
 * Builds sprites, menu buttons and looping animations from image names, and makes short texts for
 * labels. The sprite builders rest on MakeSprite, which lets an image be either a file or a cached
 * sprite frame. On a failed image they return null before anything has been added to the parent.
 */
#include "scene/game/GameHelpers.h"

#include <cstring>

#include "base/text/StringResource.h"
#include "base/text/TextConvert.h"
#include "platform/scene2d/CCActionInterval.h"
#include "platform/scene2d/CCAnimation.h"
#include "platform/scene2d/CCDirector.h"
#include "platform/scene2d/CCLabelTTF.h"
#include "platform/scene2d/CCMenu.h"
#include "platform/scene2d/CCSpriteFrameCache.h"
#include "platform/scene2d/CCTextureCache.h"
#include "scene/game/MyAnimate.h"
#include "scene/game/SkinValues.h"

using namespace cocos2d;

CCSize GetScreenSize() {
  CCSize size = CCDirector::sharedDirector()->getWinSize();
  if (size.width < size.height) std::swap(size.width, size.height);
  return size;
}

std::string GetStringByIdA(unsigned id) {
  CYStringW text;
  if (LoadStringResource(id, text) < 0) return std::string();
  // The first call only measures; the second one writes into a buffer of that size.
  int need = WideToUtf8(text.GetString(), -1, nullptr, 0);
  if (need <= 0) return std::string();
  std::string out(static_cast<size_t>(need), '\0');
  if (WideToUtf8(text.GetString(), -1, out.data(), need) <= 0) return std::string();
  // Cuts the string at its first zero byte, so that a terminator counted in `need` does not stay
  // in its size.
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::string MakeRatingString(int percentage) {
  std::string stars = "^^^^^";
  if (percentage < 0) percentage = 0;
  // 70 gives 3 full stars, and 70 / 10 = 7 is odd, so a half star follows: "<<<>^".
  int full = percentage / 20;
  if (full > 5) full = 5;
  for (int i = 0; i < full; ++i) stars[static_cast<size_t>(i)] = '<';
  // The test of `full` keeps the write inside the five characters: 110 has an odd 11 but is
  // already at 5 full stars.
  if ((percentage / 10) % 2 == 1 && full < 5) stars[static_cast<size_t>(full)] = '>';
  return stars;
}

CCSprite* MakeSprite(const char* file) {
  if (file == nullptr || file[0] == 0) return nullptr;
  if (CCSprite* sprite = CCSprite::spriteWithFile(file)) return sprite;
  const char* slash = std::strrchr(file, '/');
  CCSpriteFrame* frame =
      CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(slash ? slash + 1 : file);
  return frame != nullptr ? CCSprite::spriteWithSpriteFrame(frame) : nullptr;
}

CCSprite* AddSpriteToParent(CCNode* parent, const char* file, float x, float y, int zOrder,
                            const CCPoint& anchor) {
  CCSprite* sprite = MakeSprite(file);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(CCPoint(x, y));
  parent->addChild(sprite, zOrder);
  return sprite;
}

namespace {

CCSprite* ButtonSprite(const char* image, const CCRect& rect, const char* label, float fontSize,
                       GLubyte opacity) {
  // A rectangle without a width means the whole image, and only that path can fall back to the
  // sprite-frame cache.
  CCSprite* sprite = rect.size.width > 0 ? CCSprite::spriteWithFile(image, rect) : MakeSprite(image);
  if (sprite == nullptr) return nullptr;
  sprite->setOpacity(opacity);
  if (label != nullptr && label[0] != 0) {
    if (CCLabelTTF* text = CCLabelTTF::labelWithString(label, "Arial", fontSize)) {
      CCSize size = sprite->getContentSize();
      // A child's position counts from its parent's lower left corner, so half the content size is
      // the centre.
      text->setPosition(CCPoint(size.width / 2, size.height / 2));
      text->setOpacity(opacity);
      sprite->addChild(text);
    }
  }
  return sprite;
}

}  // namespace

CCMenuItem* CreateLabelledMenuItem(CCNode* parent, const char* image, const CCRect& rect,
                                   const char* label, float fontSize, CCObject* target,
                                   SEL_MenuHandler selector, float x, float y, int zOrder) {
  // Each state needs its own sprite and label, because a node can have only one parent.
  CCSprite* normal = ButtonSprite(image, rect, label, fontSize, 255);
  CCSprite* pressed = ButtonSprite(image, rect, label, fontSize, 128);
  if (normal == nullptr || pressed == nullptr) return nullptr;
  CCMenuItemSprite* item = CCMenuItemSprite::itemFromNormalSprite(normal, pressed, target, selector);
  if (item == nullptr) return nullptr;
  item->setPosition(CCPoint(x, y));
  CCMenu* menu = CCMenu::menuWithItem(item);
  if (menu == nullptr) return nullptr;
  // A menu places itself at the middle of the window by default; at (0, 0) the item's x and y
  // count from the parent's origin.
  menu->setPosition(CCPoint(0, 0));
  parent->addChild(menu, zOrder);
  return item;
}

CCSprite* CreateFrameAnimation(CCNode* parent, const char* format, int count, float x, float y,
                               int zOrder, float delay, const CCPoint& anchor) {
  CCAnimation* animation = CCAnimation::animation();
  if (animation == nullptr || count < 1) return nullptr;
  animation->setDelay(delay);
  std::string last;
  for (int i = 1; i <= count; ++i) {
    last = FormatImageName(format, i);
    // This sprite only serves to find the texture and rectangle of the image, so a frame may come
    // from a file or from the cache.
    CCSprite* frameSprite = MakeSprite(last.c_str());
    if (frameSprite == nullptr) return nullptr;
    CCSpriteFrame* frame =
        CCSpriteFrame::frameWithTexture(frameSprite->getTexture(), frameSprite->getTextureRect());
    if (frame == nullptr) return nullptr;
    animation->addFrame(frame);
  }
  // `last` now holds the name of image `count`, which is why a count below 1 is refused above.
  CCSprite* sprite = AddSpriteToParent(parent, last.c_str(), x, y, zOrder, anchor);
  if (sprite == nullptr) return nullptr;
  MyAnimate* animate = MyAnimate::actionWithAnimation(animation, false);
  if (animate != nullptr) sprite->runAction(CCRepeatForever::actionWithAction(animate));
  return sprite;
}
