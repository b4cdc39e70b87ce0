/*
 * Measures and draws a borrowed string in a counted font, with the colour picked by state.
 * TextExtent serves GetSize and also Draw when there is nothing to paint, so an empty text still
 * takes a square of the font's height. The text must stay alive as long as this object, or a copy
 * of it, may measure or draw.
 */
#include "ui/drawables/CYTextDrawable.h"

#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CYFont.h"
#include "ui/graphics/Graphics.h"

YIMPLEMENT_CREATABLE(CYTextDrawable, CYDrawable)

CYTextDrawable::CYTextDrawable()
    : m_text(nullptr),
      m_length(0),
      m_font(nullptr),
      m_colours{0xff000000u, 0xff000000u, 0xff000000u, 0xff000000u} {}

CYTextDrawable::~CYTextDrawable() { SetFont(nullptr); }

CYDrawable* CYTextDrawable::Clone() { return CloneDrawable(this, true); }

int CYTextDrawable::CopyFrom(const CYDrawable* other) {
  if (!SameClass(other) || !CopyBase(other)) return 0;
  const auto* text = static_cast<const CYTextDrawable*>(other);
  // The pointer is copied, not the characters, so both drawables read the same buffer; the font,
  // in contrast, gets a second reference.
  m_text = text->m_text;
  m_length = text->m_length;
  SetFont(text->m_font);
  SetTextColors(text->m_colours);
  return 1;
}

void CYTextDrawable::SetText(const YWCHAR* text, int length) {
  m_text = text;
  m_length = text ? TextLength(text, length) : 0;
}

void CYTextDrawable::SetFont(CYFont* font) {
  // The new font is referenced first, so setting the same font again cannot free it.
  if (font) font->AddRef();
  if (m_font) m_font->Release();
  m_font = font;
}

void CYTextDrawable::SetTextColors(const uint32_t* colours) {
  if (!colours) return;
  for (int i = 0; i < YDSI_COUNT; ++i) m_colours[i] = colours[i];
}

CYFont* CYTextDrawable::FontInUse() const { return m_font ? m_font : GetDefaultFont(); }

YSize CYTextDrawable::TextExtent(int availableWidth) const {
  CYFont* font = FontInUse();
  YSize size{0, 0};
  if (!font) return size;
  if (!m_text || m_length == 0) {
    const int height = font->GetHeight(nullptr);
    return YSize{height, height};
  }
  if (m_state & YDS_WRAP) {
    // When wrapping, the width goes in through size.cx and is kept from being negative; without
    // wrapping the available width plays no part.
    size.cx = availableWidth > 0 ? availableWidth : 0;
    int lines[kMaxTextLines];
    font->BreakLines(&size, lines, m_text, m_length, static_cast<int>(m_state));
  } else {
    font->MeasureText(&size, m_text, m_length);
  }
  return size;
}

void CYTextDrawable::GetSize(YSize* size) {
  if (!size) return;
  // The incoming width is taken to include the insets: with 100 and insets of 10 the text wraps at
  // 90, and InflateSize then adds the 10 back.
  const int insets = m_margin.left + m_margin.right + m_padding.left + m_padding.right;
  *size = TextExtent(size->cx - insets);
  InflateSize(size);
}

void CYTextDrawable::Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) {
  if (!rect) return;
  YRect inner = *rect;
  DeflateRect(&inner);
  YSize drawn{0, 0};
  if (canvas && m_text && m_length > 0) {
    canvas->SelectFont(FontInUse());
    canvas->SetTextColor(m_colours[StateIndex()]);
    const int extent = canvas->DrawText(m_text, m_length, &inner, static_cast<int>(m_state));
    // DrawText packs its extent with the width in the low 16 bits and the height above them:
    // 0x00140050 is 80 wide and 20 high.
    drawn = YSize{extent & 0xffff, extent >> 16};
  } else {
    drawn = TextExtent(inner.right - inner.left);
  }
  TakeFromRest(restRect, drawn.cx, drawn.cy);
}
