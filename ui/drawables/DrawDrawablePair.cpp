/*
 * Measures two drawables, aligns their joint block in the rectangle, then cuts the block into one
 * strip for each and draws them. The caller's rect is overwritten with the block before drawing.
 */
#include "ui/drawables/DrawDrawablePair.h"

#include "ui/drawables/CYDrawable.h"

namespace {

YSize Measure(CYDrawable* drawable, const YRect* rect) {
  YSize size{rect->right - rect->left, rect->bottom - rect->top};
  if (!drawable) return YSize{0, 0};
  drawable->GetSize(&size);
  return size;
}

// The low side wins when both bits are set. A size larger than the span gives a centred start
// before the span: 120 in 0..100 starts at -10.
int Align(int start, int end, int size, bool low, bool high) {
  if (low) return start;
  if (high) return end - size;
  return start + (end - start - size) / 2;
}

}  // namespace

void DrawDrawablePair(CYCanvas* canvas, YRect* rect, uint32_t flags, CYDrawable* first,
                      CYDrawable* second) {
  if (!rect) return;
  const YSize a = Measure(first, rect), b = Measure(second, rect);
  const uint32_t layout = flags & 0x30;
  const bool stacked = layout & 0x20;
  // Sizes add up along the layout direction; across it the larger one counts.
  const int width = stacked ? (a.cx > b.cx ? a.cx : b.cx) : a.cx + b.cx;
  const int height = stacked ? a.cy + b.cy : (a.cy > b.cy ? a.cy : b.cy);
  const int left = Align(rect->left, rect->right, width, flags & 1, flags & 2);
  const int top = Align(rect->top, rect->bottom, height, flags & 4, flags & 8);
  const YRect block{left, top, left + width, top + height};
  *rect = block;
  YRect firstStrip = block, secondStrip = block;
  // Only the edges along the layout direction move; across it both strips keep the block's full
  // extent. Centred in 0..100, widths 16 and 40 give a block 22..78: layout 0x00 puts first in
  // 22..38 and second in 38..78, while 0x10 puts first in 62..78 and second in 22..62.
  switch (layout) {
    case 0x00:
      firstStrip.right = block.left + a.cx;
      secondStrip.left = firstStrip.right;
      break;
    case 0x10:
      firstStrip.left = block.right - a.cx;
      secondStrip.right = block.left + b.cx;
      break;
    case 0x20:
      firstStrip.bottom = block.top + a.cy;
      secondStrip.top = firstStrip.bottom;
      break;
    default:
      firstStrip.top = block.bottom - a.cy;
      secondStrip.bottom = block.top + b.cy;
      break;
  }
  if (first) first->Draw(canvas, &firstStrip, nullptr);
  if (second) second->Draw(canvas, &secondStrip, nullptr);
}
