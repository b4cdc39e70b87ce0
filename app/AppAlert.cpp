/*
 * Passes an alert to the installed hook, or prints it to standard error while none is set.
 */
#include "app/AppAlert.h"

#include <cstdio>
#include <string>

namespace {

YAppAlertFn g_hook = nullptr;

std::string Narrow(const YWCHAR* text) {
  std::string out;
  // Null gives an empty string; units from 0x80 up become '?'.
  for (; text && *text; ++text) out += (*text < 0x80) ? static_cast<char>(*text) : '?';
  return out;
}

}  // namespace

void SetAppAlertHook(YAppAlertFn hook) { g_hook = hook; }

void ShowAppAlert(const YWCHAR* message, const YWCHAR* title) {
  if (g_hook) {
    g_hook(message, title);
    return;
  }
  std::fprintf(stderr, "tinkla: %s: %s\n", Narrow(title).c_str(), Narrow(message).c_str());
}
