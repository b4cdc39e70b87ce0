/*
 * Joins a window and a button group in one object. The window side receives size, touch and paint
 * calls and hands them to the group with the client area; the group's reports come back through
 * NotifyParent, which applies the exclusive check before the parent hears of it.
 */
#include "ui/controls/CYToolBar.h"

#include "ui/controls/CYButton.h"
#include "ui/drawables/CYDrawable.h"

// Two object bases: no create function (it would have to pick one).
YIMPLEMENT_CLASS(CYToolBar, CYWindow)

int CYToolBar::NotifyParent(int code, intptr_t param, uint32_t id) {
  const int index = static_cast<int>(param);
  const YButtonItem* item = GetItem(index);
  // With item 0 checked, checking item 2 clears item 0 first, so the parent finds one item
  // checked. The cleared items send no notification of their own. Unchecking an item skips this,
  // so a bar may have none checked.
  if (code == YBN_CHECK_CHANGED && (GetStyle() & YTBS_EXCLUSIVE) && item &&
      (item->flags & YBI_CHECKED)) {
    for (int i = 0; i < GetItemCount(); ++i) {
      if (i != index) GetItem(i)->flags &= ~uintptr_t{YBI_CHECKED};
    }
    if (IsRedraw()) Invalidate(nullptr);
  }
  return CYWindow::NotifyParent(code, param, id);
}

void CYToolBar::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  static const char* const kNames[6] = {"DefToolBarBkgnd",     "DefToolBarFace",
                                        "DefToolBarFaceCheck", "DefToolBarText",
                                        "DefToolBarTextCheck", "DefToolBarIcon"};
  LoadGroupDefaults(u"res/DrawableTB.xml", kNames);
  SetButtonDefaults();
}

int CYToolBar::OnCreate() {
  if (!CYWindow::OnCreate()) return 0;
  SetOwner(this);
  return 1;
}

void CYToolBar::Measure(YSize* size) {
  if (!size) return;
  CYWindow::Measure(size);
  CYButtonGroup::Measure(size);
  // The background's margin and padding are added across the bar only: 2 and 3 at top and bottom
  // make a horizontal bar 10 higher and leave its width alone.
  if (const CYDrawable* bkgnd = GetGroupBkgnd()) {
    const YRect& m = bkgnd->GetMargin();
    const YRect& p = bkgnd->GetPadding();
    if (GetStyle() & YTBS_VERTICAL) {
      size->cx += m.left + m.right + p.left + p.right;
    } else {
      size->cy += m.top + m.bottom + p.top + p.bottom;
    }
  }
}

void CYToolBar::OnSize() {
  CYWindow::OnSize();
  YRect client;
  if (!GetClientRect(&client)) return;
  const uint32_t style = GetStyle();
  const uint32_t flags =
      ((style & YTBS_VERTICAL) ? (YBL_COLUMN | YBL_LINE) : (YBL_ROW | YBL_LINE)) |
      (style & YTBS_ALIGN_MASK);
  // Layout gets a size without an origin, which is why OnTouch subtracts the client's corner.
  const YSize size{client.right - client.left, client.bottom - client.top};
  Layout(&size, flags);
  Invalidate(nullptr);
}

void CYToolBar::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  YRect client;
  if (!IsEnabled() || pointer != 0 || !GetClientRect(&client)) return;
  if (CYButtonGroup::OnTouch(code, x - client.left, y - client.top)) Invalidate(nullptr);
}

void CYToolBar::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!GetClientRect(&client)) return;
  Paint(canvas, &client, nullptr);
}

int CYToolBar::SetRedraw(int on) {
  if (!GetItem()) return 0;
  if (on) {
    // Switching on twice does not lay out again. The bit is set before OnSize, so code that tests
    // IsRedraw already sees it.
    if (!IsRedraw()) {
      SetStateBits(YWS_REDRAW, true);
      OnSize();
      Invalidate(nullptr);
    }
  } else {
    SetStateBits(YWS_REDRAW, false);
  }
  return 1;
}
