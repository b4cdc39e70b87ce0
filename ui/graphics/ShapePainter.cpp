#include "ui/graphics/ShapePainter.h"

#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CYPen.h"
#include "ui/graphics/ShapeScratch.h"
#include "ui/images/CYImage.h"

namespace {

// One corner of the w x h area: its own pixel and the directions that lead into the shape.
struct Corner {
  uint32_t bit;
  bool right;   // starts at the right edge, steps leftwards
  bool bottom;  // starts at the bottom edge, steps upwards
};

constexpr Corner kCorners[4] = {{YFS_ROUND_TOP_LEFT, false, false},
                                {YFS_ROUND_TOP_RIGHT, true, false},
                                {YFS_ROUND_BOTTOM_LEFT, false, true},
                                {YFS_ROUND_BOTTOM_RIGHT, true, true}};

uint32_t Scale(uint32_t p, uint32_t c) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) out |= (((p >> s) & 0xff) * c / 255) << s;
  return out;
}

uint32_t Mix(uint32_t pen, uint32_t p, uint32_t c) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) {
    out |= ((((pen >> s) & 0xff) * c / 255) + (((p >> s) & 0xff) * (255 - c) / 255)) << s;
  }
  return out;
}

// Calls visit(pixel, coverage row, count) for each row of a corner, the row's pixels given in
// order from the corner outwards through a pointer and a step.
template <class Visit>
void ForEachCornerRow(CYImage* work, int w, int h, int rx, int ry, const uint8_t* coverage,
                      int stride, const Corner& corner, Visit visit) {
  const int columns = rx < w ? rx : w, rows = ry < h ? ry : h;
  for (int j = 0; j < rows; ++j) {
    const int y = corner.bottom ? h - 1 - j : j;
    uint32_t* row = work->GetSurface().Row32(y);
    uint32_t* first = corner.right ? row + w - 1 : row;
    visit(first, corner.right ? -1 : 1, coverage + j * stride, columns);
  }
}

void MaskCorners(CYImage* work, int w, int h, int rx, int ry, uint32_t corners) {
  int stride = 0;
  const uint8_t* coverage = BuildCornerCoverage(rx, ry, 1, &stride);
  if (!coverage) return;
  for (const Corner& corner : kCorners) {
    if (!(corners & corner.bit)) continue;
    ForEachCornerRow(work, w, h, rx, ry, coverage, stride, corner,
                     [](uint32_t* p, int step, const uint8_t* c, int count) {
                       int i = 0;
                       for (; i < count && c[i] == 0; ++i) p[i * step] = 0;
                       for (; i < count && c[i] < 128; ++i) p[i * step] = Scale(p[i * step], c[i]);
                       for (; i < count && (i == 0 || c[i] >= c[i - 1]); ++i)
                         p[i * step] = Scale(p[i * step], c[i]);
                     });
  }
}

void PaintBorderCorners(CYImage* work, int w, int h, int rx, int ry, int n, uint32_t corners,
                        uint32_t pen) {
  int stride = 0;
  const uint8_t* coverage = BuildCornerCoverage(rx, ry, n, &stride);
  if (!coverage) return;
  for (const Corner& corner : kCorners) {
    if (!(corners & corner.bit)) continue;
    ForEachCornerRow(work, w, h, rx, ry, coverage, stride, corner,
                     [pen](uint32_t* p, int step, const uint8_t* c, int count) {
                       int i = 0;
                       for (; i < count && c[i] == 0; ++i) p[i * step] = 0;
                       for (; i < count && c[i] > (i ? c[i - 1] : 0); ++i)
                         p[i * step] = Scale(pen, c[i]);
                       for (; i < count && c[i] != 0; ++i)
                         p[i * step] = Mix(pen, p[i * step], c[i]);
                     });
  }
}

