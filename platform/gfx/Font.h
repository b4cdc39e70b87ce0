// A font at one pixel size: a FreeType face chosen through fontconfig, with the faces that
// fontconfig offers for characters it lacks, and a cache of rendered glyphs. Metrics are whole
// pixels: the cell is the face's Windows ascent plus descent, advances are rounded unhinted
// advances, and there is no kerning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/GfxTypes.h"

namespace plat {

class Surface;

struct FontSpec {
  std::string family;    // UTF-8; empty: the caption family
  int pixelHeight = 16;  // em height in pixels, 1..1024
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

class Font {
 public:
  // Null when no face can be found or loaded, or the height is out of range.
  static std::unique_ptr<Font> Create(const FontSpec& spec);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontSpec& Spec() const { return m_spec; }
  int Ascent() const { return m_ascent; }
  int Descent() const { return m_descent; }
  int Height() const { return m_ascent + m_descent; }
  const std::string& FilePath() const;

  int CharWidth(char32_t codePoint);
  // Length < 0: up to a terminating 0.
  int TextWidth(const char16_t* text, int length);
  // The file of the face that draws the character: the font's own or a fallback.
  std::string FileFor(char32_t codePoint);

  // Glyphs with the cell's top at y, the first left edge at x (surface pixels), coverage
  // blended over what is there in the colour 0x00BBGGRR, nothing outside clip. Returns the
  // advance.
  int Draw(Surface& surface, const Rect& clip, int x, int y, const char16_t* text, int length,
           uint32_t colorRef);

  struct Impl;

 private:
  explicit Font(const FontSpec& spec);

  FontSpec m_spec;
  int m_ascent = 0;
  int m_descent = 0;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace plat
