#include "app/WindowBackendSetting.h"

#include <cstdlib>
#include <cstring>

const char* ReadWindowBackendSetting() {
  static const char* backend = [] {
    const char* value = std::getenv("TINKLA_WINDOW");
    // Anything but the two known names falls back to the real display.
    return (value && std::strcmp(value, "headless") == 0) ? "headless" : "x11";
  }();
  return backend;
}
