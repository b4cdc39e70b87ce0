// Window classes, handles, creation and re-entrant destruction, fields and tree navigation.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/window/WindowInternal.h"

namespace plat {

namespace {

// Written on the UI thread only; read by posters on any thread.
std::atomic<WindowSystemState*> g_openState{nullptr};
// The UI thread's plain copy of the same pointer, used by the lookups here; Open sets it with
// g_openState and the destructor clears both. Only PostToWindow reads the atomic one in this code.
WindowSystemState* g_open = nullptr;

// The destination must hold kClassNameMax + 1 bytes, because the terminator is written after at
// most kClassNameMax characters. Longer names are cut.
void CopyName(char* out, const char* name) {
  size_t n = std::strlen(name);
  if (n > kClassNameMax) n = kClassNameMax;
  std::memcpy(out, name, n);
  out[n] = '\0';
}

// Takes the window out of its parent's child list, moving firstChild or lastChild when it stood at
// an end. A window without a parent is left alone, which covers the main window and a child that
// DestroyWindow has already orphaned.
void Unlink(Window* w) {
  Window* p = w->parent;
  if (!p) return;
  if (w->prev) {
    w->prev->next = w->next;
  } else {
    p->firstChild = w->next;
  }
  if (w->next) {
    w->next->prev = w->prev;
  } else {
    p->lastChild = w->prev;
  }
  w->parent = w->next = w->prev = nullptr;
}

}  // namespace

WindowSystemState* OpenState() { return g_open; }

// --- the system ---

WindowSystem* WindowSystem::Open(const WindowSystemOptions& options, MessageQueue& queue) {
  // The free functions reach the system through this one global, so a second system is refused
  // before a backend is created.
  if (g_open) return nullptr;
  const char* name = options.backend ? options.backend : "headless";
  WindowBackend* backend = nullptr;
  if (std::strcmp(name, "headless") == 0) {
    backend = CreateHeadlessBackend();
  } else if (std::strcmp(name, "x11") == 0) {
    backend = CreateX11Backend(options.display, options.allowShm);
  }
  if (!backend) return nullptr;
  auto* system = new (std::nothrow) WindowSystem();
  auto* state = new (std::nothrow) WindowSystemState();
  if (!system || !state) {
    delete system;
    delete state;
    delete backend;
    return nullptr;
  }
  state->owner = system;
  state->queue = &queue;
  state->backend = backend;
  system->m_state = state;
  g_open = state;
  g_openState.store(state, std::memory_order_release);
  queue.SetWindowDispatch(&WindowSystemState::DispatchWindowMessage, state);
  queue.SetSyntheticSource(&WindowSystemState::Synthetic, state);
  queue.SetWaitSource(state);
  return system;
}

// The order matters. Destroying the main window takes the whole tree with it and still needs
// g_open, the backend and the queue. The queue then drops its three pointers to the state, and
// only after that is the state deleted.
WindowSystem::~WindowSystem() {
  WindowSystemState* s = m_state;
  if (s->main) DestroyWindow(s->main->handle);
  s->queue->SetWaitSource(nullptr);
  s->queue->SetSyntheticSource(nullptr, nullptr);
  s->queue->SetWindowDispatch(nullptr, nullptr);
  g_open = nullptr;
  g_openState.store(nullptr, std::memory_order_release);
  delete s;
}

WindowSystemState::~WindowSystemState() {
  delete backend;
  // The class and slot tables grow through realloc, so they are released with free and not delete.
  std::free(classes);
  std::free(slots);
  std::free(input);
}

const char* WindowSystem::BackendName() const { return m_state->backend->Name(); }
Frame WindowSystem::GetFrame() const { return m_state->frame; }
uint64_t WindowSystem::NativeWindowId() const { return m_state->backend->NativeWindowId(); }
bool WindowSystem::UsesShm() const { return m_state->backend->UsesShm(); }
uint32_t WindowSystem::PresentCount() const { return m_state->presentCount; }
Rect WindowSystem::LastPresented() const { return m_state->lastPresented; }

// --- handles ---

Window* WindowSystemState::Find(WindowHandle handle) const {
  auto bits = reinterpret_cast<uintptr_t>(handle);
  size_t index = static_cast<size_t>(bits & 0xFFFFFFFFu);
  if (index == 0 || index > slotCount) return nullptr;
  const Slot& slot = slots[index - 1];
  if (!slot.window || slot.generation != static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32)) {
    return nullptr;
  }
  return slot.window;
}

