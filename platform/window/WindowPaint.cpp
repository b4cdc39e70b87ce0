// Update rectangles, the paint message in pre-order, paint targets on the frame, presentation.
#include "platform/window/WindowInternal.h"

namespace plat {

namespace {

Window* Lookup(WindowHandle handle) {
  WindowSystemState* s = OpenState();
  return s ? s->Find(handle) : nullptr;
}

Rect ClientOf(const Window* w) { return {0, 0, w->rect.Width(), w->rect.Height()}; }

// Next window after `w` in pre-order below `root`, skipping hidden subtrees.
Window* NextShown(Window* w, Window* root) {
  if (w->flags & kWindowVisible) {
    for (Window* c = w->firstChild; c; c = c->next) {
      if (c->flags & kWindowVisible) return c;
    }
  }
  for (; w && w != root; w = w->parent) {
    for (Window* n = w->next; n; n = n->next) {
      if (n->flags & kWindowVisible) return n;
    }
  }
  return nullptr;
}

// First shown window below (and including) `root` that waits to be painted, in pre-order.
Window* FirstToPaint(const WindowSystemState& s, Window* root) {
  if (!root || !s.Shown(root)) return nullptr;
  for (Window* w = root; w; w = NextShown(w, root)) {
    if (!w->update.IsEmpty()) return w;
  }
  return nullptr;
}

}  // namespace

void WindowSystemState::AddUpdate(Window* w, const Rect& clientRect) {
  Rect r = Intersect(clientRect, ClientOf(w));
  if (r.IsEmpty()) return;
  w->update = Union(w->update, r);
  // A window is painted over by its ancestors' painting, so it is repainted with them.
  for (Window* c = w->firstChild; c; c = c->next) {
    if ((c->flags & kWindowVisible) && !c->destroying) {
      AddUpdate(c, r.Offset(-c->rect.left, -c->rect.top));
    }
  }
}

void WindowSystemState::InvalidateInParent(Window* w, const Rect& parentRect) {
  if (w->parent && Shown(w->parent)) AddUpdate(w->parent, parentRect);
}

bool Invalidate(WindowHandle window, const Rect* rect) {
  WindowSystemState* s = OpenState();
  Window* w = Lookup(window);
  if (!w) return false;
  if (!s->Shown(w)) return true;
  s->AddUpdate(w, rect ? *rect : ClientOf(w));
  return true;
}

bool Validate(WindowHandle window) {
  Window* w = Lookup(window);
  if (!w) return false;
  w->update = {0, 0, 0, 0};
  return true;
}

bool GetUpdateRect(WindowHandle window, Rect* out) {
  Window* w = Lookup(window);
  Rect r = w ? w->update : Rect{0, 0, 0, 0};
  if (out) *out = r;
  return !r.IsEmpty();
}

bool WindowSystemState::TakePaint(Message* out) {
  Window* w = FirstToPaint(*this, main);
  if (!w) return false;
  *out = {w->handle, kMsgPaint, 0, 0, queue->GetClock().NowMs()};
  return true;
}

void WindowSystemState::DispatchPaint(Window* w) {
  WindowHandle handle = w->handle;
  w->paintBegun = false;
  w->proc(handle, kMsgPaint, 0, 0);
  // A procedure that did not paint must not be asked again and again.
  if (Window* still = Find(handle)) {
    if (!still->paintBegun) still->update = {0, 0, 0, 0};
    still->paintBegun = false;
  }
}

bool UpdateWindow(WindowHandle window) {
  WindowSystemState* s = OpenState();
  Window* root = Lookup(window);
  if (!root) return false;
  // Looked up afresh each time: a paint handler may change the tree. Bounded for one that
  // keeps invalidating itself.
  for (int i = 0; i < 100000; ++i) {
    root = s->Find(window);
    Window* w = FirstToPaint(*s, root);
    if (!w) break;
    s->DispatchPaint(w);
  }
  return true;
}

bool GetPaintTarget(WindowHandle window, PaintTarget* out) {
  WindowSystemState* s = OpenState();
  Window* w = Lookup(window);
  if (!w || !out) return false;
  out->frame = s->frame;
  out->origin = s->FrameOrigin(w);
  out->clip = s->Shown(w) ? s->VisibleFrameRect(w) : Rect{0, 0, 0, 0};
  out->update = {0, 0, 0, 0};
  return true;
}

bool BeginPaint(WindowHandle window, PaintTarget* out) {
  WindowSystemState* s = OpenState();
  Window* w = Lookup(window);
  if (!w || !out) return false;
  GetPaintTarget(window, out);
  out->update = Intersect(w->update, ClientOf(w));
  w->update = {0, 0, 0, 0};
  w->paintBegun = true;
  Rect painted = Intersect(out->update.Offset(out->origin.x, out->origin.y), out->clip);
  s->presentPending = Union(s->presentPending, painted);
  return true;
}

bool AddPaintedRect(WindowHandle window, const Rect& rect) {
  WindowSystemState* s = OpenState();
  Window* w = Lookup(window);
  if (!w || !s->Shown(w)) return false;
  Point o = s->FrameOrigin(w);
  s->presentPending =
      Union(s->presentPending, Intersect(rect.Offset(o.x, o.y), s->VisibleFrameRect(w)));
  return true;
}

void WindowSystemState::PushExposed(const Rect& rect) {
  presentPending = Union(presentPending, Intersect(rect, {0, 0, frame.width, frame.height}));
}

void WindowSystemState::PresentPending() {
  Rect r = Intersect(presentPending, {0, 0, frame.width, frame.height});
  presentPending = {0, 0, 0, 0};
  if (r.IsEmpty() || !frame.pixels) return;
  backend->Present(r);
  ++presentCount;
  lastPresented = r;
}

bool WindowSystemState::Synthetic(Message* out, void* user) {
  auto* s = static_cast<WindowSystemState*>(user);
  if (s->TakeInput(out)) return true;
  if (s->TakePaint(out)) return true;
  if (!s->presentPending.IsEmpty()) {
    s->PresentPending();
    // Waiting for the server may have read events into the connection's buffer, where the
    // queue's wait would not see them.
    if (s->backend) s->backend->Pump(*s);
    if (s->TakeInput(out)) return true;
  }
  return false;
}

}  // namespace plat
