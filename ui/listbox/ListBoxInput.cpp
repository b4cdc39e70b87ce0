// Pointer and keys of the list: presses, clicks on rows and boxes, the attachment of the expanded
// row, swipe to delete, and the arrow and confirm keys.
#include "ui/DeviceMetrics.h"
#include "ui/controls/CYButtonGroup.h"
#include "ui/listbox/CYListBox.h"
#include "ui/listbox/ListBoxAnimations.h"

namespace {

constexpr int kSwipeDropUnits = 3;   // 0.75 mm of vertical travel drops a swipe candidate
constexpr int kSwipeStartUnits = 2;  // 0.5 mm to the left starts the swipe

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int CYListBox::DeleteButtonWidth() {
  YRect client;
  if (!GetClientRect(&client)) return 0;
  return (client.right - client.left) / 3;
}

void CYListBox::SetPressed(int index, uint32_t extraBits) {
  constexpr uintptr_t kPressBits = YLI_PRESSED | YLI_BOX_PRESSED | YLI_PART32_PRESSED;
  if (YListItem* old = GetItem(m_pressed)) {
    old->flags &= ~kPressBits;
    InvalidateItem(m_pressed);
  }
  m_pressed = -1;
  if (YListItem* item = GetItem(index)) {
    item->flags |= YLI_PRESSED | extraBits;
    m_pressed = index;
    InvalidateItem(index);
  }
}

void CYListBox::StartSlide(int index, int from, int to) {
  auto* a = new CYAniListBoxDelete(this);
  a->SetSlide(index, from, to);
  StartAnimation(a);
}

void CYListBox::StartDelete(int index) {
  auto* a = new CYAniListBoxDelete(this);
  a->SetDelete(index);
  StartAnimation(a);
}

void CYListBox::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  if (!IsEnabled() || pointer != 0 || GetAnimation()) return;
  switch (code) {
    case YTOUCH_PRESS: TouchPress(x, y); break;
    case YTOUCH_MOVE: TouchMove(x, y); break;
    case YTOUCH_RELEASE: TouchRelease(x, y); break;
    case YTOUCH_DOUBLE_CLICK: {
      const int index = HitTest(x, y);
      if (index < 0) break;
      if (index != m_selected) SelectItem(index, 1);
      NotifyParent(YLBN_DBLCLK, index, 0);
      break;
    }
    case YTOUCH_CANCEL: TouchCancel(); break;
    default: break;
  }
}

void CYListBox::TouchPress(int x, int y) {
  YRect client;
  GetClientRect(&client);
  const int w3 = DeleteButtonWidth();
  if (GetStyle() & YLBS_SWIPE_OPEN) {
    const int index = HitTest(x, y);
    if (index == m_swiped && x < client.right - w3) {
      m_pressX = x;
      m_pressY = y;
      SetStyleBits(YLBS_SWIPE_MOVING);
    } else if (index == m_swiped) {
      // A press on the button itself: the release there deletes the row.
    } else {
      YListItem* row = GetItem(m_swiped);
      StartSlide(m_swiped, row ? -static_cast<int>(row->x) : 0, 0);
      m_swiped = -1;
      ClearStyleBits(YLBS_SWIPE_OPEN);
    }
    ResetDrag();
    return;
  }
  const int index = HitTest(x, y);
  YListItem* item = GetItem(index);
  if (!item || (item->flags & YLI_DISABLED)) return;
  const int part = HitTestPart(index, x, y);
  if (part == YLBP_ATTACHMENT) {
    YRect r;
    if (GetItemRect(index, &r) != 3 || !item->attachment) return;
    m_attachmentPress = index;
    if (item->attachment->OnTouch(YTOUCH_PRESS, x - r.left, y - (r.top + GetRowHeight())))
      InvalidateItem(index);
    return;
  }
  SetPressed(index, part == YLBP_BOX ? uint32_t{YLI_BOX_PRESSED}
                                     : (part == YLBP_EXTRA ? uint32_t{YLI_PART32_PRESSED} : 0u));
  if (GetStyle() & YLBS_SWIPE_DELETE) {
    m_pressX = x;
    m_pressY = y;
    SetStyleBits(YLBS_SWIPE_CANDIDATE);
  }
}

void CYListBox::TouchMove(int x, int y) {
  const int w3 = DeleteButtonWidth();
  if (GetStyle() & YLBS_SWIPE_OPEN) {
    YListItem* row = GetItem(m_swiped);
    if (!(GetStyle() & YLBS_SWIPE_MOVING) || !row) return;
    const int d = Clamp(x - m_pressX, 0, w3);
    row->x = d - w3;
    InvalidateRow(m_swiped);
    return;
  }
  YListItem* item = GetItem(m_pressed);
  if (!item || !(GetStyle() & YLBS_SWIPE_CANDIDATE)) return;
  const int d = m_pressX - x;
  const int dy = m_pressY - y;
  if (!(GetStyle() & YLBS_SWIPE_MOVING)) {
    if (dy > UnitsToPixels(kSwipeDropUnits, 1) || -dy > UnitsToPixels(kSwipeDropUnits, 1)) {
      ClearStyleBits(YLBS_SWIPE_CANDIDATE);
      return;
    }
    if (d > UnitsToPixels(kSwipeStartUnits, 1)) {
      SetStyleBits(YLBS_SWIPE_MOVING);
      ResetDrag();
    }
  }
  if (GetStyle() & YLBS_SWIPE_MOVING) {
    item->flags |= YLI_DELETE_SHOWING;
    item->x = -Clamp(d, 0, w3);
    InvalidateRow(m_pressed);
  }
}

