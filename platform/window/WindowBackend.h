// What a window backend provides: the native main window with its frame, presentation of a part
// of the frame, and the events of its connection. One file per backend, chosen by name.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/window/Window.h"

namespace plat {

// Where a backend delivers what arrived, in the main window's client coordinates.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void PushMouseMove(int32_t x, int32_t y) = 0;
  virtual void PushButton(int32_t x, int32_t y, bool down) = 0;
  // A key, named by its unshifted keysym, went down or up.
  virtual void PushKey(uint32_t keysym, bool down) = 0;
  // A character the last key typed (a Unicode code point).
  virtual void PushChar(uint32_t codePoint) = 0;
  // A part of the window lost its pixels and must be sent again.
  virtual void PushExposed(const Rect& rect) = 0;
  virtual void PushClose() = 0;
  // The keyboard went to another window: no key counts as held any more.
  virtual void PushKeyboardLost() = 0;
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  virtual const char* Name() const = 0;
  // Makes the native window and its frame; false on failure.
  virtual bool OpenMainWindow(const char* titleUtf8, int32_t width, int32_t height,
                              Frame* frame) = 0;
  virtual void CloseMainWindow() = 0;
  // Sends a part of the frame to the screen.
  virtual void Present(const Rect& rect) = 0;
  // The connection's descriptor (-1: none) and the reading of whatever arrived on it.
  virtual int Fd() const { return -1; }
  virtual void Pump(InputSink&) {}
  virtual uint64_t NativeWindowId() const { return 0; }
  virtual bool UsesShm() const { return false; }
};

WindowBackend* CreateHeadlessBackend();
// Null when the display cannot be opened or its visual is not 24-bit true colour.
WindowBackend* CreateX11Backend(const char* display, bool allowShm);

}  // namespace plat