// Gives the window the lowest free slot, or a new one at the end. The first window gets slot 0 and
// generation 1, so its handle is 0x100000001; when that slot is used again the handle is
// 0x200000001. Returns null when the table cannot grow.
WindowHandle WindowSystemState::AddHandle(Window* window) {
  size_t index = slotCount;
  // Every slot below freeSlotHint is in use, so the search can start there. Taking a slot moves
  // the hint just past it, and DropHandle moves it back when a lower slot comes free.
  for (size_t i = freeSlotHint; i < slotCount; ++i) {
    if (!slots[i].window) {
      index = i;
      break;
    }
  }
  if (index == slotCount) {
    // The index plus one has to fit in the handle's low 32 bits.
    if (slotCount >= 0xFFFFFFFEu) return nullptr;
    if (slotCount == slotCapacity) {
      size_t capacity = slotCapacity ? slotCapacity * 2 : 64;
      auto* grown = static_cast<Slot*>(std::realloc(slots, capacity * sizeof(Slot)));
      if (!grown) return nullptr;
      slots = grown;
      slotCapacity = capacity;
    }
    slots[slotCount++] = {nullptr, 0};
  }
  Slot& slot = slots[index];
  // A fresh generation per use keeps a stale handle from reaching a newer window. Generation 0
  // is skipped so that no handle fits in 32 bits, away from small fake values.
  if (++slot.generation == 0) slot.generation = 1;
  slot.window = window;
  freeSlotHint = index + 1;
  uint64_t bits = (static_cast<uint64_t>(slot.generation) << 32) | (index + 1);
  return reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(bits));
}

// The generation stays in the emptied slot, so that the next AddHandle counts on from it and old
// handles keep failing in Find.
void WindowSystemState::DropHandle(Window* window) {
  auto bits = reinterpret_cast<uintptr_t>(window->handle);
  size_t index = static_cast<size_t>(bits & 0xFFFFFFFFu) - 1;
  if (index < slotCount && slots[index].window == window) {
    slots[index].window = nullptr;
    if (index < freeSlotHint) freeSlotHint = index;
  }
}

namespace {

Window* Lookup(WindowHandle handle) { return g_open ? g_open->Find(handle) : nullptr; }

}  // namespace

// --- classes ---

const WindowClassEntry* WindowSystemState::FindClass(const char* name) const {
  for (size_t i = 0; i < classCount; ++i) {
    if (classes[i].used && std::strcmp(classes[i].name, name) == 0) return &classes[i];
  }
  return nullptr;
}

// Fails on an empty or overlong name, a null procedure, a name already registered, or no open
// system. Names are compared exactly, case included.
bool RegisterWindowClass(const char* name, WindowProc proc, uint32_t classStyle) {
  WindowSystemState* s = g_open;
  if (!s || !name || !proc || !*name || std::strlen(name) > kClassNameMax) return false;
  if (s->FindClass(name)) return false;
  WindowClassEntry* entry = nullptr;
  // An entry given up by UnregisterWindowClass is used again before the table grows; with several
  // free, the last one is taken.
  for (size_t i = 0; i < s->classCount; ++i) {
    if (!s->classes[i].used) entry = &s->classes[i];
  }
  if (!entry) {
    if (s->classCount >= 1024) return false;
    auto* grown = static_cast<WindowClassEntry*>(
        std::realloc(s->classes, (s->classCount + 1) * sizeof(WindowClassEntry)));
    if (!grown) return false;
    s->classes = grown;
    entry = &s->classes[s->classCount++];
  }
  CopyName(entry->name, name);
  entry->proc = proc;
  entry->style = classStyle;
  entry->used = true;
  return true;
}

