/*
 * Wraps a platform font and measures text with it, including line breaking and shortening for an
 * ellipsis. Create turns a size in quarter millimetres into a pixel height and makes the platform
 * font; until that succeeds the measuring methods return 0. The two fitting methods take the
 * available width in size->cx and overwrite it with the width used, so a caller must set it again
 * before each call.
 */
#include "ui/graphics/CYFont.h"

#include "base/text/TextConvert.h"
#include "base/xml/LengthUnits.h"
#include "ui/DeviceMetrics.h"

YIMPLEMENT_CREATABLE(CYFont, CYObject)

int TextLength(const YWCHAR* text, int length) {
  // Null counts as empty even when a length is given.
  if (!text) return 0;
  if (length >= 0) return length;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

CYFont::CYFont() = default;
CYFont::~CYFont() = default;

// Packs the size in hundredths with the style flags: 12.5 gives 1250 plus flags. The limit keeps
// the size within 16 bits, so sizes above 655.35 share one value. The face is not part of the key.
int FontKey(float size, int bold, int underline, int italic) {
  int hundredths = TruncateToInt(size * 100);
  if (hundredths < 0) hundredths = 0;
  if (hundredths > 0xFFFF) hundredths = 0xFFFF;
  return hundredths + (bold ? YFONT_BOLD : 0) + (underline ? YFONT_UNDERLINE : 0) +
         (italic ? YFONT_ITALIC : 0);
}

int CYFont::Create(float size, int bold, int underline, int italic, const YWCHAR* face) {
  // The old font goes first, so a failed Create leaves the object without any font.
  m_font.reset();
  m_key = FontKey(size, bold, underline, italic);
  // Adding a half rounds to the nearest pixel: 15.6 becomes 16.
  int pixels = TruncateToInt(ConvertUnits(size, YUNIT_QUARTER_MM, YUNIT_PIXELS) + 0.5f);
  if (pixels > kMaxFontPixels) pixels = kMaxFontPixels;
  if (pixels < 1) pixels = 1;
  m_pixelHeight = pixels;
  plat::FontSpec spec;
  if (face) {
    char name[256];
    int n = WideToUtf8(face, -1, name, sizeof name);
    if (n > 0) spec.family.assign(name, static_cast<size_t>(n));
  }
  spec.pixelHeight = pixels;
  spec.bold = bold != 0;
  spec.underline = underline != 0;
  spec.italic = italic != 0;
  m_font = plat::Font::Create(spec);
  return m_font ? 1 : 0;
}

int CYFont::TextWidth(const YWCHAR* text, int length) const {
  if (!m_font || !text) return 0;
  return m_font->TextWidth(text, TextLength(text, length));
}

// Null text still succeeds, with width 0 and the font's height.
int CYFont::MeasureText(YSize* size, const YWCHAR* text, int length) const {
  if (!m_font || !size) return 0;
  size->cx = TextWidth(text, length);
  size->cy = m_font->Height();
  return 1;
}

int CYFont::GetHeight(int* pixelHeight) const {
  if (!m_font) return 0;
  if (pixelHeight) *pixelHeight = m_font->Height();
  return m_font->Height();
}

namespace {

// Only these letters hold together as words; text can break next to digits, punctuation and other
// scripts.
bool IsAsciiLetter(YWCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

// The array must have room for kMaxTextLines entries; unused ones stay -1. Text beyond the last
// available line is left out of the result.
int CYFont::BreakLines(YSize* size, int* lines, const YWCHAR* text, int length, int flags) const {
  if (!lines) return 0;
  for (int i = 0; i < kMaxTextLines; ++i) lines[i] = -1;
  if (!m_font || !size) return 0;
  length = TextLength(text, length);
  const int available = size->cx;
  const bool words = (flags & YTEXT_WORDS) != 0;
  int count = 0, widest = 0;
  int lineStart = 0, lineWidth = 0;
  int wordStart = -1, wordWidth = 0;
  auto addLine = [&](int width, int chars) {
    // Width sits in the high half and the character count in the low half: 40 wide with 7
    // characters gives 0x280007.
    lines[count++] = (width << 16) | (chars & 0xffff);
    if (width > widest) widest = width;
  };
  int i = 0;
  while (i < length && count < kMaxTextLines) {
    const YWCHAR c = text[i];
    if (c == u'\r' || c == u'\n') {
      int end = i + 1;
      // CR LF is one break. Break characters count towards their line, so adding up the counts
      // gives the start of the next line.
      if (c == u'\r' && end < length && text[end] == u'\n') ++end;
      addLine(lineWidth, end - lineStart);
      lineStart = i = end;
      lineWidth = 0;
      wordStart = -1;
      wordWidth = 0;
      continue;
    }
    const int w = m_font->CharWidth(c);
    lineWidth += w;
    if (words) {
      if (IsAsciiLetter(c)) {
        if (wordStart < 0) {
          wordStart = i;
          wordWidth = 0;
        }
        wordWidth += w;
      } else {
        wordStart = -1;
        wordWidth = 0;
      }
    }
    // Every line keeps at least one character, so a character wider than the space cannot
    // produce a run of empty lines.
    if (lineWidth > available && i > lineStart) {
      // Moves the whole current word down. With characters 10 wide and 50 available, "aa bbb"
      // overflows at the last b: the line keeps "aa " (30 wide, 3 characters) and the next starts
      // with "bbb" at 30.
      if (wordStart > lineStart) {
        addLine(lineWidth - wordWidth, wordStart - lineStart);
        lineStart = wordStart;
        lineWidth = wordWidth;
      } else {
        addLine(lineWidth - w, i - lineStart);
        lineStart = i;
        lineWidth = w;
        // A word too long for a line is split, and its tail is tracked as a new word so that
        // wordWidth covers just the current line.
        if (words && wordStart >= 0) {
          wordStart = i;
          wordWidth = w;
        }
      }
    }
    ++i;
  }
  // Adds the unfinished last line. Empty text gives no lines, and a final line break adds no empty
  // one.
  if (count < kMaxTextLines && lineStart < length && i >= length)
    addLine(lineWidth, length - lineStart);
  size->cx = widest;
  size->cy = count * m_font->Height();
  return count;
}

// Returns how many characters to keep beside the ellipsis, or the full length if nothing is cut.
// YTEXT_ELLIPSIS_START keeps the tail and wins when both flags are set.
int CYFont::FitEllipsis(YSize* size, const YWCHAR* text, int length, int flags,
                        int ellipsisWidth) const {
  if (!m_font || !size) return 0;
  length = TextLength(text, length);
  const int available = size->cx;
  const int whole = TextWidth(text, length);
  size->cy = m_font->Height();
  const bool fromEnd = (flags & YTEXT_ELLIPSIS_START) != 0;
  if ((fromEnd || (flags & YTEXT_ELLIPSIS_END)) && whole > available) {
    const int e = ellipsisWidth ? ellipsisWidth : TextWidth(u"...", 3);
    int sum = 0, kept = 0;
    for (int k = 0; k < length; ++k) {
      const int w = m_font->CharWidth(text[fromEnd ? length - 1 - k : k]);
      // With 50 available, dots 15 wide and characters of 10, three fit into the remaining 35 and
      // size->cx becomes 45. If even the dots are too wide, 0 characters are kept and size->cx is
      // the dots' width.
      if (sum + w > available - e) break;
      sum += w;
      ++kept;
    }
    size->cx = e + sum;
    return kept;
  }
  size->cx = whole;
  return length;
}
