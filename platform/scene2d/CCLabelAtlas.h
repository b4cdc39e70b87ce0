// A text drawn from a character map picture: equal cells laid out left to right, top to bottom,
// the first cell showing the map's first character. Characters outside the map leave a gap.
#pragma once

#include <string>

#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCTexture2D.h"

namespace cocos2d {

class CCLabelAtlas : public CCNode {
 public:
  ~CCLabelAtlas() override;
  // Cells of itemWidth x itemHeight points; the map through the texture cache.
  static CCLabelAtlas* labelWithString(const char* text, const char* charMapFile,
                                       unsigned int itemWidth, unsigned int itemHeight,
                                       unsigned char startCharMap);
  bool initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                      unsigned int itemHeight, unsigned char startCharMap);
  // The content size becomes the text's length in cells by one cell high.
  void setString(const char* text);
  const char* getString() const { return m_text.c_str(); }

  void draw() override;

 private:
  CCTexture2D* m_pTexture = nullptr;
  std::string m_text;
  float m_itemWidth = 0, m_itemHeight = 0;
  unsigned char m_startChar = 0;
};

}  // namespace cocos2d