// Existing windows keep working, since NewWindow copied the name, style and procedure into them.
// Only later creations by this name fail.
bool UnregisterWindowClass(const char* name) {
  WindowSystemState* s = g_open;
  if (!s || !name) return false;
  auto* entry = const_cast<WindowClassEntry*>(s->FindClass(name));
  if (!entry) return false;
  entry->used = false;
  return true;
}

// --- creation ---

namespace {

Window* NewWindow(WindowSystemState* s, const WindowClassEntry* cls, Window* parent, uint32_t id,
                  uint32_t flags) {
  // Zeroed memory leaves the rectangle, the update area and all links empty. A child therefore has
  // no size, and nothing to paint, until PlaceWindow gives it a rectangle.
  auto* w = static_cast<Window*>(std::calloc(1, sizeof(Window)));
  if (!w) return nullptr;
  w->handle = s->AddHandle(w);
  if (!w->handle) {
    std::free(w);
    return nullptr;
  }
  CopyName(w->className, cls->name);
  w->classStyle = cls->style;
  w->proc = cls->proc;
  w->id = id;
  w->flags = flags;
  // New children go to the end of the list. Painting walks siblings from first to last, so a later
  // child is painted after the earlier ones.
  if (parent) {
    w->parent = parent;
    w->prev = parent->lastChild;
    if (parent->lastChild) {
      parent->lastChild->next = w;
    } else {
      parent->firstChild = w;
    }
    parent->lastChild = w;
  }
  return w;
}

}  // namespace

