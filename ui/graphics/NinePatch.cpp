// Stretching an image by its borders: the classic nine-patch, the split nine-patch with a fixed
// middle piece, and the control border drawn from "res/CtrlBorder.png".
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/ShapePainter.h"
#include "ui/images/CYImgList.h"
#include "ui/images/ImageCache.h"

namespace {

struct Span {
  int srcStart, srcSize, dstStart, dstSize;
};

void Piece(CYCanvas* canvas, CYImage* image, const Span& x, const Span& y) {
  if (x.srcSize <= 0 || y.srcSize <= 0 || x.dstSize <= 0 || y.dstSize <= 0) return;
  canvas->StretchImage(x.dstStart, y.dstStart, x.dstSize, y.dstSize, image, x.srcStart, y.srcStart,
                       x.srcSize, y.srcSize);
}

// The three spans of one axis cut by two insets.
void Cut3(int srcStart, int srcSize, int dstStart, int dstSize, int first, int last, Span out[3]) {
  out[0] = {srcStart, first, dstStart, first};
  out[1] = {srcStart + first, srcSize - first - last, dstStart + first, dstSize - first - last};
  out[2] = {srcStart + srcSize - last, last, dstStart + dstSize - last, last};
}

// The five spans of one axis of the split nine-patch.
void Cut5(int srcStart, int srcSize, int dstStart, int dstSize, int first, int last, int middle,
          int anchor, Span out[5]) {
  const int s = srcSize - first - last, d = dstSize - first - last;
  int s1 = s, s2 = 0, d1 = d, d2 = 0, m = 0;
  if (middle > 0) {
    m = middle;
    s1 = (s - m) / 2;
    s2 = s - s1 - m;
    d1 = (d - m) / 2;
    if (anchor >= 0) d1 = anchor - first > 0 ? anchor - first : 0;
    d2 = d - m - d1;
  }
  int sp = srcStart, dp = dstStart;
  const int srcSizes[5] = {first, s1, m, s2, last}, dstSizes[5] = {first, d1, m, d2, last};
  for (int i = 0; i < 5; ++i) {
    out[i] = {sp, srcSizes[i], dp, dstSizes[i]};
    sp += srcSizes[i] > 0 ? srcSizes[i] : 0;
    dp += dstSizes[i] > 0 ? dstSizes[i] : 0;
  }
}

}  // namespace

void DrawNinePatch(CYCanvas* canvas, const YRect* dst, CYImage* image, const YRect* src, int left,
                   int right, int top, int bottom, int hasCenter) {
  if (!canvas || !dst || !image || !src) return;
  Span xs[3], ys[3];
  Cut3(src->left, src->right - src->left, dst->left, dst->right - dst->left, left, right, xs);
  Cut3(src->top, src->bottom - src->top, dst->top, dst->bottom - dst->top, top, bottom, ys);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !hasCenter) continue;
      Piece(canvas, image, xs[col], ys[row]);
    }
  }
}

void DrawNinePatchSplit(CYCanvas* canvas, const YRect* dst, CYImage* image, const YRect* src,
                        const int* patch, int anchorX, int anchorY) {
  if (!canvas || !dst || !image || !src || !patch) return;
  Span xs[5], ys[5];
  Cut5(src->left, src->right - src->left, dst->left, dst->right - dst->left, patch[0], patch[2],
       patch[4], anchorX, xs);
  Cut5(src->top, src->bottom - src->top, dst->top, dst->bottom - dst->top, patch[1], patch[3],
       patch[5], anchorY, ys);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) Piece(canvas, image, xs[col], ys[row]);
  }
}

CYImgList* GetCtrlBorderList() {
  return GetCachedImgListGrid(1, 4, u"res/CtrlBorder.png", 2, 0x800);
}

int DrawCtrlBorder(CYCanvas* canvas, YRect* rect, int lit, int drawCenter, uint32_t edges) {
  CYImgList* list = GetCtrlBorderList();
  if (!list || !rect) return 0;
  int cw = 0, ch = 0;
  list->GetCellSize(&cw, &ch);
  const int a = cw / 4, b = ch / 4;
  YRect cell{};
  if (canvas && list->GetCellRect(lit ? 1 : 0, &cell)) {
    Span xs[3], ys[3];
    Cut3(cell.left, cw, rect->left, rect->right - rect->left, a, a, xs);
    Cut3(cell.top, ch, rect->top, rect->bottom - rect->top, b, b, ys);
    const bool l = edges & YFS_EDGE_LEFT, r = edges & YFS_EDGE_RIGHT, t = edges & YFS_EDGE_TOP,
               bo = edges & YFS_EDGE_BOTTOM;
    const bool show[3][3] = {{l && t, t, r && t}, {l, drawCenter != 0, r}, {l && bo, bo, r && bo}};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (show[row][col]) Piece(canvas, list, xs[col], ys[row]);
      }
    }
  }
  rect->left += a;
  rect->right -= a;
  rect->top += b;
  rect->bottom -= b;
  return 1;
}
