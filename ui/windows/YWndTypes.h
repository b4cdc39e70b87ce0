// The numbers every toolkit window shares: its state bits, the creation-flag sets, and the codes of
// pointer, scroll and key events.
#pragma once

#include <cstdint>

#include "platform/window/Message.h"

// The toolkit's headers include neither the drawing layer (platform/gfx, under CYCanvas) nor the
// window layer (platform/window/Window.h): a control that paints includes the canvas, and only the
// window module's own sources call the window layer.
using YHWND = plat::WindowHandle;
using YWndProc = intptr_t (*)(YHWND hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam);

// CYWindow state word.
enum YWndState : uint32_t {
  YWS_DEFAULTS_LOADED = 0x100,
  YWS_FOCUSED = 0x1000,
  YWS_DISABLED = 0x2000,
  YWS_ACTIVE = 0x4000,
  YWS_VISIBLE = 0x8000,
  YWS_HSCROLL_TOP = 0x10000,     // horizontal thumb at the top, else at the bottom
  YWS_VSCROLL_LEFT = 0x20000,    // vertical thumb at the left, else at the right
  YWS_OPAQUE = 0x100000,         // nothing behind the window is painted first
  YWS_DOUBLE_CLICKS = 0x200000,  // a second quick press comes as YTOUCH_DOUBLE_CLICK
  YWS_HSCROLL = 0x1000000,
  YWS_VSCROLL = 0x2000000,
  YWS_CONTROL_PARENT = 0x10000000,
  YWS_TAB_STOP = 0x20000000,  // and takes the focus on a press
  YWS_REDRAW = 0x40000000,
  YWS_CTRL_BORDER = 0x80000000,
};

// Creation flags used across the toolkit.
constexpr uint32_t YWF_VIEW = 0x70100000;
constexpr uint32_t YWF_POPUP_VIEW = 0x70000000;
constexpr uint32_t YWF_FOCUSABLE_CONTROL = 0x60000000;
constexpr uint32_t YWF_STATIC_CONTROL = 0x40000000;
constexpr uint32_t YWF_VIEW_CONTAINER = 0x30000000;  // ORed into the caller's flags

enum YTouchCode {
  YTOUCH_PRESS = 33,
  YTOUCH_MOVE = 34,
  YTOUCH_RELEASE = 35,
  YTOUCH_DOUBLE_CLICK = 36,
  YTOUCH_CANCEL = 37,
};

enum YScrollCode {
  YSCROLL_DRAGGED = 0,  // offset changed by dragging
  YSCROLL_SET_HORZ = 49,
  YSCROLL_SET_VERT = 50,
  YSCROLL_DRAG_START = 51,
  YSCROLL_END = 52,
};

enum YKeyKind {
  YKEY_UP = 17,
  YKEY_DOWN = 18,
  YKEY_CHAR = 19,
};

// Notifications a window sends to its parent's OnCommand.
enum YWndNotify {
  YWN_SETFOCUS = 1,
  YWN_KILLFOCUS = 2,
  YWN_ENABLE = 3,
  YWN_DISABLE = 4,
  YWN_EDIT_CHANGED = 1025,
};

// Toolkit key codes (OnKey's key for kinds 17 and 18); letters, digits, the keypad and F1-F24
// keep their virtual-key values.
enum YKeyCode {
  YK_BACK = 8,
  YK_TAB = 9,
  YK_SHIFT = 10,
  YK_CONTROL = 11,
  YK_ALT = 12,
  YK_ENTER = 13,
  YK_ESCAPE = 14,
  YK_LEFT = 17,
  YK_UP = 18,
  YK_RIGHT = 19,
  YK_DOWN = 20,
  YK_INSERT = 21,
  YK_DELETE = 22,
  YK_HOME = 23,
  YK_END = 24,
  YK_PAGE_UP = 25,
  YK_PAGE_DOWN = 26,
  YK_SPACE = 32,
  YK_GRAVE = 33,
  YK_MINUS = 34,
  YK_PLUS = 35,
  YK_LBRACKET = 36,
  YK_RBRACKET = 37,
  YK_BACKSLASH = 38,
  YK_SEMICOLON = 39,
  YK_QUOTE = 40,
  YK_COMMA = 41,
  YK_PERIOD = 42,
  YK_SLASH = 43,
};

// The toolkit key code of a virtual key; 0 for a key the toolkit does not know, and for any value
// outside the virtual-key range.
int WndKeyMap(uintptr_t virtualKey);