// Returns null if a main window already exists, if a side is outside 1 to 16384, if the class is
// unknown, or if the window does not survive its own creation messages.
WindowHandle CreateMainWindow(const char* className, const char* titleUtf8, int32_t width,
                              int32_t height) {
  WindowSystemState* s = g_open;
  if (!s || s->main || !className || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    return nullptr;
  }
  const WindowClassEntry* cls = s->FindClass(className);
  if (!cls) return nullptr;
  Frame frame{};
  if (!s->backend->OpenMainWindow(titleUtf8 ? titleUtf8 : "", width, height, &frame)) {
    return nullptr;
  }
  Window* w = NewWindow(s, cls, nullptr, 0, kWindowVisible);
  if (!w) {
    s->backend->CloseMainWindow();
    return nullptr;
  }
  // Frame, main and rect are in place before any message goes out, so the create handler can
  // already ask for sizes, add children or paint.
  s->frame = frame;
  s->main = w;
  w->rect = {0, 0, width, height};
  WindowHandle handle = w->handle;
  // A create handler vetoes the window by returning -1.
  if (SendToWindow(handle, kMsgCreate, 0, 0) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The handler may also have destroyed the window itself. After each send the handle is looked up
  // again instead of using w, whose record may be freed.
  if (!WindowExists(handle)) return nullptr;
  SendToWindow(handle, kMsgSize, 0, PackPoint(width, height));
  Invalidate(handle, nullptr);
  return WindowExists(handle) ? handle : nullptr;
}

WindowHandle MainWindow() { return g_open && g_open->main ? g_open->main->handle : nullptr; }

// Sends only the create message, with createParam as its lparam; size and move messages follow
// from PlaceWindow. A parent that is being destroyed takes no new children, which lets the loop in
// DestroyWindow come to an end.
WindowHandle CreateChildWindow(const char* className, WindowHandle parent, uint32_t id,
                               uint32_t flags, void* createParam) {
  WindowSystemState* s = g_open;
  Window* p = Lookup(parent);
  if (!s || !p || p->destroying || !className) return nullptr;
  const WindowClassEntry* cls = s->FindClass(className);
  if (!cls) return nullptr;
  Window* w = NewWindow(s, cls, p, id, flags);
  if (!w) return nullptr;
  WindowHandle handle = w->handle;
  if (SendToWindow(handle, kMsgCreate, 0, reinterpret_cast<intptr_t>(createParam)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  return WindowExists(handle) ? handle : nullptr;
}

// --- destruction ---

bool DestroyWindow(WindowHandle handle) {
  // Handlers run in the middle of this and may destroy other windows, or try this one again. The
  // message order is destroy for the parent, then the complete destruction of each child, then the
  // final message for the parent, whose handle works until that one returns.
  WindowSystemState* s = g_open;
  Window* w = Lookup(handle);
  if (!w || w->destroying) return false;
  // Set before any handler runs: a nested call for the same window then returns false, and
  // CreateChildWindow refuses it as a parent.
  w->destroying = true;
  ++s->destroyDepth;
  // What it covered shows again; the tree below is going, so only the parent's side counts.
  if (w->parent && (w->flags & kWindowVisible)) s->InvalidateInParent(w, w->rect);
  s->ForgetWindowInput(w);
  if (w->proc) w->proc(handle, kMsgDestroy, 0, 0);
  // Children in order; the handler may already have destroyed some, and one that is itself
  // being destroyed further up the stack is left to that call.
  for (;;) {
    // The search starts again from the first child each time, because the handlers run by the last
    // round may have changed the list.
    Window* child = w->firstChild;
    while (child && child->destroying) child = child->next;
    if (!child) break;
    DestroyWindow(child->handle);
  }
  if (w->proc) w->proc(handle, kMsgNcDestroy, 0, 0);
  // Done a second time because the handlers have run since the first call, and no input state may
  // point at the record once it is gone.
  s->ForgetWindowInput(w);
  // Children still on the stack above lose their parent now; they unlink from nothing later.
  for (Window* c = w->firstChild; c;) {
    Window* next = c->next;
    c->parent = c->next = c->prev = nullptr;
    c = next;
  }
  w->firstChild = w->lastChild = nullptr;
  Unlink(w);
  s->DropHandle(w);
  if (s->main == w) {
    s->main = nullptr;
    // The backend's window goes last, after every handler has run. With it go the pixels, so the
    // frame is emptied and the pending rectangle dropped.
    s->backend->CloseMainWindow();
    s->frame = {nullptr, 0, 0, 0};
    s->presentPending = {0, 0, 0, 0};
  }
  // The record outlives this call while outer destroys still run: they may hold it.
  w->pendingFree = s->pendingFree;
  s->pendingFree = w;
  // If a child's handler destroys its parent, the parent finishes at depth 2 and is only queued,
  // since the child's call still runs at depth 1. When that call ends the depth reaches 0 and both
  // records are freed.
  if (--s->destroyDepth == 0) {
    while (Window* dead = s->pendingFree) {
      s->pendingFree = dead->pendingFree;
      std::free(dead);
    }
  }
  return true;
}

bool WindowExists(WindowHandle window) { return Lookup(window) != nullptr; }

// --- messages ---

intptr_t SendToWindow(WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  Window* w = Lookup(window);
  if (!w || !w->proc) return 0;
  // Paint goes through DispatchPaint, which clears the update area if the procedure never called
  // BeginPaint. Calling the procedure directly would leave the window waiting for paint.
  if (msg == kMsgPaint) {
    g_open->DispatchPaint(w);
    return 0;
  }
  return w->proc(window, msg, wparam, lparam);
}

// Checks only that the handle is not null; the window table belongs to the UI thread. A window
// that is gone by delivery is noticed in DispatchWindowMessage.
bool PostToWindow(WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  WindowSystemState* s = g_openState.load(std::memory_order_acquire);
  if (!window || !s) return false;
  return s->queue->Post(window, msg, wparam, lparam);
}

// Closing destroys the window unless its own procedure handles the message, and paint just marks
// the area as done. Everything else is answered with 0, apart from the background message.
intptr_t DefaultWindowProc(WindowHandle window, uint32_t msg, uintptr_t, intptr_t) {
  switch (msg) {
    case kMsgClose: DestroyWindow(window); return 0;
    case kMsgPaint: Validate(window); return 0;
    case kMsgEraseBackground: return 1;
    default: return 0;
  }
}

intptr_t WindowSystemState::DispatchWindowMessage(const Message& msg, void* user) {
  auto* s = static_cast<WindowSystemState*>(user);
  Window* w = s->Find(msg.window);
  if (!w) return 0;  // gone since it was posted
  return SendToWindow(msg.window, msg.id, msg.wparam, msg.lparam);
}

WindowProc GetWindowProc(WindowHandle window) {
  Window* w = Lookup(window);
  return w ? w->proc : nullptr;
}

// Returns the previous procedure so that the new one can pass messages on to it. A null procedure
// is refused and changes nothing.
WindowProc SetWindowProc(WindowHandle window, WindowProc proc) {
  Window* w = Lookup(window);
  if (!w || !proc) return nullptr;
  WindowProc old = w->proc;
  w->proc = proc;
  return old;
}

// --- fields ---

uintptr_t GetUserWord(WindowHandle window) {
  Window* w = Lookup(window);
  return w ? w->user : 0;
}

uintptr_t SetUserWord(WindowHandle window, uintptr_t value) {
  Window* w = Lookup(window);
  if (!w) return 0;
  uintptr_t old = w->user;
  w->user = value;
  return old;
}

uint32_t GetWindowId(WindowHandle window) {
  Window* w = Lookup(window);
  return w ? w->id : 0;
}

// Cuts the name to fit and still terminates it: a capacity of 4 leaves room for three characters.
bool GetWindowClassName(WindowHandle window, char* out, size_t capacity) {
  Window* w = Lookup(window);
  if (!w || !out || capacity == 0) return false;
  size_t n = std::strlen(w->className);
  if (n >= capacity) n = capacity - 1;
  std::memcpy(out, w->className, n);
  out[n] = '\0';
  return true;
}

uint32_t GetWindowFlags(WindowHandle window) {
  Window* w = Lookup(window);
  return w ? w->flags : 0;
}

// --- tree ---

WindowHandle ParentOf(WindowHandle window) {
  Window* w = Lookup(window);
  return w && w->parent ? w->parent->handle : nullptr;
}

WindowHandle FirstChildOf(WindowHandle window) {
  Window* w = Lookup(window);
  return w && w->firstChild ? w->firstChild->handle : nullptr;
}

WindowHandle NextSiblingOf(WindowHandle window) {
  Window* w = Lookup(window);
  return w && w->next ? w->next->handle : nullptr;
}

WindowHandle PrevSiblingOf(WindowHandle window) {
  Window* w = Lookup(window);
  return w && w->prev ? w->prev->handle : nullptr;
}

// A window counts as within itself. If either handle is dead the answer is false.
bool IsWithin(WindowHandle window, WindowHandle ancestor) {
  Window* a = Lookup(ancestor);
  for (Window* w = Lookup(window); w && a; w = w->parent) {
    if (w == a) return true;
  }
  return false;
}

// --- geometry ---

Point WindowSystemState::FrameOrigin(const Window* w) const {
  Point p{0, 0};
  for (; w && w->parent; w = w->parent) {
    p.x += w->rect.left;
    p.y += w->rect.top;
  }
  return p;
}

// The window's rectangle in the frame, cut by each ancestor and by the frame. A child 50 wide at x
// 80 in a parent spanning 10 to 110 covers 90 to 140 and is cut to 90 to 110. Hidden flags and
// overlapping siblings play no part, so callers test Shown themselves.
Rect WindowSystemState::VisibleFrameRect(const Window* w) const {
  Point o = FrameOrigin(w);
  Rect r{o.x, o.y, o.x + w->rect.Width(), o.y + w->rect.Height()};
  for (const Window* a = w->parent; a; a = a->parent) {
    Point ao = FrameOrigin(a);
    r = Intersect(r, {ao.x, ao.y, ao.x + a->rect.Width(), ao.y + a->rect.Height()});
  }
  return Intersect(r, {0, 0, frame.width, frame.height});
}

bool WindowSystemState::Shown(const Window* w) const {
  for (; w; w = w->parent) {
    if (!(w->flags & kWindowVisible)) return false;
  }
  return true;
}

// Coordinates are relative to the parent, and negative sizes become 0. An unchanged rectangle
// sends no messages and repaints nothing.
bool PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                 bool repaint) {
  WindowSystemState* s = g_open;
  Window* w = Lookup(window);
  if (!w) return false;
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  // The main window keeps the size of its frame and the place the backend gave it.
  if (!w->parent) return true;
  Rect old = w->rect;
  Rect now{x, y, x + width, y + height};
  if (old == now) return true;
  bool shown = repaint && s->Shown(w);
  // The old place is invalidated while rect still holds it, because AddUpdate uses rect to pass
  // the area on to children.
  if (shown) s->InvalidateInParent(w, old);
  w->rect = now;
  if (shown) Invalidate(window, nullptr);
  if (old.left != now.left || old.top != now.top) {
    SendToWindow(window, kMsgMove, 0, PackPoint(x, y));
  }
  // The move handler may have destroyed the window, so from here on only the handle and the saved
  // rectangles are used, not w.
  if (WindowExists(window) && (old.Width() != width || old.Height() != height)) {
    SendToWindow(window, kMsgSize, 0, PackPoint(width, height));
  }
  return true;
}

bool GetWindowRect(WindowHandle window, Rect* out) {
  Window* w = Lookup(window);
  if (!w || !out) return false;
  *out = w->rect;
  return true;
}

bool GetClientRect(WindowHandle window, Rect* out) {
  Window* w = Lookup(window);
  if (!w || !out) return false;
  *out = {0, 0, w->rect.Width(), w->rect.Height()};
  return true;
}

// Goes through frame coordinates; a null handle stands for the main window. From a window at (30,
// 40) to one at (10, 10), the point (5, 5) becomes (25, 35).
bool MapPoint(WindowHandle from, WindowHandle to, Point* point) {
  WindowSystemState* s = g_open;
  if (!s || !point) return false;
  Window* a = from ? Lookup(from) : s->main;
  Window* b = to ? Lookup(to) : s->main;
  if (!a || !b) return false;
  Point pa = s->FrameOrigin(a);
  Point pb = s->FrameOrigin(b);
  point->x += pa.x - pb.x;
  point->y += pa.y - pb.y;
  return true;
}

// Returns the window's own earlier flag, whatever its ancestors' state. Under a hidden ancestor
// the flag still changes, but nothing is invalidated.
bool ShowWindow(WindowHandle window, bool show) {
  WindowSystemState* s = g_open;
  Window* w = Lookup(window);
  if (!w) return false;
  bool was = (w->flags & kWindowVisible) != 0;
  if (was == show) return was;
  if (show) {
    w->flags |= kWindowVisible;
    Invalidate(window, nullptr);
  } else {
    if (w->parent && s->Shown(w->parent)) s->InvalidateInParent(w, w->rect);
    w->flags &= ~kWindowVisible;
  }
  return was;
}

bool IsShown(WindowHandle window) {
  Window* w = Lookup(window);
  return w && g_open->Shown(w);
}

bool EnableWindow(WindowHandle window, bool enable) {
  WindowSystemState* s = g_open;
  Window* w = Lookup(window);
  if (!w) return false;
  bool wasDisabled = (w->flags & kWindowDisabled) != 0;
  // The two values have opposite senses: wasDisabled true with enable false means the window is
  // already disabled, so there is nothing to do. Equal values mean a real change.
  if (wasDisabled != enable) return wasDisabled;
  if (enable) {
    w->flags &= ~kWindowDisabled;
  } else {
    w->flags |= kWindowDisabled;
    // A disabled window must not keep focus or capture, and neither may a descendant, hence the
    // test on the whole subtree.
    if (s->focus && IsWithin(s->focus->handle, window)) SetFocusWindow(nullptr);
    if (s->capture && IsWithin(s->capture->handle, window)) ReleaseCaptureWindow();
  }
  SendToWindow(window, kMsgEnable, enable ? 1 : 0, 0);
  return wasDisabled;
}

// Looks at the window's own flag only, unlike IsShown, which also asks every ancestor.
bool IsEnabled(WindowHandle window) {
  Window* w = Lookup(window);
  return w && !(w->flags & kWindowDisabled);
}

}  // namespace plat