void FillBand(CYImage* work, int left, int top, int right, int bottom, uint32_t pixel) {
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = work->GetSurface().Row32(y);
    for (int x = left; x < right; ++x) row[x] = pixel;
  }
}

void Blend(CYCanvas* canvas, const YRect* rect, CYImage* work) {
  canvas->DrawImage(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, work,
                    0, 0);
}

}  // namespace

CYImage* FillWorkArea(int w, int h, const YFillStyle* fill, uint32_t flags) {
  CYImage* work = ShapeWorkImage(w, h);
  if (work && fill) ShapeFillArea(work, 0, 0, w, h, fill, fill->style | flags);
  return work;
}

void FillShape(CYCanvas* canvas, const CYBrush*, const YRect* rect, const YFillStyle* fill,
               uint32_t flags) {
  if (!canvas || !rect || !fill) return;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  CYImage* work = FillWorkArea(w, h, fill, flags);
  if (!work) return;
  const uint32_t style = fill->style | flags;
  if (fill->cornerWidth > 0)
    MaskCorners(work, w, h, fill->cornerWidth / 2, fill->cornerHeight / 2, style & YFS_ROUND_ALL);
  Blend(canvas, rect, work);
}

void FillRoundRect(CYCanvas* canvas, const CYBrush* brush, const YRect* rect, int radiusX,
                   int radiusY, uint32_t flags) {
  if (!canvas || !rect || !brush) return;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  const YFillStyle solid{FillModeBits(YFILL_SOLID), 0, 0, brush->GetColour(), 0, 0, 0};
  CYImage* work = FillWorkArea(w, h, &solid, 0);
  if (!work) return;
  if (radiusX > 0) MaskCorners(work, w, h, radiusX, radiusY, flags & YFS_ROUND_ALL);
  Blend(canvas, rect, work);
}

void PaintShape(CYCanvas* canvas, const CYPen* pen, const CYBrush*, const YRect* rect,
                const YFillStyle* fill, uint32_t flags) {
  if (!canvas || !rect || !fill || !pen) return;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  CYImage* work = ShapeWorkImage(w, h);
  if (!work) return;
  uint32_t style = fill->style | flags;
  const int n = pen->GetWidth() < 1 ? 1 : pen->GetWidth();
  const uint32_t penPixel = PremultipliedColour(pen->GetColour());
  int left = 0, top = 0, right = w, bottom = h;
  if (w >= n && h >= n) {
    uint32_t edges = style & YFS_EDGE_ALL;
    if (fill->cornerWidth > 0) {
      if (style & YFS_ROUND_TOP_LEFT) edges |= YFS_EDGE_LEFT | YFS_EDGE_TOP;
      if (style & YFS_ROUND_TOP_RIGHT) edges |= YFS_EDGE_RIGHT | YFS_EDGE_TOP;
      if (style & YFS_ROUND_BOTTOM_LEFT) edges |= YFS_EDGE_LEFT | YFS_EDGE_BOTTOM;
      if (style & YFS_ROUND_BOTTOM_RIGHT) edges |= YFS_EDGE_RIGHT | YFS_EDGE_BOTTOM;
    }
    if (edges & YFS_EDGE_TOP) FillBand(work, left, top, right, top + n, penPixel), top += n;
    if (edges & YFS_EDGE_BOTTOM)
      FillBand(work, left, bottom - n, right, bottom, penPixel), bottom -= n;
    if (edges & YFS_EDGE_LEFT) FillBand(work, left, top, left + n, bottom, penPixel), left += n;
    if (edges & YFS_EDGE_RIGHT) FillBand(work, right - n, top, right, bottom, penPixel), right -= n;
  }
  ShapeFillArea(work, left, top, right, bottom, fill, style);
  if (fill->cornerWidth > 0) {
    PaintBorderCorners(work, w, h, fill->cornerWidth / 2, fill->cornerHeight / 2, n,
                       style & YFS_ROUND_ALL, penPixel);
  }
  Blend(canvas, rect, work);
}
