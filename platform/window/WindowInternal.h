// The window system's own records, shared by its files (tree, painting, input, dialog keys).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowBackend.h"
#include "platform/window/WindowSystem.h"

namespace plat {

constexpr size_t kClassNameMax = 31;

struct WindowClassEntry {
  char name[kClassNameMax + 1];
  WindowProc proc;
  uint32_t style;
  bool used;
};

struct Window {
  WindowHandle handle;
  char className[kClassNameMax + 1];
  uint32_t classStyle;
  WindowProc proc;
  Window* parent;
  Window* firstChild;
  Window* lastChild;
  Window* next;
  Window* prev;
  uint32_t id;
  uint32_t flags;
  Rect rect;  // in the parent's client coordinates
  uintptr_t user;
  Rect update;  // client coordinates
  bool paintBegun;
  bool destroying;
  Window* pendingFree;  // link in the list freed once the outermost destroy returns
};

// One raw input event, turned into a message only when it is taken, so that focus and capture
// set while handling the previous one already apply.
struct InputEvent {
  enum Kind : uint8_t { kMove, kButtonDown, kButtonUp, kKeyDown, kKeyUp, kChar, kKeysLost } kind;
  int32_t x;
  int32_t y;
  uint32_t key;  // virtual key (key events) or UTF-16 unit (kChar)
  uint64_t time;
};

struct WindowSystemState final : InputSink, WaitSource {
  WindowSystem* owner = nullptr;
  MessageQueue* queue = nullptr;
  WindowBackend* backend = nullptr;

  WindowClassEntry* classes = nullptr;
  size_t classCount = 0;

  // Handle table: a handle is (generation << 32) | (slot + 1).
  struct Slot {
    Window* window;
    uint32_t generation;
  };
  Slot* slots = nullptr;
  size_t slotCount = 0;
  size_t slotCapacity = 0;
  size_t freeSlotHint = 0;

  Window* main = nullptr;
  Frame frame{nullptr, 0, 0, 0};
  Window* focus = nullptr;
  Window* capture = nullptr;
  int destroyDepth = 0;
  Window* pendingFree = nullptr;

  // Painting.
  Rect presentPending{0, 0, 0, 0};  // frame rectangle to send out
  uint32_t presentCount = 0;
  Rect lastPresented{0, 0, 0, 0};

  // Input.
  InputEvent* input = nullptr;
  size_t inputHead = 0;
  size_t inputCount = 0;
  size_t inputCapacity = 0;
  bool leftDown = false;
  uint8_t keyDown[256] = {};
  bool inputRepeat = false;  // the last key-down taken was a repeat
  Window* lastClickWindow = nullptr;
  uint64_t lastClickTime = 0;
  Point lastClickAt{0, 0};
  bool lastClickCounts = false;

  ~WindowSystemState() override;

  // InputSink
  void PushMouseMove(int32_t x, int32_t y) override;
  void PushButton(int32_t x, int32_t y, bool down) override;
  void PushKey(uint32_t keysym, bool down) override;
  void PushChar(uint32_t codePoint) override;
  void PushExposed(const Rect& rect) override;
  void PushClose() override;
  void PushKeyboardLost() override;
  // WaitSource
  int Fd() const override { return backend ? backend->Fd() : -1; }
  void Pump(MessageQueue&) override {
    if (backend) backend->Pump(*this);
  }

  // Tree (WindowTree.cpp).
  Window* Find(WindowHandle handle) const;
  WindowHandle AddHandle(Window* window);
  void DropHandle(Window* window);
  const WindowClassEntry* FindClass(const char* name) const;
  // Window's client origin in the frame, and its client area there clipped by its ancestors.
  Point FrameOrigin(const Window* w) const;
  Rect VisibleFrameRect(const Window* w) const;
  bool Shown(const Window* w) const;

  // Painting (WindowPaint.cpp).
  void AddUpdate(Window* w, const Rect& clientRect);
  void InvalidateInParent(Window* w, const Rect& parentRect);
  bool TakePaint(Message* out);
  void DispatchPaint(Window* w);
  void PresentPending();

  // Input (WindowInput.cpp).
  bool PushInput(const InputEvent& event);
  bool TakeInput(Message* out);
  void ForgetWindowInput(Window* w);

  static bool Synthetic(Message* out, void* user);
  static intptr_t DispatchWindowMessage(const Message& msg, void* user);
};

// The open system's state, or null.
WindowSystemState* OpenState();

}  // namespace plat
