// One entry of the UI thread's queue: a window (null for a thread message), a message id and two
// arguments. Windows, painting and input share this record with posted work and timers.
//
// The ids and argument layouts below keep the numeric values the toolkit's window procedures were
// written against, so its tables and tests read the same numbers.
#pragma once

#include <cstdint>

namespace plat {

// Opaque window handle; null addresses the thread itself.
using WindowHandle = void*;

struct Message {
  WindowHandle window;
  uint32_t id;
  uintptr_t wparam;
  intptr_t lparam;
  uint64_t time;  // clock time at which the message was posted or the timer fired
};

// --- message ids ---
constexpr uint32_t kMsgCreate = 0x0001;     // lparam: the creation parameter; -1 refuses
constexpr uint32_t kMsgDestroy = 0x0002;    // the window, then each child
constexpr uint32_t kMsgMove = 0x0003;       // lparam: PackPoint(client origin in the parent)
constexpr uint32_t kMsgSize = 0x0005;       // wparam 0; lparam: PackPoint(width, height)
constexpr uint32_t kMsgSetFocus = 0x0007;   // wparam: the window that lost the focus
constexpr uint32_t kMsgKillFocus = 0x0008;  // wparam: the window that gets the focus
constexpr uint32_t kMsgEnable = 0x000A;     // wparam: 1 enabled, 0 disabled
constexpr uint32_t kMsgPaint = 0x000F;
constexpr uint32_t kMsgClose = 0x0010;  // the user asked to close; the default destroys
constexpr uint32_t kMsgQuit = 0x0012;   // wparam: exit code; ends the loop
constexpr uint32_t kMsgEraseBackground = 0x0014;
constexpr uint32_t kMsgSysColorChange = 0x0015;
constexpr uint32_t kMsgSetCursor = 0x0020;
constexpr uint32_t kMsgSetFont = 0x0030;
constexpr uint32_t kMsgNcDestroy = 0x0082;  // last message a window gets, after its children
constexpr uint32_t kMsgNcCalcSize = 0x0083;
constexpr uint32_t kMsgNcPaint = 0x0085;
constexpr uint32_t kMsgGetDialogCode = 0x0087;  // wparam: virtual key; lparam: const Message*
constexpr uint32_t kMsgKeyDown = 0x0100;        // wparam: virtual key; lparam: key flags below
constexpr uint32_t kMsgKeyUp = 0x0101;
constexpr uint32_t kMsgChar = 0x0102;       // wparam: one UTF-16 unit; lparam: key flags
constexpr uint32_t kMsgCommand = 0x0111;    // wparam: (code << 16) | id; lparam: child window
constexpr uint32_t kMsgTimer = 0x0113;      // thread timer: wparam is the timer id
constexpr uint32_t kMsgMouseMove = 0x0200;  // wparam: button flags; lparam: PackPoint(client)
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kMsgLButtonUp = 0x0202;
constexpr uint32_t kMsgLButtonDoubleClick = 0x0203;
constexpr uint32_t kMsgCaptureChanged = 0x0215;  // to the window losing the capture
constexpr uint32_t kMsgPrintClient = 0x0318;
constexpr uint32_t kMsgThemeChanged = 0x031A;
constexpr uint32_t kMsgUser = 0x0400;  // first id free for the program's own window messages
// Thread messages from here upwards belong to the application's own hook, not to dispatch.
constexpr uint32_t kMsgFirstAppThread = 0x1000;

// Edit-control notification carried in kMsgCommand's high word.
constexpr uint32_t kEditChanged = 0x0300;

// Button flags of mouse messages.
constexpr uintptr_t kMouseLeftButton = 0x0001;
constexpr uintptr_t kMouseShift = 0x0004;
constexpr uintptr_t kMouseControl = 0x0008;

// Key message lparam: repeat count in bits 0-15, scan code in 16-23; the high word is what the
// toolkit hands on: bit 14 of it (30 of lparam) the key was already down, bit 15 (31) released.
constexpr intptr_t kKeyWasDown = intptr_t{1} << 30;
constexpr intptr_t kKeyReleased = intptr_t{1} << 31;

// Answers to kMsgGetDialogCode.
constexpr intptr_t kDialogWantArrows = 0x0001;
constexpr intptr_t kDialogWantTab = 0x0002;
constexpr intptr_t kDialogWantAllKeys = 0x0004;
constexpr intptr_t kDialogRadioButton = 0x0040;
constexpr intptr_t kDialogWantChars = 0x0080;
constexpr intptr_t kDialogButton = 0x2000;

// --- argument helpers ---
// Two signed 16-bit values in the low and high word, the way points and sizes travel.
constexpr intptr_t PackPoint(int32_t x, int32_t y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                               static_cast<uint16_t>(x));
}
constexpr int32_t PointX(intptr_t lparam) { return static_cast<int16_t>(lparam & 0xFFFF); }
constexpr int32_t PointY(intptr_t lparam) { return static_cast<int16_t>((lparam >> 16) & 0xFFFF); }
constexpr uint32_t LowWord(uintptr_t v) { return static_cast<uint32_t>(v & 0xFFFF); }
constexpr uint32_t HighWord(uintptr_t v) { return static_cast<uint32_t>((v >> 16) & 0xFFFF); }

inline bool IsAppThreadMessage(const Message& msg) {
  return msg.window == nullptr && msg.id >= kMsgFirstAppThread;
}

}  // namespace plat
