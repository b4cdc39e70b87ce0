/*
 * Forwards drawing calls to a platform context while keeping track of the current pen, brush and
 * font. Beginning a canvas takes a state record, remembers what the context had selected and
 * selects the defaults; ending it puts those back and returns the record. A non-null record is the
 * sign that the canvas is begun, and drawing calls without one do nothing. Shapes go to free
 * painter functions, and images are blended or copied according to their bit depth.
 */
#include "ui/graphics/CYCanvas.h"

#include "platform/gfx/Blit.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/ShapePainter.h"
#include "ui/images/CYImage.h"
#include "ui/images/CYImgList.h"

CYCanvas::CYCanvas() : m_state(nullptr), m_pen(nullptr), m_brush(nullptr), m_font(nullptr) {}

// Needs the state record in place and a non-null context. The brush is not selected into the
// context, since the shape painters receive it as an argument.
void CYCanvas::Attach(plat::Dc* dc) {
  m_pen = GetDefaultPen();
  m_brush = GetDefaultBrush();
  m_font = GetDefaultFont();
  m_state->dc = dc;
  // The select calls return the previous objects, which Restore needs later.
  m_state->penBefore = dc->SelectPen(m_pen->GetHandle());
  m_state->fontBefore = dc->SelectFont(m_font ? m_font->GetHandle() : nullptr);
}

// Refuses a canvas that is already begun, so the saved selections are not overwritten. The context
// remains the caller's.
int CYCanvas::Begin(plat::Dc* dc) {
  if (!dc || m_state) return 0;
  m_state = TakeCanvasState();
  if (!m_state) return 0;
  Attach(dc);
  return 1;
}

// Draws straight into the image's own surface, so the image must live until EndImage. The context
// made here is marked as owned and is deleted by Restore.
int CYCanvas::BeginImage(CYImage* image, int x, int y) {
  if (!image || m_state || !image->GetSurface().IsValid()) return 0;
  auto* dc = new plat::Dc(&image->GetSurface());
  if (!dc) return 0;
  m_state = TakeCanvasState();
  if (!m_state) {
    delete dc;
    return 0;
  }
  m_state->ownsDc = true;
  m_state->imageBefore = image;
  // The origin is negated so that the point (x, y) falls on the first pixel: with 10 and 20,
  // drawing at (10, 20) reaches pixel (0, 0).
  if (x || y) dc->SetViewportOrigin(-x, -y);
  Attach(dc);
  return 1;
}

// The old objects are selected back before an owned context is deleted, and the record is read for
// the last time before it goes back to the pool. Clearing the members makes a second call harmless
// and lets the canvas be begun again.
void CYCanvas::Restore() {
  if (!m_state) return;
  plat::Dc* dc = m_state->dc;
  dc->SelectPen(m_state->penBefore);
  dc->SelectFont(m_state->fontBefore);
  if (m_state->ownsDc) delete dc;
  ReturnCanvasState(m_state);
  m_state = nullptr;
  m_pen = nullptr;
  m_brush = nullptr;
  m_font = nullptr;
}

// Both ignore their argument and work on the context kept in the record.
void CYCanvas::End(plat::Dc*) { Restore(); }
void CYCanvas::EndImage(plat::Dc*) { Restore(); }

plat::Dc* CYCanvas::GetDC() const { return m_state ? m_state->dc : nullptr; }

int CYCanvas::GetClipBox(YRect* rect) const {
  if (!m_state || !rect) return 0;
  plat::Rect box = m_state->dc->ClipBox();
  if (box.IsEmpty()) return 0;
  // The clip box is in device coordinates; taking off the origin gives drawing ones: a left edge
  // of 100 with origin 80 becomes 20.
  plat::Point origin = m_state->dc->GetViewportOrigin();
  *rect =
      YRect{box.left - origin.x, box.top - origin.y, box.right - origin.x, box.bottom - origin.y};
  return 1;
}

void CYCanvas::SetTextColor(uint32_t colour) {
  // The top byte is dropped: 0xFF112233 becomes 0x112233.
  if (m_state) m_state->dc->SetTextColor(colour & 0x00ffffffu);
}

// No reference is taken here, so the font must stay alive while it is current.
void CYCanvas::SelectFont(CYFont* font) {
  if (!m_state || !font || font == m_font) return;
  m_font = font;
  m_state->dc->SelectFont(font->GetHandle());
}

void CYCanvas::SelectDefaultFont() { SelectFont(GetDefaultFont()); }

void CYCanvas::SetPen(uint32_t colour, int width) {
  if (!m_state || !m_pen) return;
  if (m_pen->GetColour() == colour && m_pen->GetWidth() == width && m_pen->GetType() == 1) return;
  m_pen->Create(1, width, colour);
  // Create changes the pen in place, so its handle has to be selected again for lines to use the
  // new values.
  m_state->dc->SelectPen(m_pen->GetHandle());
}

