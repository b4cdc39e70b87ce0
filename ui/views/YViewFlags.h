// The view flag word.
#pragma once

#include <cstdint>

enum YViewFlags : uint32_t {
  YVF_FULL_SCREEN = 0x1,  // covers the whole client area; no status bar while on top
  YVF_RESERVED2 = 0x2,
  YVF_NO_TITLE = 0x4,
  YVF_GESTURE_VIEW = 0x8,  // sees every pointer event first while it is the top view
  YVF_SIDE_MENU = 0x10,
  YVF_MENU_RIGHT = 0x20,
  YVF_CANCEL_OUTSIDE = 0x100,  // dialogs: a release outside the frame cancels
  YVF_INPUT_DIALOG = 0x200,
  YVF_MENU_OPEN = 0x10000,
  YVF_MENU_PRESSED = 0x20000,
  YVF_MENU_DRAGGING = 0x40000,
};

// The title bar's child-window id, and its notification of a clicked button.
constexpr uint32_t kTitleBarId = 3001;