void CYListBox::TouchRelease(int x, int y) {
  YRect client;
  GetClientRect(&client);
  const int w3 = DeleteButtonWidth();
  if (GetStyle() & YLBS_SWIPE_OPEN) {
    const int index = m_swiped;
    if (GetStyle() & YLBS_SWIPE_MOVING) {
      const int d = Clamp(x - m_pressX, 0, w3);
      if (d > w3 / 3) {
        StartSlide(index, w3 - d, 0);
        m_swiped = -1;
        ClearStyleBits(YLBS_SWIPE_OPEN);
      } else {
        StartSlide(index, w3 - d, w3);
      }
    } else if (HitTest(x, y) == index && x >= client.right - w3) {
      m_swiped = -1;
      ClearStyleBits(YLBS_SWIPE_OPEN);
      StartDelete(index);
    }
    ClearStyleBits(YLBS_SWIPE_CANDIDATE | YLBS_SWIPE_MOVING);
    return;
  }
  YListItem* item = GetItem(m_pressed);
  if (!item) {
    YListItem* owner = GetItem(m_attachmentPress);
    YRect r;
    if (owner && owner->attachment && GetItemRect(m_attachmentPress, &r) == 3) {
      if (owner->attachment->OnTouch(YTOUCH_RELEASE, x - r.left, y - (r.top + GetRowHeight())))
        InvalidateItem(m_attachmentPress);
    }
    m_attachmentPress = -1;
    return;
  }
  ClearStyleBits(YLBS_SWIPE_CANDIDATE);
  if (GetStyle() & YLBS_SWIPE_MOVING) {
    const int index = m_pressed;
    const int d = Clamp(m_pressX - x, 0, w3);
    ClearStyleBits(YLBS_SWIPE_MOVING);
    SetPressed(-1, 0);
    if (d > w3 / 3) {
      m_swiped = index;
      SetStyleBits(YLBS_SWIPE_OPEN);
      StartSlide(index, d, w3);
    } else {
      StartSlide(index, d, 0);
    }
    return;
  }
  const int index = m_pressed;
  if (HitTest(x, y) != index) {
    SetPressed(-1, 0);
    return;
  }
  const int part = HitTestPart(index, x, y);
  SetPressed(-1, 0);
  SelectItem(index, 1);
  item = GetItem(index);
  if (!item) return;
  if ((item->flags & YLI_BOX_MASK) && (part == YLBP_BOX || (GetStyle() & YLBS_ROW_TOGGLES_BOX)))
    ClickBox(index);
  if (part == YLBP_BODY) {
    NotifyParent(YLBN_CLICK, index, 0);
  } else if (part == YLBP_BOX) {
    NotifyParent(YLBN_BOXCLICK, index, 0);
  } else if (part == YLBP_EXTRA) {
    NotifyParent(YLBN_PART32CLICK, index, 0);
  }
}

void CYListBox::TouchCancel() {
  if (GetStyle() & YLBS_SWIPE_OPEN) {
    if (YListItem* row = GetItem(m_swiped)) {
      row->x = 0;
      row->flags &= ~static_cast<uintptr_t>(YLI_DELETE_SHOWING);
      InvalidateRow(m_swiped);
    }
    m_swiped = -1;
  }
  if (YListItem* owner = GetItem(m_attachmentPress)) {
    if (owner->attachment) owner->attachment->OnTouch(YTOUCH_CANCEL, 0, 0);
    InvalidateItem(m_attachmentPress);
  }
  m_attachmentPress = -1;
  if ((GetStyle() & YLBS_SWIPE_MOVING) && GetItem(m_pressed)) {
    YListItem* row = GetItem(m_pressed);
    row->x = 0;
    row->flags &= ~static_cast<uintptr_t>(YLI_DELETE_SHOWING);
    InvalidateRow(m_pressed);
  }
  ClearStyleBits(YLBS_SWIPE_OPEN | YLBS_SWIPE_CANDIDATE | YLBS_SWIPE_MOVING);
  SetPressed(-1, 0);
}

void CYListBox::OnKey(int kind, int key, uint32_t flags) {
  CYWindow::OnKey(kind, key, flags);
  if (!IsEnabled() || GetAnimation() || GetItemCount() == 0) return;
  const bool confirm = key == YK_ENTER || key == 16 || key == YK_SPACE;
  if (kind == YKEY_DOWN) {
    if (confirm) {
      if (m_selected >= 0) SetPressed(m_selected, 0);
      return;
    }
    int target = -1;
    int animated = 1;
    const int sel = m_selected;
    switch (key) {
      case YK_LEFT:
        target = sel < 0 ? 0 : sel - 1;
        animated = 0;
        break;
      case YK_RIGHT:
        target = sel < 0 ? 0 : sel + 1;
        animated = 0;
        break;
      case YK_UP: target = sel < 0 ? 0 : sel - m_columns; break;
      case YK_DOWN: target = sel < 0 ? 0 : sel + m_columns; break;
      default: return;
    }
    if (!GetItem(target) || target == sel) return;
    SelectItem(target, animated);
    if (Mode() == YLBS_EXPANDABLE && (GetStyle() & YLBS_CLICK_EXPANDS) && m_selected != sel)
      Expand(m_selected, 1);
    return;
  }
  if (kind == YKEY_UP && confirm) {
    if (m_pressed >= 0 && m_pressed == m_selected) {
      const int index = m_pressed;
      SetPressed(-1, 0);
      const uintptr_t kind2 = GetItem(index)->flags & YLI_BOX_MASK;
      if (kind2 == YLI_BOX_CHECK || kind2 == YLI_BOX_DELETE || kind2 == YLI_BOX_RADIO) {
        ClickBox(index);
      } else {
        NotifyParent(YLBN_CLICK, index, 0);
      }
      return;
    }
    SetPressed(-1, 0);
  }
}
