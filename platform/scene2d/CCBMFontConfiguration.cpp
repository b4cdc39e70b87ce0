/*
 * Reads a bitmap font's text description into glyphs, kerning pairs and a page file, and caches
 * the result by file name. configurationWithFile looks in the cache, then loads, parses, turns the
 * page name into a path beside the font file and stores the configuration. A bad glyph or kerning
 * line is dropped by itself; parsing fails as a whole without data, line height, page file or
 * glyphs. The cache owns the configurations, so a caller that needs one beyond purgeCachedData
 * must retain it.
 */
#include "platform/scene2d/CCBMFontConfiguration.h"

#include <cstdlib>
#include <vector>

#include "platform/scene2d/CCFileUtils.h"

namespace cocos2d {
namespace {

// Keyed by the name exactly as passed in, so two spellings of one path are loaded as two
// configurations.
std::map<std::string, CCBMFontConfiguration*>* g_cache = nullptr;

// Float holds whole numbers exactly up to 2^24, so values within this bound convert without loss.
constexpr long kMaxCoordinate = 1 << 16;
constexpr long kMaxCodePoint = 0x10FFFF;

// One line's key=value pairs; values may be quoted.
struct Line {
  std::string tag;
  std::map<std::string, std::string> values;

  // A whole number in [lo, hi]; false when absent or out of range.
  bool number(const char* key, long lo, long hi, long* out) const {
    auto it = values.find(key);
    // An empty value is refused here, because strtol would read it as a valid 0.
    if (it == values.end() || it->second.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // The end test rejects trailing text such as 12px. Numbers too large for a long come back as
    // its limits, which lie outside the ranges used here.
    if (*end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
  }
};

// The first word becomes the tag: char id=65 x=10 gives the tag char with id 65 and x 10.
Line Split(const char* p, const char* end) {
  Line line;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (p < end && space(*p)) ++p;
  while (p < end && !space(*p)) line.tag.push_back(*p++);
  while (p < end) {
    while (p < end && space(*p)) ++p;
    std::string key;
    while (p < end && *p != '=' && !space(*p)) key.push_back(*p++);
    // A word without an equals sign is dropped; its characters are already consumed, so the loop
    // still moves on.
    if (p >= end || *p != '=') continue;
    ++p;
    std::string value;
    // Quotes let a value hold spaces, as a file name may. An unclosed quote runs to the end of the
    // line.
    if (p < end && *p == '"') {
      ++p;
      while (p < end && *p != '"') value.push_back(*p++);
      if (p < end) ++p;
    } else {
      while (p < end && !space(*p)) value.push_back(*p++);
    }
    line.values[key] = value;
  }
  return line;
}

// The folder part of `path` (up to its last '/' or, lacking one, '\\') before `file`.
std::string RelativeTo(const std::string& path, const std::string& file) {
  size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) cut = path.find_last_of('\\');
  // fonts/a.fnt with a.png gives fonts/a.png; a path without a folder leaves the file name as it
  // is.
  return cut == std::string::npos ? file : path.substr(0, cut + 1) + file;
}

}  // namespace

bool CCBMFontConfiguration::parse(const char* data, size_t length) {
  // Clears what an earlier parse left, so two fonts cannot mix.
  m_glyphs.clear();
  m_kerning.clear();
  m_pageFile.clear();
  m_lineHeight = 0;
  if (data == nullptr) return false;
  const char* p = data;
  const char* end = data + length;
  while (p < end) {
    const char* eol = p;
    while (eol < end && *eol != '\n') ++eol;
    Line line = Split(p, eol);
    // Moved on before the line is handled, so a continue below skips just this line. A last line
    // without a newline is read too.
    p = eol < end ? eol + 1 : end;
    long a, b, c, d, e, f, g;
    if (line.tag == "common") {
      if (line.number("lineHeight", 1, kMaxCoordinate, &a)) m_lineHeight = float(a);
    } else if (line.tag == "page") {
      auto it = line.values.find("file");
      // The range 0 to 0 accepts the first page and ignores others.
      if (line.number("id", 0, 0, &a) && it != line.values.end() && !it->second.empty())
        m_pageFile = it->second;
    } else if (line.tag == "char") {
      if (line.number("id", 0, kMaxCodePoint, &a) && line.number("x", 0, kMaxCoordinate, &b) &&
          line.number("y", 0, kMaxCoordinate, &c) && line.number("width", 0, kMaxCoordinate, &d) &&
          line.number("height", 0, kMaxCoordinate, &e) &&
          line.number("xoffset", -kMaxCoordinate, kMaxCoordinate, &f) &&
          line.number("yoffset", -kMaxCoordinate, kMaxCoordinate, &g)) {
        long advance = 0;
        if (!line.number("xadvance", -kMaxCoordinate, kMaxCoordinate, &advance)) continue;
        long page = 0;
        // A line without a page value counts as page 0 and is kept.
        if (line.number("page", 0, kMaxCodePoint, &page) && page != 0) continue;  // one page only
        ccBMFontGlyph glyph;
        glyph.rect = {float(b), float(c), float(d), float(e)};
        glyph.xOffset = float(f);
        glyph.yOffset = float(g);
        glyph.xAdvance = float(advance);
        // If an id comes twice, the later line wins.
        m_glyphs[static_cast<uint32_t>(a)] = glyph;
      }
    } else if (line.tag == "kerning") {
      // Both code points fit in 32 bits, so the pair packs into one key without overlap. The order
      // matters: 65 then 86 is a different key from 86 then 65.
      if (line.number("first", 0, kMaxCodePoint, &a) &&
          line.number("second", 0, kMaxCodePoint, &b) &&
          line.number("amount", -kMaxCoordinate, kMaxCoordinate, &c))
        m_kerning[(uint64_t(a) << 32) | uint64_t(b)] = float(c);
    }
  }
  return m_lineHeight > 0 && !m_pageFile.empty() && !m_glyphs.empty();
}

// The pointer leads into the map and holds until the next parse or the configuration's end.
const ccBMFontGlyph* CCBMFontConfiguration::glyph(uint32_t id) const {
  auto it = m_glyphs.find(id);
  return it == m_glyphs.end() ? nullptr : &it->second;
}

float CCBMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
  auto it = m_kerning.find((uint64_t(first) << 32) | second);
  // A pair that is not listed needs no adjustment, so 0 is a normal answer and not an error.
  return it == m_kerning.end() ? 0.0f : it->second;
}

CCBMFontConfiguration* CCBMFontConfiguration::configurationWithFile(const char* fntFile) {
  if (fntFile == nullptr) return nullptr;
  if (g_cache != nullptr) {
    auto it = g_cache->find(fntFile);
    if (it != g_cache->end()) return it->second;
  }
  CCFileData data(fntFile, "rb");
  // Failures are not cached, so a later call with the same name tries the file again.
  if (data.getBuffer() == nullptr) return nullptr;
  CCBMFontConfiguration* config = new CCBMFontConfiguration();
  if (config == nullptr) return nullptr;
  if (!config->parse(reinterpret_cast<const char*>(data.getBuffer()), data.getSize())) {
    config->release();
    return nullptr;
  }
  // Done after parsing and before caching, so a cache hit returns the finished path and the folder
  // is added once.
  config->m_pageFile = RelativeTo(fntFile, config->m_pageFile);
  if (g_cache == nullptr) g_cache = new std::map<std::string, CCBMFontConfiguration*>();
  (*g_cache)[fntFile] = config;
  return config;
}

void CCBMFontConfiguration::purgeCachedData() {
  if (g_cache == nullptr) return;
  // Drops the cache's own reference; a configuration retained elsewhere lives on, but the next
  // request loads a new one.
  for (auto& [name, config] : *g_cache) config->release();
  delete g_cache;
  g_cache = nullptr;
}

}  // namespace cocos2d
