// A font of the toolkit: a size in quarter-millimetres turned into pixels at the screen's DPI,
// bold, underline and italic, and the measuring and line breaking that text layout needs.
#pragma once

#include <memory>

#include "base/core/CYObject.h"
#include "base/core/YTypes.h"
#include "platform/gfx/Font.h"
#include "ui/graphics/YGeometry.h"

enum YFontKeyBits { YFONT_BOLD = 0x10000, YFONT_UNDERLINE = 0x20000, YFONT_ITALIC = 0x40000 };

// DrawText and line-breaking flags.
enum YTextFlags {
  YTEXT_LEFT = 1,
  YTEXT_RIGHT = 2,
  YTEXT_TOP = 4,
  YTEXT_BOTTOM = 8,
  YTEXT_WRAP = 0x100,
  YTEXT_ELLIPSIS_END = 0x200,
  YTEXT_ELLIPSIS_START = 0x400,
  YTEXT_WORDS = 0x800,
};

constexpr int kMaxTextLines = 24;
constexpr int kMaxFontPixels = 1024;

class CYFont : public CYObject {
  YDECLARE_CLASS(CYFont)

 public:
  CYFont();
  ~CYFont() override;

  // face: null for the caption face. Pixel heights are capped at 1024 (sizes come from files).
  int Create(float size, int bold, int underline, int italic, const YWCHAR* face);
  plat::Font* GetHandle() const { return m_font.get(); }
  int GetKey() const { return m_key; }
  int GetPixelHeight() const { return m_pixelHeight; }

  // Text width and the font's cell height; 0 without a font.
  int MeasureText(YSize* size, const YWCHAR* text, int length) const;
  int TextWidth(const YWCHAR* text, int length) const;
  int GetHeight(int* pixelHeight) const;
  // size: available width in, widest line and total height out. lines: 24 entries of
  // (width << 16) | count, -1 when unused. Returns the number of lines.
  int BreakLines(YSize* size, int* lines, const YWCHAR* text, int length, int flags) const;
  // size.cx: available width in; result width and text height out. Returns the characters kept.
  int FitEllipsis(YSize* size, const YWCHAR* text, int length, int flags, int ellipsisWidth) const;

 private:
  std::unique_ptr<plat::Font> m_font;
  int m_key = 0;
  int m_pixelHeight = 0;
};

// The cache key: the size in hundredths of a quarter-millimetre (kept to 0..0xFFFF, below the
// style bits: sizes come from files) plus the style bits.
int FontKey(float size, int bold, int underline, int italic);

// Length of a text, or `length` when it is not negative.
int TextLength(const YWCHAR* text, int length);
