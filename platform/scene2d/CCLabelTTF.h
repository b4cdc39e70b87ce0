// A text rendered by the host in a font and size, shown as a sprite of the rendered picture; white
// text tinted by the label's colour.
#pragma once

#include <string>

#include "platform/scene2d/CCImage.h"
#include "platform/scene2d/CCSprite.h"

namespace cocos2d {

class CCLabelTTF : public CCSprite {
 public:
  static CCLabelTTF* labelWithString(const char* text, const char* fontName, float fontSize);
  // In a box of the given size with the alignment (CCImage's text alignments).
  static CCLabelTTF* labelWithString(const char* text, const CCSize& dimensions,
                                     CCImage::ETextAlign alignment, const char* fontName,
                                     float fontSize);
  bool initWithString(const char* text, const CCSize& dimensions, CCImage::ETextAlign alignment,
                      const char* fontName, float fontSize);
  // Renders the new text; the content size follows it. An empty text shows nothing.
  void setString(const char* text);
  const char* getString() const { return m_text.c_str(); }

 private:
  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 0;
  CCSize m_dimensions;
  CCImage::ETextAlign m_alignment = CCImage::kAlignCenter;
};

}  // namespace cocos2d
