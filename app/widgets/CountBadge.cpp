/*
 * Paints a number on a badge face and splits a score into five star cells.
 */
#include "app/widgets/CountBadge.h"

#include "base/text/StrFormat.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/CYTextDrawable.h"

void DrawCountBadge(CYCanvas* canvas, CYDrawable* face, CYDrawable* text, int count, int x, int top,
                    bool rightAligned, YRect* drawn) {
  if (drawn) *drawn = YRect{0, 0, 0, 0};
  if (!canvas || !text || count <= 0) return;
  YWCHAR digits[16];
  const int length = StrFormatW(digits, u"%d", count);
  auto* t = static_cast<CYTextDrawable*>(text);
  t->SetText(digits, length);
  t->SetState(0);
  YSize size{0, 0};
  t->GetSize(&size);
  // The width never falls below the height: a digit of 8 by 20 gets a badge of 20 by 20, while
  // three digits of 30 by 20 get 30 by 20.
  const int width = size.cx > size.cy ? size.cx : size.cy;
  YRect badge{rightAligned ? x - width : x, top, 0, top + size.cy};
  badge.right = badge.left + width;
  if (face) {
    YRect r = badge;
    face->SetState(0);
    face->Draw(canvas, &r, nullptr);
  }
  YRect r = badge;
  t->Draw(canvas, &r, nullptr);
  t->SetText(nullptr, 0);
  if (drawn) *drawn = badge;
}

void StarCellsForScore(float bestScore, int cells[5]) {
  // The comparisons also send NaN to 0.
  const float clamped = bestScore >= 100.0f ? 100.0f : (bestScore > 0.0f ? bestScore : 0.0f);
  int v = static_cast<int>(clamped);
  // Each star takes up to 20 points. A score of 73 gives 2, 2, 2, 1, 0: three full stars leave 13,
  // the half star takes 10, and the remaining 3 show nothing.
  for (int i = 0; i < 5; ++i) {
    if (v >= 20) {
      cells[i] = 2;
      v -= 20;
    } else if (v < 10) {
      cells[i] = 0;
    } else {
      cells[i] = 1;
      v -= 10;
    }
  }
}
