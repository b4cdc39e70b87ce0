// Line layout of the rich-text items: pieces placed left to right between the side margins, a
// line ended by a line break, a rule or a piece that does not fit, and each finished line
// shifted for its alignment and centred vertically.
#include <cstdint>

#include "base/xml/LengthUnits.h"
#include "platform/gfx/Surface.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CYFont.h"
#include "ui/graphics/Graphics.h"
#include "ui/richtext/CYRichLabel.h"

namespace {

// Coordinates stay far inside the int range whatever tab stops or sizes a file names.
constexpr int64_t kMaxCoord = 1 << 24;

int Clamp(int64_t v) {
  return static_cast<int>(v > kMaxCoord ? kMaxCoord : (v < -kMaxCoord ? -kMaxCoord : v));
}

bool IsAsciiLetter(YWCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsLineBreak(YWCHAR c) { return c == u'\r' || c == u'\n'; }

// A surrogate pair is one character: 2 units, else 1.
int CharUnits(const YWCHAR* s, int i, int n) {
  const bool high = s[i] >= 0xD800 && s[i] < 0xDC00;
  return high && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000 ? 2 : 1;
}

// A step of at least one pixel, so that tab stops always lie ahead.
int TabStep(int fontHeight) {
  const int step = (fontHeight / 2) * 4;
  return step > 0 ? step : 1;
}

class LineLayout {
 public:
  LineLayout(CYListT<YRichPiece_>* pieces, int width, int margin, int gap, int smallFontHeight)
      : m_pieces(pieces),
        m_m(margin),
        m_g(gap),
        m_limit(width - margin),
        m_step(TabStep(smallFontHeight)),
        m_x(margin) {}

  void Run(CYListT<YRichItem_>* items) {
    for (YRichItem_* it = items->GetHead(); it && !m_failed; it = items->GetNext(it)) {
      switch (RichKind(it)) {
        case YRICH_TEXT: Text(it); break;
        case YRICH_IMAGE: Image(it); break;
        case YRICH_LINE: Rule(it); break;
        case YRICH_TAB: m_x = Clamp(int64_t{m_step} * it->tab.stop + m_m); break;
        default: break;
      }
    }
    EndLine(false);
  }

  YRichPiece_* First() const { return m_first; }
  int ContentHeight() const { return Clamp(int64_t{m_y} + m_m); }

 private:
  // Places a piece at x on the current line and advances x by its width.
  bool Piece(YRichItem_* item, int first, int count, int width, int height) {
    YRichPiece_* p = m_pieces->AddTail();
    if (!p) {
      m_failed = true;
      return false;
    }
    *p = YRichPiece_{nullptr, item, m_x, m_y, width, height, first, count};
    if (m_last) m_last->next = p;
    else m_first = p;
    m_last = p;
    if (!item->piece) item->piece = p;
    if (!m_lineFirst) m_lineFirst = p;
    if (height > m_lineHeight) m_lineHeight = height;
    m_x = Clamp(int64_t{m_x} + width);
    return true;
  }

  // An empty line (x still at the margin) ends only when a break or a rule forces it.
  void EndLine(bool forced) {
    if (m_x == m_m && !forced) return;
    const int spare = m_limit - m_x;
    for (YRichPiece_* p = m_lineFirst; p; p = p->next) {
      const uint32_t align = p->item->flags & YRICH_ALIGN_MASK;
      if (align == YRICH_CENTER) {
        p->x += spare / 2;
      } else if (align == YRICH_RIGHT) {
        p->x += spare;
      }
      if (p->height < m_lineHeight) p->y += (m_lineHeight - p->height) / 2;
    }
    m_y = Clamp(int64_t{m_y} + m_lineHeight + m_g);
    m_x = m_m;
    m_lineHeight = 0;
    m_lineFirst = nullptr;
  }

  int NextTabStop(int x) const {
    const int64_t k = x >= m_m ? (int64_t{x} - m_m) / m_step + 1 : 0;
    return Clamp(m_m + k * m_step);
  }

  // A forced line end at s[i] (CR, LF, CR LF or LF CR) as high as the font at least; returns
  // the index after it.
  int Break(const YWCHAR* s, int n, int i, int h) {
    if (h > m_lineHeight) m_lineHeight = h;
    EndLine(true);
    const YWCHAR c = s[i++];
    if (i < n && IsLineBreak(s[i]) && s[i] != c) ++i;
    return i;
  }

  void Text(YRichItem_* item) {
    const CYFont* font = item->text.font;
    const YWCHAR* s = item->text.chars;
    const int n = item->text.length;
    if (!font || !s) return;
    const int h = font->GetHeight(nullptr);
    m_step = TabStep(h);
    bool lineStart = true;
    int i = 0;
    while (i < n && !m_failed) {
      if (lineStart) {
        const YWCHAR c = s[i];
        if (c == u' ') {
          m_x = Clamp(int64_t{m_x} + h / 2);
          ++i;
        } else if (c == u'\t') {
          m_x = NextTabStop(m_x);
          ++i;
        } else if (IsLineBreak(c)) {
          i = Break(s, n, i, h);
        } else {
          lineStart = false;
        }
        continue;
      }
      i = Run(item, s, n, i, h);
      if (i < n && !m_failed && s[i] == u'\t') {
        m_x = NextTabStop(m_x);
        ++i;
      } else if (i < n && !m_failed && IsLineBreak(s[i])) {
        i = Break(s, n, i, h);
        lineStart = true;
      }
    }
  }

  // One piece from s[start]: up to a TAB, a line break, the end of the text or the point where
  // it stops fitting (then the line ends too). Returns where the next piece starts.
  int Run(YRichItem_* item, const YWCHAR* s, int n, int start, int h) {
    const CYFont* font = item->text.font;
    int i = start, width = 0, wordStart = -1, widthBeforeWord = 0;
    while (i < n && s[i] != u'\t' && !IsLineBreak(s[i])) {
      const YWCHAR c = s[i];
      const int units = CharUnits(s, i, n);
      if (!IsAsciiLetter(c)) {
        wordStart = -1;
      } else if (wordStart < 0) {
        wordStart = i;
        widthBeforeWord = width;
      }
      const int grown = Clamp(int64_t{width} + font->TextWidth(s + i, units));
      if (int64_t{m_x} + grown > m_limit) {
        const bool lineEmpty = m_x == m_m;
        int end = i, endWidth = width;
        if (wordStart > start || (wordStart == start && !lineEmpty)) {
          end = wordStart;
          endWidth = widthBeforeWord;
        }
        // A line takes at least one character, however narrow it is.
        if (end == start && lineEmpty) {
          end = i + units;
          endWidth = grown;
        }
        if (end > start && !Piece(item, start, end - start, endWidth, h)) return n;
        EndLine(false);
        return end;
      }
      width = grown;
      i += units;
    }
    if (i > start) Piece(item, start, i - start, width, h);
    return i;
  }

  void Image(YRichItem_* item) {
    if (!Piece(item, 0, 0, item->image.width, item->image.height)) return;
    if (m_x >= m_limit) EndLine(false);
  }

  void Rule(YRichItem_* item) {
    EndLine(false);
    float px = ConvertUnits(item->line.thickness, YUNIT_QUARTER_MM, YUNIT_PIXELS);
    if (!(px > 0)) px = 0;  // also NaN
    const int height =
        px > plat::Surface::kMaxSide ? plat::Surface::kMaxSide : static_cast<int>(px);
    const int width = m_limit > m_m ? m_limit - m_m : 0;
    if (!Piece(item, 0, 0, width, height)) return;
    m_x = m_limit;  // the rule fills the line, whatever its alignment
    EndLine(true);
  }

  CYListT<YRichPiece_>* m_pieces;
  const int m_m;
  const int m_g;
  const int m_limit;
  int m_step;
  int m_x;
  int m_y = 0;
  int m_lineHeight = 0;
  YRichPiece_* m_lineFirst = nullptr;
  YRichPiece_* m_first = nullptr;
  YRichPiece_* m_last = nullptr;
  bool m_failed = false;
};

}  // namespace

void CYRichLabel::Layout() {
  FreePieces();
  m_margin = UnitsToPixels(4, 0);
  m_gap = UnitsToPixels(2, 0);
  YRect client{0, 0, 0, 0};
  GetClientRect(&client);
  CYFont* small = GetSmallFont();
  LineLayout layout(&m_pieces, client.right - client.left, m_margin, m_gap,
                    small ? small->GetHeight(nullptr) : 0);
  layout.Run(&m_items);
  m_firstPiece = layout.First();
  m_contentHeight = layout.ContentHeight();
  SetContentSize(0, m_contentHeight);
}
