// A textured rectangle: a rectangle of its texture (in the texture's points) drawn at the sprite's
// content size, tinted by its colour and opacity, blended by its blend function (straight alpha, or
// premultiplied when the texture is).
#pragma once

#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCSpriteFrame.h"
#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {

class CCSprite : public CCNode {
 public:
  ~CCSprite() override;
  // The whole texture, or a rectangle of it.
  static CCSprite* spriteWithTexture(CCTexture2D* texture);
  static CCSprite* spriteWithTexture(CCTexture2D* texture, const CCRect& rect);
  // A picture file through the texture cache (a rectangle of it, in points).
  static CCSprite* spriteWithFile(const char* path);
  static CCSprite* spriteWithFile(const char* path, const CCRect& rect);
  static CCSprite* spriteWithSpriteFrame(CCSpriteFrame* frame);
  bool init() override;
  virtual bool initWithTexture(CCTexture2D* texture);
  virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);

  // Keeps the texture rectangle; the blend follows the texture's alpha kind.
  virtual void setTexture(CCTexture2D* texture);
  CCTexture2D* getTexture() const { return m_pTexture; }
  // The part of the texture shown; the content size becomes its size.
  virtual void setTextureRect(const CCRect& rect);
  const CCRect& getTextureRect() const { return m_tRect; }
  // Shows the frame: its texture and its rectangle.
  virtual void setDisplayFrame(CCSpriteFrame* frame);
  bool isFrameDisplayed(CCSpriteFrame* frame) const;

  void draw() override;

 protected:
  // Texture coordinates of the rectangle's corners: left, right, top, bottom.
  void textureCoords(float* left, float* right, float* top, float* bottom) const;

  CCTexture2D* m_pTexture = nullptr;
  CCRect m_tRect;
};

}  // namespace cocos2d
