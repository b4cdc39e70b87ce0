// Pointer and keys of the tree: presses and releases on a row's body, indent, expand button and
// state box, double clicks, and the arrow and confirm keys that move the focus and open rows.
#include "ui/tree/CYTreeCtrl.h"

namespace {

bool IsConfirmKey(int key) { return key == 13 || key == 16 || key == 32; }

}  // namespace

void CYTreeCtrl::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  if (!IsEnabled() || pointer != 0) return;
  switch (code) {
    case YTOUCH_PRESS: {
      YTreeItem* row = HitTestItem(x, y);
      const int part = row ? HitTestPart(row, x, y) : 0;
      SetPressedItem(row);
      if (row && part == YTCN_BOX) row->flags |= YTI_BOX_PRESSED;
      break;
    }
    case YTOUCH_RELEASE: TouchRelease(x, y); break;
    case YTOUCH_DOUBLE_CLICK: {
      YTreeItem* row = HitTestItem(x, y);
      if (!row || row != GetFocusItem()) break;
      if (!(Style() & YTCS_CLICK_EXPANDS)) ToggleExpansion(row);
      NotifyParent(YTCN_DBLCLK, reinterpret_cast<intptr_t>(row), 0);
      break;
    }
    case YTOUCH_CANCEL: SetPressedItem(nullptr); break;
    default: break;
  }
}

void CYTreeCtrl::TouchRelease(int x, int y) {
  YTreeItem* row = GetPressedItem();
  if (!row) return;
  if (HitTestItem(x, y) != row) {
    SetPressedItem(nullptr);
    return;
  }
  const int part = HitTestPart(row, x, y);
  SetPressedItem(nullptr);
  const intptr_t param = reinterpret_cast<intptr_t>(row);
  switch (part) {
    case YTCN_CLICK:
      SetFocusItem(row);
      NotifyParent(YTCN_CLICK, param, 0);
      if (Style() & YTCS_CLICK_EXPANDS) ToggleExpansion(row);
      break;
    case YTCN_INDENT: NotifyParent(YTCN_INDENT, param, 0); break;
    case YTCP_BUTTON: ToggleExpansion(row); break;
    case YTCN_BOX: {
      SetFocusItem(row);
      const uintptr_t kind = row->flags & YTI_BOX_MASK;
      if (kind == YTI_BOX_CHECK || kind == YTI_BOX_CHECK2) {
        SetItemCheck(row, (row->flags & YTI_CHECKED) ? 0 : 1);
      } else if (kind == YTI_BOX_RADIO) {
        if (!(row->flags & YTI_CHECKED)) SetItemRadio(row, 1);
      } else {
        NotifyParent(YTCN_BOX, param, 0);
      }
      break;
    }
    default: break;
  }
}

void CYTreeCtrl::OnKey(int kind, int key, uint32_t flags) {
  (void)flags;
  if (!IsEnabled()) return;
  YTreeItem* focus = GetFocusItem();
  if (kind == YKEY_UP) {
    if (IsConfirmKey(key) && GetPressedItem()) {
      if (GetPressedItem() == focus) NotifyParent(YTCN_CLICK, reinterpret_cast<intptr_t>(focus), 0);
      SetPressedItem(nullptr);
    }
    return;
  }
  if (kind != YKEY_DOWN) return;
  if (IsConfirmKey(key)) {
    if (focus) SetPressedItem(focus);
    return;
  }
  YTreeItem* first = GetNextVisible(nullptr);
  switch (key) {
    case YK_LEFT:
      if (!focus) {
        SetFocusItem(first);
      } else if (focus->flags & YTI_EXPANDED) {
        Expand(focus, 0, 1);
      } else if (YTreeItem* parent = GetParentItem(focus)) {
        SetFocusItem(parent);
      }
      break;
    case YK_UP:
      if (!focus) {
        SetFocusItem(first);
      } else if (YTreeItem* prev = GetPrevVisible(focus)) {
        SetFocusItem(prev);
      }
      break;
    case YK_RIGHT:
      if (!focus) {
        SetFocusItem(first);
      } else if (focus->flags & YTI_EXPANDED) {
        if (YTreeItem* child = FirstShown(GetFirstChild(focus))) SetFocusItem(child);
      } else if (HasChildrenOrExpandable(focus)) {
        Expand(focus, 1, 1);
      }
      break;
    case YK_DOWN:
      if (!focus) {
        SetFocusItem(first);
      } else if (YTreeItem* next = GetNextVisible(focus)) {
        SetFocusItem(next);
      }
      break;
    default: break;
  }
}
