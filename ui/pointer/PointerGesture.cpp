#include "ui/pointer/PointerGesture.h"

#include "platform/window/Window.h"
#include "ui/animations/CYAniScroll.h"
#include "ui/windows/CYWindow.h"

namespace {

YPointerGestureState g_gesture{-1, -1, -1, -1, -1, -1, false, false};
YPointerRootHook g_rootHook = nullptr;

int CallRootHook(CYWindow* from, int code, int x, int y, bool* present) {
  *present = false;
  return g_rootHook ? g_rootHook(from, code, x, y, present) : 0;
}

int Abs(int v) { return v < 0 ? -v : v; }

// The window is still the node's and alive after a handler ran.
bool StillThere(YHWND hwnd, CYWindow* w) {
  return plat::WindowExists(hwnd) && CYWindow::FromHwnd(hwnd) == w;
}

// The rubber band: past either end the content follows the pointer at half the distance.
int RubberBand(int n, int overflow) {
  if (n < 0) return n / 2;
  if (n > overflow) return overflow + (n - overflow) / 2;
  return n;
}

// How far the content overflows the client along one axis when the window scrolls that way, and
// the offset now; both -1 otherwise.
void MeasureAxis(const CYWindow* w, bool vertical, int* overflow, int* offset) {
  *overflow = -1;
  *offset = -1;
  const _YWndItem* item = w->GetItem();
  YRect client;
  if (!item || !w->GetClientRect(&client)) return;
  if (vertical) {
    const int over = item->contentHeight - (client.bottom - client.top);
    if ((w->GetState() & YWS_VSCROLL) && over > 0) {
      *overflow = over;
      *offset = item->vertOffset;
    }
  } else {
    const int over = item->contentWidth - (client.right - client.left);
    if ((w->GetState() & YWS_HSCROLL) && over > 0) {
      *overflow = over;
      *offset = item->horzOffset;
    }
  }
}

// Starts the drag when the pointer went more than 2 pixels mostly along the axis; then follows
// it. Returns whether the offset changed. The window may be gone after the cancel it gets.
bool DragAxis(CYWindow* w, YHWND hwnd, bool vertical, int x, int y, bool* gone) {
  const int overflow = vertical ? g_gesture.vertOverflow : g_gesture.horzOverflow;
  if (!(w->GetState() & (vertical ? YWS_VSCROLL : YWS_HSCROLL)) || overflow <= 0) return false;
  if (!g_gesture.taken) {
    const int dx = Abs(g_gesture.pressX - x), dy = Abs(g_gesture.pressY - y);
    const int along = vertical ? dy : dx, across = vertical ? dx : dy;
    if (along > across && along > 2) {
      w->OnTouch(YTOUCH_CANCEL, 0, 0, 0);
      g_gesture.taken = true;
      g_gesture.dragging = true;
      if (StillThere(hwnd, w)) {
        w->OnScroll(YSCROLL_DRAG_START, w->GetItem()->horzOffset, w->GetItem()->vertOffset);
      }
      if (!StillThere(hwnd, w)) {
        *gone = true;
        return false;
      }
    }
  }
  if (!g_gesture.dragging) return false;
  _YWndItem* item = w->GetItem();
  const int n = vertical ? RubberBand(g_gesture.pressY - y + g_gesture.vertPressOffset, overflow)
                         : RubberBand(g_gesture.pressX - x + g_gesture.horzPressOffset, overflow);
  int& offset = vertical ? item->vertOffset : item->horzOffset;
  if (n == offset) return false;
  offset = n;
  return true;
}

// Where an axis returns to on release; its offset when it stays.
int ReturnTarget(const CYWindow* w, bool vertical) {
  const _YWndItem* item = w->GetItem();
  const int offset = vertical ? item->vertOffset : item->horzOffset;
  const int overflow = vertical ? g_gesture.vertOverflow : g_gesture.horzOverflow;
  if (!(w->GetState() & (vertical ? YWS_VSCROLL : YWS_HSCROLL)) || overflow <= 0) return offset;
  if (offset < 0) return 0;
  if (offset > overflow) return overflow;
  return offset;
}

}  // namespace

const YPointerGestureState& GetPointerGestureState() { return g_gesture; }

void SetPointerRootHook(YPointerRootHook hook) { g_rootHook = hook; }

