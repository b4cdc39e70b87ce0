// Pointer gestures: the left button turned into press, move, release and cancel events for the
// window that takes the press (the nearest tab stop), and drag scrolling of scrollable windows
// with a rubber band past the content's ends and an animated return on release. One gesture at a
// time, process-wide; UI thread only.
#pragma once

struct _YWndItem;
class CYWindow;

// The shown view's hook: sees (code, x, y) first, the point given in `from`'s client
// coordinates. Sets *present when a gesture view is on top; non-zero takes the event.
using YPointerRootHook = int (*)(CYWindow* from, int code, int x, int y, bool* present);
void SetPointerRootHook(YPointerRootHook hook);

// Called by the window procedure with client coordinates of the node's window.
void OnPointerDown(_YWndItem* item, int x, int y);
void OnPointerMove(_YWndItem* item, int x, int y);
void OnPointerUp(_YWndItem* item, int x, int y);

// Forgets the press point, the overflows and the press offsets; a running drag ends with the
// node's window getting OnScroll (52, horizontal offset, vertical offset).
void ResetDragState(_YWndItem* item);

// What the gesture knows, for tests.
struct YPointerGestureState {
  int pressX, pressY;
  int vertOverflow, vertPressOffset;
  int horzOverflow, horzPressOffset;
  bool taken;
  bool dragging;
};
const YPointerGestureState& GetPointerGestureState();
