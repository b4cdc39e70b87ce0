// The dialog routine: Tab and Shift-Tab walk the focus over tab stops; arrows stay with a focus
// that does not ask for them.
#include "platform/window/KeyMap.h"
#include "platform/window/WindowInternal.h"

namespace plat {

namespace {

bool Usable(const Window* w) {
  return (w->flags & kWindowVisible) && !(w->flags & kWindowDisabled);
}

// Tab items below `w` in tree order: control parents are entered, not stopped at.
size_t CollectTabStops(const Window* w, const Window** out, size_t capacity, size_t n) {
  for (const Window* c = w->firstChild; c; c = c->next) {
    if (!Usable(c) || c->destroying) continue;
    if (c->flags & kWindowControlParent) {
      n = CollectTabStops(c, out, capacity, n);
    } else if ((c->flags & kWindowTabStop) && n < capacity) {
      out[n++] = c;
    }
  }
  return n;
}

}  // namespace

bool RouteDialogMessage(WindowHandle dialog, const Message& msg) {
  WindowSystemState* s = OpenState();
  if (!s || (msg.id != kMsgKeyDown && msg.id != kMsgChar)) return false;
  Window* d = s->Find(dialog);
  if (!d || !IsWithin(msg.window, dialog)) return false;
  bool tab = msg.wparam == kVkTab;  // the same value as the character '\t'
  bool arrow = msg.id == kMsgKeyDown && msg.wparam >= kVkLeft && msg.wparam <= kVkDown;
  if (!tab && !arrow) return false;
  intptr_t code =
      SendToWindow(msg.window, kMsgGetDialogCode, msg.wparam, reinterpret_cast<intptr_t>(&msg));
  if (code & kDialogWantAllKeys) return false;
  if (arrow) return !(code & kDialogWantArrows);
  if (code & kDialogWantTab) return false;
  if (msg.id == kMsgChar) return !(code & kDialogWantChars);
  constexpr size_t kMaxStops = 512;
  const Window* stops[kMaxStops];
  size_t n = CollectTabStops(d, stops, kMaxStops, 0);
  if (n == 0) return true;
  size_t current = n;
  for (size_t i = 0; i < n && s->focus; ++i) {
    for (const Window* f = s->focus; f && f != d; f = f->parent) {
      if (f == stops[i]) current = i;
    }
  }
  bool back = IsKeyDown(kVkShift);
  size_t next;
  if (current == n) {
    next = back ? n - 1 : 0;
  } else {
    next = back ? (current + n - 1) % n : (current + 1) % n;
  }
  SetFocusWindow(stops[next]->handle);
  return true;
}

}  // namespace plat