void OnPointerDown(_YWndItem* item, int x, int y) {
  CYWindow* w = item ? item->window : nullptr;
  if (!w) return;
  // The shown view's edge gestures come first.
  YHWND pressed = w->GetHwnd();
  bool present = false;
  const int took = CallRootHook(w, YTOUCH_PRESS, x, y, &present);
  if (present) {
    g_gesture.dragging = false;
    g_gesture.taken = false;
    if (took) {
      g_gesture.taken = true;
      return;
    }
    if (!StillThere(pressed, w)) return;
  }
  // A press on a window that takes no focus belongs to its nearest tab-stop ancestor.
  if (!(w->GetState() & YWS_TAB_STOP)) {
    for (CYWindow* up = w->GetParent(); up; up = up->GetParent()) {
      if (!(up->GetState() & YWS_TAB_STOP)) continue;
      plat::Point p{x, y};
      if (plat::MapPoint(w->GetHwnd(), up->GetHwnd(), &p)) {
        x = p.x;
        y = p.y;
        w = up;
      }
      break;
    }
  }
  YHWND hwnd = w->GetHwnd();
  plat::SetCaptureWindow(hwnd);
  g_gesture.pressX = x;
  g_gesture.pressY = y;
  MeasureAxis(w, true, &g_gesture.vertOverflow, &g_gesture.vertPressOffset);
  MeasureAxis(w, false, &g_gesture.horzOverflow, &g_gesture.horzPressOffset);
  g_gesture.taken = false;
  g_gesture.dragging = false;
  w->OnTouch(YTOUCH_PRESS, x, y, 0);
}

void OnPointerMove(_YWndItem* item, int x, int y) {
  CYWindow* w = item ? item->window : nullptr;
  if (!w) return;
  YHWND hwnd = w->GetHwnd();
  bool present = false;
  if (CallRootHook(w, YTOUCH_MOVE, x, y, &present)) {
    if (!StillThere(hwnd, w)) return;
    if (!g_gesture.taken) {
      w->OnTouch(YTOUCH_CANCEL, 0, 0, 0);
      g_gesture.taken = true;
      if (!StillThere(hwnd, w)) return;
    }
    if (g_gesture.dragging) {
      g_gesture.dragging = false;
      w->OnScroll(YSCROLL_END, w->GetItem()->horzOffset, w->GetItem()->vertOffset);
    }
    return;
  }
  if (!StillThere(hwnd, w)) return;
  bool gone = false;
  bool changed = DragAxis(w, hwnd, true, x, y, &gone);
  if (gone) return;
  changed = DragAxis(w, hwnd, false, x, y, &gone) || changed;
  if (gone) return;
  if (!g_gesture.taken) {
    w->OnTouch(YTOUCH_MOVE, x, y, 0);
    if (!StillThere(hwnd, w)) return;
  }
  if (changed) {
    w->OnScroll(YSCROLL_DRAGGED, w->GetItem()->horzOffset, w->GetItem()->vertOffset);
    if (StillThere(hwnd, w)) w->Invalidate(nullptr);
  }
}

void OnPointerUp(_YWndItem* item, int x, int y) {
  plat::ReleaseCaptureWindow();
  CYWindow* w = item ? item->window : nullptr;
  if (!w) return;
  YHWND hwnd = w->GetHwnd();
  bool present = false;
  CallRootHook(w, YTOUCH_RELEASE, x, y, &present);
  if (!StillThere(hwnd, w)) {
    g_gesture.taken = false;
    g_gesture.dragging = false;
    return;
  }
  const bool taken = g_gesture.taken;
  g_gesture.taken = false;
  if (!taken) {
    w->OnTouch(YTOUCH_RELEASE, x, y, 0);
    if (!StillThere(hwnd, w)) {
      g_gesture.dragging = false;
      return;
    }
  }
  if (!g_gesture.dragging) return;
  g_gesture.dragging = false;
  const _YWndItem* node = w->GetItem();
  const int startX = node->horzOffset, startY = node->vertOffset;
  const int endX = ReturnTarget(w, false), endY = ReturnTarget(w, true);
  if (startX == endX && startY == endY) {
    w->OnScroll(YSCROLL_END, startX, startY);
    return;
  }
  auto* back = new CYAniScroll(w);
  back->SetScroll(startX, endX, startY, endY);
  w->StartAnimation(back);
}

void ResetDragState(_YWndItem* item) {
  g_gesture.pressX = g_gesture.pressY = -1;
  g_gesture.vertOverflow = g_gesture.vertPressOffset = -1;
  g_gesture.horzOverflow = g_gesture.horzPressOffset = -1;
  if (!g_gesture.dragging) return;
  g_gesture.dragging = false;
  if (item && item->window) item->window->OnScroll(YSCROLL_END, item->horzOffset, item->vertOffset);
}

int CYWindow::ResetDrag() {
  if (!m_item || !(m_state & (YWS_HSCROLL | YWS_VSCROLL))) return 0;
  ResetDragState(m_item);
  return 1;
}
