// Small builders and texts shared by the game layer and its skin reader.
#pragma once

#include <string>

#include "platform/scene2d/CCMenuItem.h"
#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCSprite.h"

// The director's window size in points, the larger side as the width.
cocos2d::CCSize GetScreenSize();
// A string-table text in UTF-8; empty when the table lacks the id.
std::string GetStringByIdA(unsigned id);
// Five characters: '<' full, '>' half and '^' empty stars for a percentage of 0 to 100.
std::string MakeRatingString(int percentage);
// A sprite of the image file, else of the sprite-frame cache's frame named by the part of the
// path behind the last '/'; null when neither exists.
cocos2d::CCSprite* MakeSprite(const char* file);
cocos2d::CCSprite* AddSpriteToParent(cocos2d::CCNode* parent, const char* file, float x, float y,
                                     int zOrder, const cocos2d::CCPoint& anchor);
// Normal and pressed (opacity 128) sprites of the image, or of its rectangle when the rectangle
// has a width; an optional centred "Arial" label on each; a menu item of the two in a one-item
// menu at (0, 0) added to the parent. Null when the image cannot be made.
cocos2d::CCMenuItem* CreateLabelledMenuItem(cocos2d::CCNode* parent, const char* image,
                                            const cocos2d::CCRect& rect, const char* label,
                                            float fontSize, cocos2d::CCObject* target,
                                            cocos2d::SEL_MenuHandler selector, float x, float y,
                                            int zOrder);
// A sprite of the last frame running the frames of `format` (1 to count) for ever, one frame
// every `delay` seconds. Null when a frame cannot be made.
cocos2d::CCSprite* CreateFrameAnimation(cocos2d::CCNode* parent, const char* format, int count,
                                        float x, float y, int zOrder, float delay,
                                        const cocos2d::CCPoint& anchor);
