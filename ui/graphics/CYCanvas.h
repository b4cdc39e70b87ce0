// The toolkit's drawing context over a drawing-layer context: text in rectangles with alignment,
// wrapping and ellipses, lines, the shape painter's shapes, and images with per-pixel alpha.
// A canvas that was never begun draws nothing.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"
#include "base/core/YTypes.h"
#include "platform/gfx/Dc.h"
#include "ui/graphics/CYFont.h"
#include "ui/graphics/CYPen.h"
#include "ui/graphics/YFillStyle.h"
#include "ui/graphics/YGeometry.h"

class CYImage;
class CYImgList;
struct YUnitItem_;

class CYCanvas {
 public:
  CYCanvas();
  ~CYCanvas() = default;
  CYCanvas(const CYCanvas&) = delete;
  CYCanvas& operator=(const CYCanvas&) = delete;

  // Attaches to a context with the default pen, brush and font. Returns 1 (0 without a record).
  int Begin(plat::Dc* dc);
  // The same on a new context over the image's pixels; x, y become the drawing origin.
  int BeginImage(CYImage* image, int x, int y);
  // Restore what was selected before, give the record back and clear the canvas.
  void End(plat::Dc* dc);
  void EndImage(plat::Dc* dc);

  plat::Dc* GetDC() const;
  bool IsBegun() const { return m_state != nullptr; }
  // The clip box in drawing coordinates; 0 when there is none (or nothing to draw on).
  int GetClipBox(YRect* rect) const;

  void SetTextColor(uint32_t colour);
  void SelectFont(CYFont* font);
  void SelectDefaultFont();
  // Re-create the current pen or brush only when the value changes.
  void SetPen(uint32_t colour, int width);
  void SetBrushColor(uint32_t colour);
  CYPen* GetPen() const { return m_pen; }
  CYBrush* GetBrush() const { return m_brush; }
  CYFont* GetFont() const { return m_font; }

  // Transparent background; length < 0 means up to the terminator.
  void TextOut(int x, int y, const YWCHAR* text, int length);
  void DrawLine(const YPoint* from, const YPoint* to);
  void DrawLineXY(int x1, int y1, int x2, int y2);
  // Returns (height << 16) | (width & 0xffff) of the drawn text.
  int DrawText(const YWCHAR* text, int length, const YRect* rect, int flags);

  void PaintShape(const YRect* rect, const YFillStyle* fill, uint32_t flags);
  void FillShape(const YRect* rect, const YFillStyle* fill, uint32_t flags);
  void FillRoundRect(const YRect* rect, int cornerWidth, int cornerHeight, uint32_t flags);
  void FillRect(const YRect* rect);
  void FillRect(int x, int y, int w, int h);

  // 32-bit images are blended (source over, premultiplied), others copied.
  void DrawImage(int x, int y, int w, int h, const CYImage* image, int srcX, int srcY);
  void StretchImage(int x, int y, int w, int h, const CYImage* image, int srcX, int srcY, int srcW,
                    int srcH);
  void TileImage(int x, int y, int w, int h, const CYImage* image, int srcX, int srcY, int tileW,
                 int tileH);
  void DrawCell(int x, int y, const CYImgList* list, int cell);

 private:
  void Attach(plat::Dc* dc);
  void Restore();

  YUnitItem_* m_state;
  CYPen* m_pen;
  CYBrush* m_brush;
  CYFont* m_font;
};
