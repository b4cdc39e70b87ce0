// An Xvfb of the test's own on a display number it picks itself (-displayfd); never the caller's
// display. Stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace testing_support {

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // A 1024 x 768 x 24 screen; false when the server did not start or name its display in 20 s.
  bool Start();
  // ":N".
  const std::string& Name() const { return m_name; }

 private:
  pid_t m_pid = -1;
  std::string m_name;
};

// Waits up to 5 s until `window` on `display` is mapped and viewable (the map reaches the server
// after the program's own calls return).
bool WaitViewable(const std::string& display, uint64_t window);

// What a window manager sends when the user closes `window`: WM_DELETE_WINDOW. False when
// `display` did not open.
bool SendDeleteWindow(const std::string& display, uint64_t window);

// The frame's pixels as packed RGB bytes, the form of ImageMagick's `import rgb:` of a window.
std::vector<uint8_t> FrameAsRgb(const plat::Frame& frame);

}  // namespace testing_support
