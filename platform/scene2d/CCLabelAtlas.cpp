/*
 * Draws a string as a row of equal cells cut from one character map texture. initWithString has to
 * succeed before draw runs, because it sets the texture and the cell size that draw reads.
 * setString stores only the text and the size that follows from it; draw works out cells and quads
 * anew on each call, so a changed text needs no further update.
 */
#include "platform/scene2d/CCLabelAtlas.h"

#include "platform/scene2d/CCRenderer.h"
#include "platform/scene2d/CCTextureCache.h"

namespace cocos2d {

CCLabelAtlas::~CCLabelAtlas() { CC_SAFE_RELEASE_NULL(m_pTexture); }

CCLabelAtlas* CCLabelAtlas::labelWithString(const char* text, const char* charMapFile,
                                            unsigned int itemWidth, unsigned int itemHeight,
                                            unsigned char startCharMap) {
  CCLabelAtlas* l = new CCLabelAtlas();
  return ccAutoreleased(
      l, l != nullptr && l->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap));
}

bool CCLabelAtlas::initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned char startCharMap) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
  if (texture == nullptr || itemWidth == 0 || itemHeight == 0) return false;
  texture->retain();
  m_pTexture = texture;
  m_itemWidth = static_cast<float>(itemWidth);
  m_itemHeight = static_cast<float>(itemHeight);
  m_startChar = startCharMap;
  setAnchorPoint({0, 0});
  setBlendFunc(texture->getHasPremultipliedAlpha() ? kCCBlendPremultiplied : kCCBlendAlpha);
  // Comes after the cell size is stored, because setString multiplies the text length by it.
  setString(text);
  return true;
}

void CCLabelAtlas::setString(const char* text) {
  m_text = text != nullptr ? text : "";
  setContentSize({m_itemWidth * static_cast<float>(m_text.size()), m_itemHeight});
}

void CCLabelAtlas::draw() {
  CCRenderer* renderer = CCRenderer::active();
  if (renderer == nullptr || m_pTexture->getName() == 0) return;
  CCSize map = m_pTexture->getContentSize();
  // The casts drop a partial cell at the right or bottom edge: a map 165 points wide with 16 point
  // cells has 10 per row.
  int perRow = static_cast<int>(map.width / m_itemWidth);
  int rows = static_cast<int>(map.height / m_itemHeight);
  if (perRow <= 0 || rows <= 0) return;
  float tw = static_cast<float>(m_pTexture->getPixelsWide());
  float th = static_cast<float>(m_pTexture->getPixelsHigh());
  bool pre = m_pTexture->getHasPremultipliedAlpha();
  const CCAffineTransform& m = m_tVisitTransform;
  for (size_t i = 0; i < m_text.size(); ++i) {
    // The cast keeps bytes above 127 positive where char is signed. With start character 32, 10
    // cells per row and 2 rows, '0' (48) gives index 16, so column 6 of row 1; 'A' (65) gives 33
    // and is skipped. The next character does not close up, since x0 comes from i.
    int index = static_cast<unsigned char>(m_text[i]) - m_startChar;
    if (index < 0 || index >= perRow * rows) continue;
    CCRect cell = m_pTexture->rectPointsToPixels({static_cast<float>(index % perRow) * m_itemWidth,
                                                  static_cast<float>(index / perRow) * m_itemHeight,
                                                  m_itemWidth, m_itemHeight});
    float l = cell.origin.x / tw, r = (cell.origin.x + cell.size.width) / tw;
    float t = cell.origin.y / th, b = (cell.origin.y + cell.size.height) / th;
    float x0 = m_itemWidth * static_cast<float>(i), x1 = x0 + m_itemWidth;
    // Bottom-left, bottom-right, top-left, top-right. The lower corners take b because node y
    // grows upward while the map's rows count down from its top.
    const ccV2F_C4B_T2F quad[4] = {
        ccVertex(m.apply({x0, 0}), m_tColor, m_nOpacity, pre, l, b),
        ccVertex(m.apply({x1, 0}), m_tColor, m_nOpacity, pre, r, b),
        ccVertex(m.apply({x0, m_itemHeight}), m_tColor, m_nOpacity, pre, l, t),
        ccVertex(m.apply({x1, m_itemHeight}), m_tColor, m_nOpacity, pre, r, t),
    };
    renderer->addQuad(quad, m_pTexture->getName(), m_tBlendFunc);
  }
}

}  // namespace cocos2d