void CYCanvas::SetBrushColor(uint32_t colour) {
  if (!m_state || !m_brush) return;
  if (m_brush->GetColour() == colour && m_brush->GetStyle() == 1) return;
  m_brush->Create(1, colour);
}

void CYCanvas::TextOut(int x, int y, const YWCHAR* text, int length) {
  if (!m_state || !text) return;
  m_state->dc->TextOut(x, y, text, TextLength(text, length));
}

void CYCanvas::DrawLine(const YPoint* from, const YPoint* to) {
  if (from && to) DrawLineXY(from->x, from->y, to->x, to->y);
}

void CYCanvas::DrawLineXY(int x1, int y1, int x2, int y2) {
  if (!m_state) return;
  m_state->dc->MoveTo(x1, y1);
  m_state->dc->LineTo(x2, y2);
}

void CYCanvas::PaintShape(const YRect* rect, const YFillStyle* fill, uint32_t flags) {
  // The leading :: reaches the free function; without it the name would resolve to this member.
  if (m_state) ::PaintShape(this, m_pen, m_brush, rect, fill, flags);
}

void CYCanvas::FillShape(const YRect* rect, const YFillStyle* fill, uint32_t flags) {
  if (m_state) ::FillShape(this, m_brush, rect, fill, flags);
}

void CYCanvas::FillRoundRect(const YRect* rect, int cornerWidth, int cornerHeight, uint32_t flags) {
  // Corner sizes are full widths and heights, and the painter gets halves, rounded towards zero: 9
  // becomes 4.
  if (m_state) ::FillRoundRect(this, m_brush, rect, cornerWidth / 2, cornerHeight / 2, flags);
}

void CYCanvas::FillRect(const YRect* rect) {
  if (m_state && rect) ::FillRoundRect(this, m_brush, rect, 0, 0, 0);
}

void CYCanvas::FillRect(int x, int y, int w, int h) {
  const YRect r{x, y, x + w, y + h};
  FillRect(&r);
}

void CYCanvas::DrawImage(int x, int y, int w, int h, const CYImage* image, int srcX, int srcY) {
  if (!m_state || !image || !image->GetSurface().IsValid()) return;
  if (image->GetBitsPerPixel() == 32) {
    // The same w and h serve as target and source size, so nothing is scaled.
    plat::BlendPixels(*m_state->dc, x, y, w, h, image->GetSurface(), srcX, srcY, w, h);
  } else {
    plat::CopyPixels(*m_state->dc, x, y, w, h, image->GetSurface(), srcX, srcY);
  }
}

void CYCanvas::StretchImage(int x, int y, int w, int h, const CYImage* image, int srcX, int srcY,
                            int srcW, int srcH) {
  if (!m_state || !image || !image->GetSurface().IsValid()) return;
  if (image->GetBitsPerPixel() == 32) {
    // Blending takes both sizes and so covers the scaled and unscaled cases in one call.
    plat::BlendPixels(*m_state->dc, x, y, w, h, image->GetSurface(), srcX, srcY, srcW, srcH);
  } else if (w == srcW && h == srcH) {
    plat::CopyPixels(*m_state->dc, x, y, w, h, image->GetSurface(), srcX, srcY);
  } else {
    plat::StretchPixels(*m_state->dc, x, y, w, h, image->GetSurface(), srcX, srcY, srcW, srcH);
  }
}

void CYCanvas::TileImage(int x, int y, int w, int h, const CYImage* image, int srcX, int srcY,
                         int tileW, int tileH) {
  if (!m_state || !image || w <= 0 || h <= 0) return;
  // A missing tile size means the whole image.
  if (tileW <= 0 || tileH <= 0) {
    tileW = image->GetWidth();
    tileH = image->GetHeight();
  }
  // An image without size would give a step of 0 and loops that never end.
  if (tileW <= 0 || tileH <= 0) return;
  for (int ty = 0; ty < h; ty += tileH) {
    const int ch = h - ty < tileH ? h - ty : tileH;
    for (int tx = 0; tx < w; tx += tileW) {
      // The last column and row are cut, not squeezed: a width of 100 with tiles of 30 draws 30,
      // 30, 30 and 10.
      const int cw = w - tx < tileW ? w - tx : tileW;
      DrawImage(x + tx, y + ty, cw, ch, image, srcX, srcY);
    }
  }
}

void CYCanvas::DrawCell(int x, int y, const CYImgList* list, int cell) {
  YRect r{};
  // Nothing is drawn for a cell the list has no rectangle for.
  if (!list || !list->GetCellRect(cell, &r)) return;
  DrawImage(x, y, r.right - r.left, r.bottom - r.top, list, r.left, r.top);
}
