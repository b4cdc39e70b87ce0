// A bitmap font in the BMFont text format (one page): its line height, the page picture and the
// glyph of each character. Parsed files are kept in a cache by file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/scene2d/CCGeometry.h"
#include "platform/scene2d/CCObject.h"

namespace cocos2d {

struct ccBMFontGlyph {
  CCRect rect;  // in the page, points from its top-left
  float xOffset = 0;
  float yOffset = 0;
  float xAdvance = 0;
};

class CCBMFontConfiguration : public CCObject {
 public:
  // Parsed from the file read through the host's backend; the page picture's path is taken
  // relative to the font file's folder. Cached by path; null when the file cannot be read or is
  // not a usable font.
  static CCBMFontConfiguration* configurationWithFile(const char* fntFile);
  static void purgeCachedData();

  // Parses the text form. False without a line height, a page or any character; malformed lines
  // and values out of range are skipped.
  bool parse(const char* data, size_t length);

  float getLineHeight() const { return m_lineHeight; }
  const std::string& getPageFile() const { return m_pageFile; }
  // Null for a character the font lacks.
  const ccBMFontGlyph* glyph(uint32_t id) const;
  float kerning(uint32_t first, uint32_t second) const;

 private:
  float m_lineHeight = 0;
  std::string m_pageFile;
  std::map<uint32_t, ccBMFontGlyph> m_glyphs;
  std::map<uint64_t, float> m_kerning;
};

}  // namespace cocos2d
