// The toolkit's own shapes: fills (solid, gradients, stripes), per-edge borders and anti-aliased
// rounded corners, drawn into one shared work image and blended onto the canvas; and the
// nine-patch stretchers and the control border.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"
#include "ui/graphics/YFillStyle.h"

class CYBrush;
class CYCanvas;
class CYImage;
class CYImgList;
class CYPen;

void PaintShape(CYCanvas* canvas, const CYPen* pen, const CYBrush* brush, const YRect* rect,
                const YFillStyle* fill, uint32_t flags);
void FillShape(CYCanvas* canvas, const CYBrush* brush, const YRect* rect, const YFillStyle* fill,
               uint32_t flags);
void FillRoundRect(CYCanvas* canvas, const CYBrush* brush, const YRect* rect, int radiusX,
                   int radiusY, uint32_t flags);

// left, right, top, bottom: the insets. Corners unscaled, edges stretched along, the centre
// only with hasCenter.
void DrawNinePatch(CYCanvas* canvas, const YRect* dst, CYImage* image, const YRect* src, int left,
                   int right, int top, int bottom, int hasCenter);
// patch: left, top, right, bottom, middle width, middle height (<= 0: no middle piece). The
// middle piece is never stretched; with an anchor >= 0 it starts there.
void DrawNinePatchSplit(CYCanvas* canvas, const YRect* dst, CYImage* image, const YRect* src,
                        const int* patch, int anchorX, int anchorY);
// Returns 1 and shrinks rect to the content, or 0 when the border image is missing.
int DrawCtrlBorder(CYCanvas* canvas, YRect* rect, int lit, int drawCenter, uint32_t edges);
CYImgList* GetCtrlBorderList();

// Pieces exposed for tests of the exact arithmetic.
int CornerTableValue(int index);
// The 8-bit coverage of a corner of radii (rx, ry) and border width n; row length in *stride.
const uint8_t* BuildCornerCoverage(int rx, int ry, int n, int* stride);
// Fills the w x h top-left area of the work image by the style and returns the work image.
CYImage* FillWorkArea(int w, int h, const YFillStyle* fill, uint32_t flags);

// Frees the work image and the coverage buffer (display module shut-down).
void FreeShapeScratch();
