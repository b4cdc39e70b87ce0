/*
 * Shows text by having a texture rendered from it and displaying that texture through the sprite
 * base. The init method stores font, size, box and alignment first and then calls setString, which
 * reads them all; later setString calls render again with the same settings.
 */
#include "platform/scene2d/CCLabelTTF.h"

namespace cocos2d {

CCLabelTTF* CCLabelTTF::labelWithString(const char* text, const char* fontName, float fontSize) {
  // A zero box stands for no given dimensions; both factories end in the same initWithString.
  return labelWithString(text, CCSizeZero, CCImage::kAlignCenter, fontName, fontSize);
}

CCLabelTTF* CCLabelTTF::labelWithString(const char* text, const CCSize& dimensions,
                                        CCImage::ETextAlign alignment, const char* fontName,
                                        float fontSize) {
  CCLabelTTF* l = new CCLabelTTF();
  return ccAutoreleased(
      l, l != nullptr && l->initWithString(text, dimensions, alignment, fontName, fontSize));
}

bool CCLabelTTF::initWithString(const char* text, const CCSize& dimensions,
                                CCImage::ETextAlign alignment, const char* fontName,
                                float fontSize) {
  if (!CCSprite::init()) return false;
  m_fontName = fontName ? fontName : "";
  m_fontSize = fontSize;
  m_dimensions = dimensions;
  m_alignment = alignment;
  setString(text);
  return true;
}

void CCLabelTTF::setString(const char* text) {
  m_text = text ? text : "";
  CCTexture2D* texture = nullptr;
  if (!m_text.empty()) {
    texture = new CCTexture2D();
    bool ok =
        texture != nullptr && texture->initWithString(m_text.c_str(), m_dimensions, m_alignment,
                                                      m_fontName.c_str(), m_fontSize);
    // A failed render is treated like empty text: the sprite gets a null texture and an empty
    // rectangle, and init still returns true.
    if (!ok && texture != nullptr) {
      texture->release();
      texture = nullptr;
    }
  }
  // Must come before the release below, which gives up the reference from new; the size is then
  // read through the sprite's hold.
  setTexture(texture);
  if (texture != nullptr) {
    texture->release();  // the sprite holds it
    CCSize size = texture->getContentSize();
    setTextureRect({0, 0, size.width, size.height});
  } else {
    setTextureRect({0, 0, 0, 0});
  }
}

}  // namespace cocos2d
