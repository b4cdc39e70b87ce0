// The window procedures: ChildWndProc for every "YWndClass" window, SubclassWndProc for a wrapped
// window that keeps its own procedure as the node's previous one.
#include "platform/window/Window.h"
#include "ui/pointer/PointerGesture.h"
#include "ui/windows/CYWindow.h"
#include "ui/windows/WndFrame.h"
#include "ui/windows/WndModule.h"

namespace {

_YWndItem* ItemOf(YHWND hwnd) { return reinterpret_cast<_YWndItem*>(plat::GetUserWord(hwnd)); }

uint32_t KeyFlags(intptr_t lparam) { return plat::HighWord(static_cast<uintptr_t>(lparam)); }

}  // namespace

void SetFocusState(CYWindow* w, bool focused) {
  if (((w->m_state & YWS_FOCUSED) != 0) == focused) return;
  w->SetStateBits(YWS_FOCUSED, focused);
  w->OnStateChange(YWS_FOCUSED);
}

intptr_t ChildWndProc(YHWND hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  _YWndItem* item = ItemOf(hwnd);
  if (!item || !item->window) return plat::DefaultWindowProc(hwnd, msg, wparam, lparam);
  CYWindow* w = item->window;
  const plat::WindowProc prev = item->prevProc ? item->prevProc : plat::DefaultWindowProc;
  const uint32_t state = w->GetState();
  const int x = plat::PointX(lparam), y = plat::PointY(lparam);
  switch (msg) {
    case plat::kMsgDestroy:
      // OnDestroy may free the window and its node: the previous procedure was read above.
      w->OnDestroy();
      prev(hwnd, msg, wparam, lparam);
      return 0;
    case plat::kMsgMove: w->OnMove(); break;
    case plat::kMsgSize: w->OnSize(); break;
    case plat::kMsgSetFocus: SetFocusState(w, true); break;
    case plat::kMsgKillFocus: SetFocusState(w, false); break;
    case plat::kMsgPaint: PaintWndMessage(w, hwnd, nullptr); return 0;
    case plat::kMsgPrintClient:
      if (wparam) {
        YFrameTarget target;
        WndTargetFromPrint(wparam, &target);
        PaintWndMessage(w, hwnd, &target);
      }
      return 0;
    case plat::kMsgSetCursor: return 1;  // the arrow, always
    case plat::kMsgEraseBackground: return 1;
    case plat::kMsgGetDialogCode:
      if (const intptr_t code = WndDialogCode(w)) return code;
      break;
    case plat::kMsgKeyDown: w->OnKey(YKEY_DOWN, WndKeyMap(wparam), KeyFlags(lparam)); break;
    case plat::kMsgKeyUp: w->OnKey(YKEY_UP, WndKeyMap(wparam), KeyFlags(lparam)); break;
    case plat::kMsgChar: w->OnKey(YKEY_CHAR, static_cast<int>(wparam), KeyFlags(lparam)); break;
    case plat::kMsgCommand:
      if (lparam) {
        _YWndItem* child = ItemOf(reinterpret_cast<YHWND>(lparam));
        if (child && plat::HighWord(wparam) == plat::kEditChanged) {
          w->OnCommand(plat::LowWord(wparam), YWN_EDIT_CHANGED, 0);
        }
        return 0;
      }
      break;
    case plat::kMsgMouseMove:
      if (wparam & plat::kMouseLeftButton) OnPointerMove(item, x, y);
      break;
    case plat::kMsgLButtonDown: OnPointerDown(item, x, y); break;
    case plat::kMsgLButtonUp: OnPointerUp(item, x, y); break;
    // A double click bypasses the gesture: no capture, no drag.
    case plat::kMsgLButtonDoubleClick:
      w->OnTouch((state & YWS_DOUBLE_CLICKS) ? YTOUCH_DOUBLE_CLICK : YTOUCH_PRESS, x, y, 0);
      break;
    default: break;
  }
  // A handler above may have destroyed the window; a gone window's messages end here.
  if (!plat::WindowExists(hwnd)) return 0;
  return prev(hwnd, msg, wparam, lparam);
}

intptr_t SubclassWndProc(YHWND hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  _YWndItem* item = ItemOf(hwnd);
  if (!item || !item->window) return plat::DefaultWindowProc(hwnd, msg, wparam, lparam);
  CYWindow* w = item->window;
  const plat::WindowProc prev = item->prevProc ? item->prevProc : plat::DefaultWindowProc;
  switch (msg) {
    case plat::kMsgDestroy:
      w->OnDestroy();
      plat::SetWindowProc(hwnd, prev);
      return prev(hwnd, msg, wparam, lparam);
    case plat::kMsgMove: w->OnMove(); break;
    case plat::kMsgSize: w->OnSize(); break;
    case plat::kMsgSetFocus: SetFocusState(w, true); break;
    case plat::kMsgKillFocus: SetFocusState(w, false); break;
    // A wrapped window asks for its content rectangle and for its frame to be painted.
    case plat::kMsgNcCalcSize:
      if ((w->GetState() & YWS_CTRL_BORDER) && wparam && lparam) {
        auto* r = reinterpret_cast<plat::Rect*>(lparam);
        YRect content{r->left, r->top, r->right, r->bottom};
        if (WndCtrlBorderContent(&content))
          *r = plat::Rect{content.left, content.top, content.right, content.bottom};
        return 0;
      }
      break;
    case plat::kMsgNcPaint:
      if (w->GetState() & YWS_CTRL_BORDER) {
        WndPaintCtrlBorder(w, hwnd);
        return 0;
      }
      break;
    default: break;
  }
  if (!plat::WindowExists(hwnd)) return 0;
  return prev(hwnd, msg, wparam, lparam);
}
