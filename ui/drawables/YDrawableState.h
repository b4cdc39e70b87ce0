// The state word a control sets on a drawable before it measures or draws it: alignment and text
// bits, the kind of state box, and the checked, selected, pressed and disabled states.
#pragma once

#include <cstdint>

enum YDrawableState : uint32_t {
  YDS_ALIGN_LEFT = 0x1,
  YDS_ALIGN_RIGHT = 0x2,
  YDS_ALIGN_TOP = 0x4,
  YDS_ALIGN_BOTTOM = 0x8,
  YDS_WRAP = 0x100,
  YDS_ELLIPSIS_END = 0x200,
  YDS_ELLIPSIS_START = 0x400,
  YDS_BOX_MASK = 0xF000,
  YDS_BOX_CHECK = 0x1000,
  YDS_BOX_DELETE = 0x2000,
  YDS_BOX_RADIO = 0x3000,
  YDS_BOX_DROPDOWN = 0x4000,
  YDS_BOX_SUBVIEW = 0x5000,
  YDS_CHECKED = 0x10000000,
  YDS_SELECTED = 0x20000000,
  YDS_PRESSED = 0x40000000,
  YDS_DISABLED = 0x80000000,
};

// Slots of per-state values.
enum YDrawableStateIndex {
  YDSI_NORMAL = 0,
  YDSI_SELECTED = 1,
  YDSI_PRESSED = 2,
  YDSI_DISABLED = 3,
  YDSI_COUNT = 4
};

// Disabled wins over pressed, pressed over selected, selected over normal.
inline int DrawableStateIndex(uint32_t state) {
  if (state & YDS_DISABLED) return YDSI_DISABLED;
  if (state & YDS_PRESSED) return YDSI_PRESSED;
  if (state & YDS_SELECTED) return YDSI_SELECTED;
  return YDSI_NORMAL;
}
