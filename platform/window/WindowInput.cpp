// Input: raw events from the backend, turned into mouse and key messages for the window under the
// pointer (or the capture) and for the focus; focus and capture themselves.
#include <cstdlib>

#include "platform/window/KeyMap.h"
#include "platform/window/WindowInternal.h"

namespace plat {

namespace {

constexpr size_t kInputLimit = 4096;  // events waiting at most; later ones are dropped
// Measured between arrival times, so a slow handler for the first press does not stretch the gap.
constexpr uint64_t kDoubleClickMs = 500;
constexpr int32_t kDoubleClickHalfBox = 2;  // the second press lies in a 4 x 4 box around the first

Window* Lookup(WindowHandle handle) {
  WindowSystemState* s = OpenState();
  return s ? s->Find(handle) : nullptr;
}

// A window counts as within itself; a null `w` gives false.
bool Within(const Window* w, const Window* ancestor) {
  for (; w; w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

}  // namespace

// Appends to a ring buffer that starts at 64 entries and doubles when full, reaching kInputLimit
// exactly. False means the event was dropped.
bool WindowSystemState::PushInput(const InputEvent& event) {
  if (inputCount == inputCapacity) {
    if (inputCapacity >= kInputLimit) return false;
    size_t capacity = inputCapacity ? inputCapacity * 2 : 64;
    auto* grown = static_cast<InputEvent*>(std::malloc(capacity * sizeof(InputEvent)));
    if (!grown) return false;
    // Unrolls the ring oldest first, using the old capacity: with the head at 60 of 64, entries 60
    // to 63 land at 0 to 3 and entry 0 at 4. That is why the head restarts at 0.
    for (size_t i = 0; i < inputCount; ++i) grown[i] = input[(inputHead + i) % inputCapacity];
    std::free(input);
    input = grown;
    inputHead = 0;
    inputCapacity = capacity;
  }
  input[(inputHead + inputCount) % inputCapacity] = event;
  ++inputCount;
  return true;
}

void WindowSystemState::PushMouseMove(int32_t x, int32_t y) {
  uint64_t now = queue->GetClock().NowMs();
  // Only the latest place counts until it is taken.
  if (inputCount > 0) {
    // Only the newest entry may be overwritten. A button or key event in between keeps both moves,
    // so the order around a click survives.
    InputEvent& last = input[(inputHead + inputCount - 1) % inputCapacity];
    if (last.kind == InputEvent::kMove) {
      last = {InputEvent::kMove, x, y, 0, now};
      return;
    }
  }
  PushInput({InputEvent::kMove, x, y, 0, now});
}

void WindowSystemState::PushButton(int32_t x, int32_t y, bool down) {
  PushInput(
      {down ? InputEvent::kButtonDown : InputEvent::kButtonUp, x, y, 0, queue->GetClock().NowMs()});
}

void WindowSystemState::PushKey(uint32_t keysym, bool down) {
  uint32_t vk = VirtualKeyFromKeysym(keysym);
  // Keys without a virtual key produce no key event.
  if (!vk) return;
  PushInput(
      {down ? InputEvent::kKeyDown : InputEvent::kKeyUp, 0, 0, vk, queue->GetClock().NowMs()});
}

void WindowSystemState::PushChar(uint32_t codePoint) {
  char16_t units[2];
  // Code point 0 queues nothing. One above U+FFFF becomes two events, a surrogate pair, and so two
  // kMsgChar messages.
  size_t n = codePoint ? EncodeUtf16(codePoint, units) : 0;
  for (size_t i = 0; i < n; ++i) {
    PushInput({InputEvent::kChar, 0, 0, units[i], queue->GetClock().NowMs()});
  }
}

void WindowSystemState::PushKeyboardLost() {
  // Queued like any other event, so keys that arrived earlier are still handled as held.
  PushInput({InputEvent::kKeysLost, 0, 0, 0, queue->GetClock().NowMs()});
}

void WindowSystemState::PushClose() {
  // Posted to the message queue instead of the ring, so a full ring cannot swallow it.
  if (main) queue->Post(main->handle, kMsgClose, 0, 0);
}

// Drops the raw pointers into the subtree of `w` without sending messages. Within climbs the
// parent links, so they must still be intact when this runs.
void WindowSystemState::ForgetWindowInput(Window* w) {
  if (focus && Within(focus, w)) focus = nullptr;
  if (capture && Within(capture, w)) capture = nullptr;
  if (lastClickWindow && Within(lastClickWindow, w)) lastClickWindow = nullptr;
}

namespace {

// The window that gets a mouse event at frame point (x, y), and the point in its client
// coordinates: the capture, else the topmost shown window there, where a disabled window hands
// its events to its parent (and a disabled main window drops them).
Window* MouseTarget(const WindowSystemState& s, int32_t x, int32_t y, Point* client) {
  // The capture skips the hit test entirely, so the client point can be negative or lie past the
  // window's edge.
  if (s.capture) {
    Point o = s.FrameOrigin(s.capture);
    *client = {x - o.x, y - o.y};
    return s.capture;
  }
  Window* w = s.main;
  if (!w || !(w->flags & kWindowVisible) || (w->flags & kWindowDisabled)) return nullptr;
  if (!Rect{0, 0, w->rect.Width(), w->rect.Height()}.Contains(x, y)) return nullptr;
  Point p{x, y};
  // Goes down one level per round, with `p` in the client coordinates of `w`: point (50, 40) over
  // a child placed at (30, 10) becomes (20, 30) for that child's own children.
  for (;;) {
    Window* hit = nullptr;
    // Later children lie over earlier ones.
    for (Window* c = w->lastChild; c; c = c->prev) {
      if ((c->flags & kWindowVisible) && !c->destroying && c->rect.Contains(p.x, p.y)) {
        hit = c;
        break;
      }
    }
    // A disabled child ends the search with `w` still its parent and `p` in the parent's
    // coordinates. Siblings behind it are not tried.
    if (!hit || (hit->flags & kWindowDisabled)) break;
    p = {p.x - hit->rect.left, p.y - hit->rect.top};
    w = hit;
  }
  *client = p;
  return w;
}

}  // namespace

// Turns the oldest events into at most one message per call, passing over those that yield none.
// Key and button state changes here, not on arrival, so IsKeyDown agrees with the message being
// handled.
bool WindowSystemState::TakeInput(Message* out) {
  while (inputCount > 0) {
    InputEvent e = input[inputHead];
    inputHead = (inputHead + 1) % inputCapacity;
    --inputCount;
    uintptr_t buttons = 0;
    Point client{0, 0};
    Window* target = nullptr;
    uint32_t id = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
    switch (e.kind) {
      case InputEvent::kKeysLost:
        // The keys are cleared silently: no key-up messages are made for them.
        for (uint8_t& k : keyDown) k = 0;
        continue;
      case InputEvent::kMove:
      case InputEvent::kButtonDown:
      case InputEvent::kButtonUp:
        // Updated before the target is looked up, so a release over no window still counts. It
        // also means a press carries kMouseLeftButton and a release does not.
        if (e.kind == InputEvent::kButtonDown) leftDown = true;
        if (e.kind == InputEvent::kButtonUp) leftDown = false;
        target = MouseTarget(*this, e.x, e.y, &client);
        if (!target) continue;
        if (leftDown) buttons |= kMouseLeftButton;
        if (keyDown[kVkShift]) buttons |= kMouseShift;
        if (keyDown[kVkControl]) buttons |= kMouseControl;
        wparam = buttons;
        lparam = PackPoint(client.x, client.y);
        if (e.kind == InputEvent::kMove) {
          id = kMsgMouseMove;
        } else if (e.kind == InputEvent::kButtonUp) {
          id = kMsgLButtonUp;
        } else if ((target->classStyle & kClassDoubleClicks) && lastClickCounts &&
                   lastClickWindow == target && e.time - lastClickTime <= kDoubleClickMs &&
                   Distance(e.x, lastClickAt.x) <= kDoubleClickHalfBox &&
                   Distance(e.y, lastClickAt.y) <= kDoubleClickHalfBox) {
          id = kMsgLButtonDoubleClick;
          lastClickCounts = false;  // a third press starts afresh
        } else {
          // Also the outcome for a press too late, too far away or on another window, which then
          // becomes the new reference. Presses at 0, 300 and 600 ms on one spot give down, double
          // click, down.
          id = kMsgLButtonDown;
          lastClickWindow = target;
          lastClickTime = e.time;
          // Kept in frame coordinates because the next press is compared by its frame point, not
          // its client point.
          lastClickAt = {e.x, e.y};
          lastClickCounts = true;
        }
        break;
      case InputEvent::kKeyDown:
      case InputEvent::kKeyUp:
      case InputEvent::kChar: {
        // Chosen when the event is taken, so a focus change made by the previous message's handler
        // already applies.
        target = focus ? focus : main;
        if (!target) continue;
        uint32_t vk = e.key;
        // Must be read before the table is updated below. Characters are excluded because their
        // `key` is a UTF-16 unit, not an index into keyDown.
        bool wasDown = e.kind != InputEvent::kChar && vk < 256 && keyDown[vk];
        if (e.kind == InputEvent::kKeyDown) {
          id = kMsgKeyDown;
          lparam = 1 | (wasDown ? kKeyWasDown : 0);
          if (vk < 256) keyDown[vk] = 1;
        } else if (e.kind == InputEvent::kKeyUp) {
          id = kMsgKeyUp;
          lparam = 1 | kKeyWasDown | kKeyReleased;
          if (vk < 256) keyDown[vk] = 0;
        } else {
          // The key-down before it has been taken: "already down" means a repeat.
          id = kMsgChar;
          lparam = 1 | (inputRepeat ? kKeyWasDown : 0);
        }
        // Remembered for the characters that follow: holding a key gives down, char, down, char,
        // and the second pair both carry kKeyWasDown.
        if (e.kind == InputEvent::kKeyDown) inputRepeat = wasDown;
        wparam = e.kind == InputEvent::kChar ? e.key : vk;
        break;
      }
    }
    *out = {target->handle, id, wparam, lparam, e.time};
    return true;
  }
  return false;
}

// --- focus and capture ---

WindowHandle SetFocusWindow(WindowHandle window) {
  WindowSystemState* s = OpenState();
  if (!s) return nullptr;
  Window* w = window ? Lookup(window) : nullptr;
  // An unknown or dying window leaves the focus alone, whereas a null handle clears it. A null
  // result can therefore mean failure or simply no earlier focus.
  if (window && (!w || w->destroying)) return nullptr;
  Window* old = s->focus;
  WindowHandle oldHandle = old ? old->handle : nullptr;
  if (old == w) return oldHandle;
  // Switched before any message goes out, so FocusWindow called in the kill-focus handler already
  // gives the new window. The old handle was copied earlier because that handler may destroy its
  // window.
  s->focus = w;
  if (old) SendToWindow(oldHandle, kMsgKillFocus, reinterpret_cast<uintptr_t>(window), 0);
  // The old focus's handler may have moved the focus again or destroyed the new one.
  if (w && s->focus == w && s->Find(window)) {
    SendToWindow(window, kMsgSetFocus, reinterpret_cast<uintptr_t>(oldHandle), 0);
  }
  return oldHandle;
}

WindowHandle FocusWindow() {
  WindowSystemState* s = OpenState();
  return s && s->focus ? s->focus->handle : nullptr;
}

WindowHandle SetCaptureWindow(WindowHandle window) {
  WindowSystemState* s = OpenState();
  Window* w = Lookup(window);
  if (!s || !w || w->destroying) return nullptr;
  Window* old = s->capture;
  WindowHandle oldHandle = old ? old->handle : nullptr;
  // Set before the old holder is told, so its handler sees the new capture. Capturing the same
  // window again sends nothing.
  s->capture = w;
  if (old && old != w) {
    SendToWindow(oldHandle, kMsgCaptureChanged, 0, reinterpret_cast<intptr_t>(window));
  }
  return oldHandle;
}

bool ReleaseCaptureWindow() {
  WindowSystemState* s = OpenState();
  if (!s) return false;
  if (Window* old = s->capture) {
    // Cleared first, so a handler that calls ReleaseCaptureWindow again finds no capture and does
    // not recurse.
    s->capture = nullptr;
    SendToWindow(old->handle, kMsgCaptureChanged, 0, 0);
  }
  // True even when nothing was captured; false only without an open system.
  return true;
}

WindowHandle CaptureWindow() {
  WindowSystemState* s = OpenState();
  return s && s->capture ? s->capture->handle : nullptr;
}

bool IsKeyDown(uint32_t virtualKey) {
  WindowSystemState* s = OpenState();
  // Codes of 256 and above lie outside the table and read as not held.
  return s && virtualKey < 256 && s->keyDown[virtualKey];
}

// --- injection ---

void WindowSystem::InjectMouseMove(int32_t x, int32_t y) { m_state->PushMouseMove(x, y); }
void WindowSystem::InjectButton(int32_t x, int32_t y, bool down) {
  m_state->PushButton(x, y, down);
}
void WindowSystem::InjectKey(uint32_t keysym, bool down) {
  m_state->PushKey(keysym, down);
  // Queued after its key-down so that it picks up that key's repeat state. A release types
  // nothing.
  if (down) m_state->PushChar(CodePointFromKeysym(keysym));
}
void WindowSystem::InjectClose() { m_state->PushClose(); }
void WindowSystem::InjectKeyboardLost() { m_state->PushKeyboardLost(); }

}  // namespace plat
