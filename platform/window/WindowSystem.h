// The open window system: a backend ("x11" or "headless"), the window tree, and its hooks in the
// UI queue (window dispatch, input and painting as synthetic messages, the display connection as
// the queue's wait source). One may be open at a time; the calls of Window.h act on it.
#pragma once

#include <cstdint>

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

namespace plat {

struct WindowSystemOptions {
  const char* backend = "headless";  // "headless" or "x11"
  const char* display = nullptr;     // x11: display name; null reads DISPLAY
  bool allowShm = true;              // x11: present through MIT-SHM when the server has it
};

class WindowBackend;
struct WindowSystemState;

class WindowSystem {
 public:
  // Null when the backend is unknown, cannot start, or another system is open.
  static WindowSystem* Open(const WindowSystemOptions& options, MessageQueue& queue);
  // Destroys the remaining windows and leaves the queue.
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  const char* BackendName() const;
  // The main window's pixels (all zero while there is no main window).
  Frame GetFrame() const;
  // x11: the native window id and whether MIT-SHM is in use.
  uint64_t NativeWindowId() const;
  bool UsesShm() const;
  // Presentations so far and the frame rectangle of the last one.
  uint32_t PresentCount() const;
  Rect LastPresented() const;

  // Input as the backend would deliver it, in the main window's client coordinates; it comes
  // out of the queue as messages. Key symbols are X keysyms; a key's character is the keysym's.
  void InjectMouseMove(int32_t x, int32_t y);
  void InjectButton(int32_t x, int32_t y, bool down);
  void InjectKey(uint32_t keysym, bool down);
  void InjectClose();
  void InjectKeyboardLost();

  WindowSystemState& State() { return *m_state; }

 private:
  WindowSystem() = default;
  WindowSystemState* m_state = nullptr;
};

}  // namespace plat
