#include "ui/windows/WndFrame.h"

#include "platform/window/Window.h"

namespace {

YRect ToYRect(const plat::Rect& r) { return YRect{r.left, r.top, r.right, r.bottom}; }

void Convert(const plat::PaintTarget& t, YFrameTarget* out) {
  *out = YFrameTarget{t.frame.pixels,
                      t.frame.width,
                      t.frame.height,
                      t.frame.stride,
                      YPoint{t.origin.x, t.origin.y},
                      ToYRect(t.clip),
                      ToYRect(t.update)};
}

}  // namespace

bool WndBeginPaint(YHWND hwnd, YFrameTarget* out) {
  plat::PaintTarget t;
  if (!out || !plat::BeginPaint(hwnd, &t)) return false;
  Convert(t, out);
  return true;
}

bool WndGetPaintTarget(YHWND hwnd, YFrameTarget* out) {
  plat::PaintTarget t;
  if (!out || !plat::GetPaintTarget(hwnd, &t)) return false;
  Convert(t, out);
  return true;
}

bool WndAddPaintedRect(YHWND hwnd, const YRect& rect) {
  return plat::AddPaintedRect(hwnd, plat::Rect{rect.left, rect.top, rect.right, rect.bottom});
}

bool WndIsShown(YHWND hwnd) { return plat::IsShown(hwnd); }

void WndTargetFromPrint(uintptr_t paintTarget, YFrameTarget* out) {
  Convert(*reinterpret_cast<const plat::PaintTarget*>(paintTarget), out);
}
