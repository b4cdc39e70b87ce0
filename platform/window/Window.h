// The window tree: one main window (the native top-level window) and the child windows below it,
// all kept by us. Every call works on the open WindowSystem (WindowSystem.h) and the UI thread
// only. Handles of destroyed windows stay harmless: every call on one fails (0, false or null).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Geometry.h"
#include "platform/window/Message.h"

namespace plat {

using WindowProc = intptr_t (*)(WindowHandle window, uint32_t msg, uintptr_t wparam,
                                intptr_t lparam);

// --- classes ---
// A second button press on the same window within 500 ms and 2 pixels of the first (a 4 x 4 box
// around it) comes as kMsgLButtonDoubleClick instead of a press.
constexpr uint32_t kClassDoubleClicks = 0x0008;
// False when the name is empty or too long (31 bytes), the procedure is null, the name is taken
// or no room is left.
bool RegisterWindowClass(const char* name, WindowProc proc, uint32_t classStyle);
// False for an unknown name. Windows of the class keep their procedure.
bool UnregisterWindowClass(const char* name);

// --- creation and destruction ---
constexpr uint32_t kWindowVisible = 0x01;
constexpr uint32_t kWindowDisabled = 0x02;
constexpr uint32_t kWindowTabStop = 0x04;
constexpr uint32_t kWindowControlParent = 0x08;  // the dialog routine's tab walk enters it
constexpr uint32_t kWindowTransparent = 0x10;    // paints over what lies behind it in the frame

// The native top-level window: a fixed client area of width x height (the frame), centred on the
// screen, titled in UTF-8. Its procedure gets kMsgCreate, then kMsgSize with the client size;
// the user's close request comes as kMsgClose. One at a time; null on failure.
WindowHandle CreateMainWindow(const char* className, const char* titleUtf8, int32_t width,
                              int32_t height);
WindowHandle MainWindow();
// A child of `parent` at (0, 0) with size 0, last in its parent's child order. kMsgCreate gets
// `createParam` in lparam; a result of -1 destroys the window again and gives null.
WindowHandle CreateChildWindow(const char* className, WindowHandle parent, uint32_t id,
                               uint32_t flags, void* createParam);
// kMsgDestroy reaches the window, then each child (and theirs), then kMsgNcDestroy the window.
// Safe to call from inside those handlers, for the same window or any other. False when the
// window is unknown or already being destroyed.
bool DestroyWindow(WindowHandle window);
bool WindowExists(WindowHandle window);

// --- messages ---
intptr_t SendToWindow(WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam);
// Queues a message for the window on the UI queue; any thread.
bool PostToWindow(WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam);
// What a window does with a message it does not handle: kMsgClose destroys it, kMsgPaint
// validates it, kMsgEraseBackground answers 1, the rest 0.
intptr_t DefaultWindowProc(WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam);
WindowProc GetWindowProc(WindowHandle window);
// Installs another procedure (for wrapping a window); returns the previous one, or null.
WindowProc SetWindowProc(WindowHandle window, WindowProc proc);

// --- fields ---
uintptr_t GetUserWord(WindowHandle window);
// Returns the previous value.
uintptr_t SetUserWord(WindowHandle window, uintptr_t value);
uint32_t GetWindowId(WindowHandle window);
// Copies the class name into `out` (terminated); false for an unknown window.
bool GetWindowClassName(WindowHandle window, char* out, size_t capacity);
uint32_t GetWindowFlags(WindowHandle window);

// --- tree ---
WindowHandle ParentOf(WindowHandle window);
WindowHandle FirstChildOf(WindowHandle window);
WindowHandle NextSiblingOf(WindowHandle window);
WindowHandle PrevSiblingOf(WindowHandle window);
// True when `window` is `ancestor` or lies below it.
bool IsWithin(WindowHandle window, WindowHandle ancestor);

// --- place, visibility, enabling ---
// Moves the window to (x, y) in its parent's client coordinates with the given size (negative
// sizes count as 0). kMsgMove and kMsgSize come only for what changed; with `repaint` the old
// and the new place are invalidated. The main window stays as it was made (fixed and centred).
bool PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                 bool repaint);
// Rectangle in the parent's client coordinates; the main window's is (0, 0, width, height).
bool GetWindowRect(WindowHandle window, Rect* out);
// (0, 0, width, height).
bool GetClientRect(WindowHandle window, Rect* out);
// Converts a point from one window's client coordinates to another's (null: the main window's).
bool MapPoint(WindowHandle from, WindowHandle to, Point* point);
// Returns whether the window was visible before.
bool ShowWindow(WindowHandle window, bool show);
// The window and all its ancestors are visible.
bool IsShown(WindowHandle window);
// Sends kMsgEnable on a change; disabling drops the focus and the capture held inside the
// window. Returns whether the window was disabled before.
bool EnableWindow(WindowHandle window, bool enable);
bool IsEnabled(WindowHandle window);

// --- focus and capture ---
// kMsgKillFocus to the old focus, then kMsgSetFocus to the new. Returns the old focus.
WindowHandle SetFocusWindow(WindowHandle window);
WindowHandle FocusWindow();
// While captured, every mouse message goes to the window, in its client coordinates, even
// outside it. Returns the previous capture; the previous one gets kMsgCaptureChanged.
WindowHandle SetCaptureWindow(WindowHandle window);
bool ReleaseCaptureWindow();
WindowHandle CaptureWindow();
// Whether a virtual key is held, as of the input message being handled.
bool IsKeyDown(uint32_t virtualKey);

// --- painting ---
// 32-bit premultiplied BGRA pixels; `stride` is in bytes.
struct Frame {
  uint8_t* pixels;
  int32_t width;
  int32_t height;
  int32_t stride;
};

// Where one window paints: the frame, its client origin in the frame, and the part of the
// frame it may touch (its client area clipped by every ancestor's, not by its siblings).
struct PaintTarget {
  Frame frame;
  Point origin;
  Rect clip;    // frame coordinates
  Rect update;  // client coordinates; empty outside kMsgPaint
};

// Adds `rect` (client coordinates; null for the whole client area) to the window's update
// rectangle and to the overlapped part of each shown descendant's. Ignored while the window is
// not shown.
bool Invalidate(WindowHandle window, const Rect* rect);
bool Validate(WindowHandle window);
// False (and an empty rectangle) when nothing waits to be painted.
bool GetUpdateRect(WindowHandle window, Rect* out);
// Paints the waiting parts of the window and its descendants now, in pre-order.
bool UpdateWindow(WindowHandle window);
// Inside kMsgPaint: fills the target with the update rectangle and validates the window; the
// updated part of the frame is presented once nothing else waits to be painted.
bool BeginPaint(WindowHandle window, PaintTarget* out);
// The window's target outside painting (to paint what lies behind a window, say).
bool GetPaintTarget(WindowHandle window, PaintTarget* out);
// Pixels changed outside kMsgPaint (client coordinates) go out with the next presentation.
bool AddPaintedRect(WindowHandle window, const Rect& rect);

// --- dialog keys ---
// Tab and Shift-Tab move the focus over the shown, enabled tab stops inside `dialog` (entering
// control parents), unless the focus answers kMsgGetDialogCode with a wish for them; arrow keys
// reach only a focus that asks for them. True when the message was used up here; every other
// message is left for the caller to dispatch.
bool RouteDialogMessage(WindowHandle dialog, const Message& msg);

}  // namespace plat
