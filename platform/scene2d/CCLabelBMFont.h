// A text (UTF-8) drawn with a bitmap font: glyphs laid out on lines of the font's line height,
// kerned, each drawn from the font's page. Characters the font lacks are skipped.
#pragma once

#include <string>

#include "platform/scene2d/CCBMFontConfiguration.h"
#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {

class CCLabelBMFont : public CCNode {
 public:
  ~CCLabelBMFont() override;
  static CCLabelBMFont* labelWithString(const char* text, const char* fntFile);
  bool initWithString(const char* text, const char* fntFile);
  // The content size becomes the widest line by the lines' height.
  void setString(const char* text);
  const char* getString() const { return m_text.c_str(); }

  void draw() override;

 private:
  // Walks the glyphs; `place` gets each glyph and its bottom-left corner in node space.
  template <typename Place>
  CCSize layout(Place place) const;

  CCBMFontConfiguration* m_pConfig = nullptr;
  CCTexture2D* m_pTexture = nullptr;
  std::string m_text;
};

}  // namespace cocos2d
