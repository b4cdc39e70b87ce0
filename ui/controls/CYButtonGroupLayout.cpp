// Placing a group's items: a row or a column, in one line or a wrapped grid, aligned inside the
// background's insets.
#include "ui/controls/CYButtonGroup.h"
#include "ui/drawables/CYDrawable.h"

namespace {

struct Insets {
  int l, t, r, b;
};

// Adds the background's margin and padding side by side: a left margin of 4 with a left padding of
// 6 insets the items by 10. Without a background every inset is 0.
Insets InsetsOf(const CYDrawable* bkgnd) {
  if (!bkgnd) return Insets{0, 0, 0, 0};
  const YRect& m = bkgnd->GetMargin();
  const YRect& p = bkgnd->GetPadding();
  return Insets{m.left + p.left, m.top + p.top, m.right + p.right, m.bottom + p.bottom};
}

// Left (or top) for the low bit, right (or bottom) for the high bit, else centred.
int Align(uint32_t flags, uint32_t low, uint32_t high, int lowStart, int highStart, int centred) {
  // The low bit is tested first, so it wins when both are set.
  if (flags & low) return lowStart;
  if (flags & high) return highStart;
  return centred;
}

// How many items fit along `length`; at least one, so that a size smaller than one item (or a
// default size of 0) still lays out.
int PerLine(int length, int itemLength) {
  const int n = itemLength > 0 ? length / itemLength : 1;
  return n > 0 ? n : 1;
}

// What is left of a length after whole items: 100 with items of 30 leaves 10. An item length of 0
// is caught before the modulo, and a negative remainder, from a negative length, becomes 0.
int Leftover(int length, int itemLength) {
  if (itemLength <= 0) return 0;
  const int rest = length % itemLength;
  return rest > 0 ? rest : 0;
}

}  // namespace

// Sizes the items first, then places them in one of four arrangements. The insets count only for
// alignment to an edge; centring uses the full size. An empty group or a null size returns 0 and
// leaves the stored content size as it was.
int CYButtonGroup::Layout(const YSize* size, uint32_t flags) {
  const int count = m_items.GetCount();
  if (count == 0 || !size) return 0;
  const Insets in = InsetsOf(m_bkgnd);
  const int width = size->cx, height = size->cy;
  const int dw = m_defaultWidth, dh = m_defaultHeight;
  int sumW = 0, sumH = 0;
  for (int i = 0; i < count; ++i) {
    YButtonItem* item = m_items.GetAt(i);
    // Written again at each layout, so a changed default size reaches the items without
    // YBI_OWN_SIZE.
    if (!(item->flags & YBI_OWN_SIZE)) {
      item->width = dw;
      item->height = dh;
    }
    sumW += static_cast<int>(item->width);
    sumH += static_cast<int>(item->height);
  }
  // Row beats column and line beats grid when both are set. Without a complete pair no item is
  // placed, though the sizes above are already applied and 1 is returned.
  const bool row = flags & YBL_ROW, column = !row && (flags & YBL_COLUMN);
  const bool line = flags & YBL_LINE, grid = !line && (flags & YBL_GRID);
  if (row && line) {
    int x = Align(flags, YBL_LEFT, YBL_RIGHT, in.l, width - in.r - sumW, (width - sumW) / 2);
    const int y = Align(flags, YBL_TOP, YBL_BOTTOM, in.t, height - in.b - dh, (height - dh) / 2);
    for (int i = 0; i < count; ++i) {
      YButtonItem* item = m_items.GetAt(i);
      item->x = x;
      item->y = y;
      x += static_cast<int>(item->width);
    }
    m_contentWidth = sumW;
    m_contentHeight = dh;
  } else if (row && grid) {
    // Rounds the row count up: with a width of 100 and items of 30, n is 3, and 7 items need (7 +
    // 2) / 3 = 3 rows. The rest of 10 then starts centred rows at x = 5.
    const int n = PerLine(width, dw), rows = (count + n - 1) / n;
    const int rest = Leftover(width, dw);
    const int x0 = Align(flags, YBL_LEFT, YBL_RIGHT, in.l, rest - in.r, rest / 2);
    int y = Align(flags, YBL_TOP, YBL_BOTTOM, in.t, height - in.b - rows * dh,
                  (height - rows * dh) / 2);
    int x = x0;
    for (int i = 0; i < count; ++i) {
      // The break goes by index and not by the x reached, so an own-size item shifts its followers
      // within the row but not the row break.
      if (i > 0 && i % n == 0) {
        x = x0;
        y += dh;
      }
      YButtonItem* item = m_items.GetAt(i);
      item->x = x;
      item->y = y;
      x += static_cast<int>(item->width);
    }
    m_contentWidth = n * dw;
    m_contentHeight = rows * dh;
  } else if (column && line) {
    const int x = Align(flags, YBL_LEFT, YBL_RIGHT, in.l, width - in.r - dw, (width - dw) / 2);
    int y = Align(flags, YBL_TOP, YBL_BOTTOM, in.t, height - in.b - sumH, (height - sumH) / 2);
    for (int i = 0; i < count; ++i) {
      YButtonItem* item = m_items.GetAt(i);
      item->x = x;
      item->y = y;
      y += static_cast<int>(item->height);
    }
    m_contentWidth = dw;
    m_contentHeight = sumH;
  } else if (column && grid) {
    // Here n counts the items down one column: with n = 4, item 4 opens the second column.
    const int n = PerLine(height, dh), columns = (count + n - 1) / n;
    const int rest = Leftover(height, dh);
    int x = Align(flags, YBL_LEFT, YBL_RIGHT, in.l, width - in.r - columns * dw,
                  (width - columns * dw) / 2);
    const int y0 = Align(flags, YBL_TOP, YBL_BOTTOM, in.t, rest - in.b, rest / 2);
    int y = y0;
    for (int i = 0; i < count; ++i) {
      if (i > 0 && i % n == 0) {
        y = y0;
        x += dw;
      }
      YButtonItem* item = m_items.GetAt(i);
      item->x = x;
      item->y = y;
      y += static_cast<int>(item->height);
    }
    m_contentWidth = columns * dw;
    m_contentHeight = n * dh;
  }
  return 1;
}
