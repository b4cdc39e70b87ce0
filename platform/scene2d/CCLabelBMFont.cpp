/*
 * Lays out and draws UTF-8 text with glyphs from a bitmap font's page texture. One walk over the
 * text, layout, serves two callers: setString runs it with an empty callback to learn the size,
 * and draw runs it with a callback that emits one quad per glyph, so measured and drawn positions
 * agree. Both need the font configuration that initWithString stores, which is why the text is set
 * last there.
 */
#include "platform/scene2d/CCLabelBMFont.h"

#include <algorithm>
#include <vector>

#include "platform/scene2d/CCRenderer.h"
#include "platform/scene2d/CCTextureCache.h"

namespace cocos2d {
namespace {

// Code points of UTF-8 text; a malformed byte stands for itself.
std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes announced by the lead byte. The bytes C3 A9 give extra 1, then
    // 3 from the lead byte, then (3 << 6) | 0x29 = 233.
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0xF8) extra = 0;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    // Keeps the reads of s[i + k] inside the string when a sequence is cut off at its end.
    bool ok = i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      ok = (n & 0xC0) == 0x80;
      cp = (cp << 6) | (n & 0x3F);
    }
    // Only the lead byte is consumed, so the bytes after it are decoded afresh and a valid
    // character among them is kept.
    if (!ok) {
      cp = c;
      extra = 0;
    }
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

}  // namespace

CCLabelBMFont::~CCLabelBMFont() {
  CC_SAFE_RELEASE_NULL(m_pConfig);
  CC_SAFE_RELEASE_NULL(m_pTexture);
}

CCLabelBMFont* CCLabelBMFont::labelWithString(const char* text, const char* fntFile) {
  CCLabelBMFont* l = new CCLabelBMFont();
  return ccAutoreleased(l, l != nullptr && l->initWithString(text, fntFile));
}

bool CCLabelBMFont::initWithString(const char* text, const char* fntFile) {
  CCBMFontConfiguration* config = CCBMFontConfiguration::configurationWithFile(fntFile);
  if (config == nullptr) return false;
  CCTexture2D* texture =
      CCTextureCache::sharedTextureCache()->addImage(config->getPageFile().c_str());
  if (texture == nullptr) return false;
  // References are taken only after both the font and its page have loaded, so the early returns
  // have nothing to give back.
  config->retain();
  texture->retain();
  m_pConfig = config;
  m_pTexture = texture;
  setAnchorPoint({0.5f, 0.5f});
  setBlendFunc(texture->getHasPremultipliedAlpha() ? kCCBlendPremultiplied : kCCBlendAlpha);
  setString(text);
  return true;
}

template <typename Place>
CCSize CCLabelBMFont::layout(Place place) const {
  std::vector<uint32_t> text = CodePoints(m_text);
  float lineHeight = m_pConfig->getLineHeight();
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), uint32_t('\n')));
  float height = lineHeight * static_cast<float>(lines);
  // The top of the first line is the full height, as y grows upward. With line height 20, two
  // lines start at 40 and 20; a glyph on the first with yOffset 3 and height 12 has its bottom at
  // 40 - 3 - 12 = 25.
  float x = 0, widest = 0, top = height;
  uint32_t previous = 0;
  for (uint32_t cp : text) {
    if (cp == '\n') {
      widest = std::max(widest, x);
      x = 0;
      top -= lineHeight;
      // No kerning pair spans a line break.
      previous = 0;
      continue;
    }
    const ccBMFontGlyph* g = m_pConfig->glyph(cp);
    // Leaves x and previous alone, so the glyphs on either side of a missing one are kerned as
    // neighbours.
    if (g == nullptr) continue;
    x += m_pConfig->kerning(previous, cp);
    place(*g, CCPoint(x + g->xOffset, top - g->yOffset - g->rect.size.height));
    x += g->xAdvance;
    previous = cp;
  }
  // The last line has no newline to record its width, hence the final max. Empty text yields width
  // 0 and the height of one line.
  return {std::max(widest, x), height};
}

void CCLabelBMFont::setString(const char* text) {
  m_text = text != nullptr ? text : "";
  setContentSize(layout([](const ccBMFontGlyph&, const CCPoint&) {}));
}

void CCLabelBMFont::draw() {
  CCRenderer* renderer = CCRenderer::active();
  if (renderer == nullptr || m_pTexture->getName() == 0) return;
  float tw = static_cast<float>(m_pTexture->getPixelsWide());
  float th = static_cast<float>(m_pTexture->getPixelsHigh());
  bool pre = m_pTexture->getHasPremultipliedAlpha();
  const CCAffineTransform& m = m_tVisitTransform;
  layout([&](const ccBMFontGlyph& g, const CCPoint& at) {
    CCRect px = m_pTexture->rectPointsToPixels(g.rect);
    float l = px.origin.x / tw, r = (px.origin.x + px.size.width) / tw;
    float t = px.origin.y / th, b = (px.origin.y + px.size.height) / th;
    float x1 = at.x + g.rect.size.width, y1 = at.y + g.rect.size.height;
    const ccV2F_C4B_T2F quad[4] = {
        ccVertex(m.apply(at), m_tColor, m_nOpacity, pre, l, b),
        ccVertex(m.apply({x1, at.y}), m_tColor, m_nOpacity, pre, r, b),
        ccVertex(m.apply({at.x, y1}), m_tColor, m_nOpacity, pre, l, t),
        ccVertex(m.apply({x1, y1}), m_tColor, m_nOpacity, pre, r, t),
    };
    renderer->addQuad(quad, m_pTexture->getName(), m_tBlendFunc);
  });
}

}  // namespace cocos2d
