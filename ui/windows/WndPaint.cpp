// Painting a toolkit window into the main window's frame: what lies behind it (unless it is
// opaque), its scroll background, OnPaint and the scroll thumbs, all clipped to the part of the
// frame being updated.
#include "platform/gfx/Dc.h"
#include "platform/gfx/Surface.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/ShapePainter.h"
#include "ui/graphics/YFillStyle.h"
#include "ui/images/CYImgList.h"
#include "ui/windows/CYWindow.h"
#include "ui/windows/WndFrame.h"
#include "ui/windows/WndModule.h"

namespace {

constexpr uint32_t kThumbColour = 0x96c8c8c8;
constexpr int kThumbThickness = 4;
constexpr int kThumbMinLength = 12;
constexpr int kThumbCornerDiameter = 4;

struct PaintPass {
  CYCanvas* canvas;
  plat::Dc* dc;
  plat::Rect update;  // frame coordinates
};

plat::Rect ToRect(const YRect& r) { return plat::Rect{r.left, r.top, r.right, r.bottom}; }

bool Scrolls(const CYWindow* w) { return (w->GetState() & (YWS_HSCROLL | YWS_VSCROLL)) != 0; }

// Clip to the window's visible client area within the update, origin at its client origin.
// False when nothing of it is to be painted.
bool Aim(const PaintPass& pass, YHWND hwnd) {
  YFrameTarget t;
  if (!WndGetPaintTarget(hwnd, &t)) return false;
  plat::Rect clip = plat::Intersect(ToRect(t.clip), pass.update);
  if (clip.IsEmpty()) return false;
  pass.dc->SetClip(clip);
  pass.dc->SetViewportOrigin(t.origin.x, t.origin.y);
  return true;
}

void PaintWindow(const PaintPass& pass, CYWindow* w) {
  if (!Aim(pass, w->GetHwnd())) return;
  if (Scrolls(w)) w->DrawBackground(pass.canvas, nullptr, 0);
  w->OnPaint(pass.canvas);
}

bool Contains(const _YWndItem* ancestor, const _YWndItem* item) {
  for (; item; item = WndParentItem(item)) {
    if (item == ancestor) return true;
  }
  return false;
}

// The children (and theirs) that come before `excluded` in painting order: what lies below it.
// True once the branch holding `excluded` is reached.
bool PaintChildren(const PaintPass& pass, CYWindow* parent, CYWindow* excluded) {
  for (_YWndItem* c = WndFirstChildItem(parent->GetItem()); c; c = WndNextItem(c)) {
    if (Contains(c, excluded->GetItem())) return true;
    if (!c->window || !WndIsShown(c->hwnd)) continue;
    PaintWindow(pass, c->window);
    PaintChildren(pass, c->window, excluded);
  }
  return false;
}

void PaintBehind(const PaintPass& pass, CYWindow* w, CYWindow* excluded) {
  CYWindow* parent = w->GetParent();
  if (!parent) return;
  if (!(parent->GetState() & YWS_OPAQUE)) PaintBehind(pass, parent, excluded);
  PaintWindow(pass, parent);
  PaintChildren(pass, parent, excluded);
}

void FillThumb(CYCanvas* canvas, YRect r, const YRect& client) {
  if (r.left < client.left) r.left = client.left;
  if (r.top < client.top) r.top = client.top;
  if (r.right > client.right) r.right = client.right;
  if (r.bottom > client.bottom) r.bottom = client.bottom;
  if (r.right <= r.left || r.bottom <= r.top) return;
  canvas->FillRoundRect(&r, kThumbCornerDiameter, kThumbCornerDiameter, YFS_ROUND_ALL);
}

int ThumbLength(int client, int content) {
  const int length = static_cast<int>(static_cast<int64_t>(client) * client / content);
  return length > kThumbMinLength ? length : kThumbMinLength;
}

int ThumbPlace(int client, int length, int offset, int content) {
  return static_cast<int>(static_cast<int64_t>(client - length) * offset / (content - client));
}

void DrawScrollThumbs(CYCanvas* canvas, const CYWindow* w) {
  YRect client;
  int cw = 0, ch = 0, x = 0, y = 0;
  if (!w->GetClientRect(&client) || !w->GetContentSize(&cw, &ch) || !w->GetScrollPos(&x, &y))
    return;
  const int width = client.right - client.left, height = client.bottom - client.top;
  const uint32_t state = w->GetState();
  const uint32_t before = canvas->GetBrush() ? canvas->GetBrush()->GetColour() : 0;
  canvas->SetBrushColor(kThumbColour);
  if ((state & YWS_VSCROLL) && ch > height) {
    const int length = ThumbLength(height, ch);
    const int top = client.top + ThumbPlace(height, length, y, ch);
    const int left = (state & YWS_VSCROLL_LEFT) ? client.left : client.right - kThumbThickness;
    FillThumb(canvas, YRect{left, top, left + kThumbThickness, top + length}, client);
  }
  if ((state & YWS_HSCROLL) && cw > width) {
    const int length = ThumbLength(width, cw);
    const int left = client.left + ThumbPlace(width, length, x, cw);
    const int top = (state & YWS_HSCROLL_TOP) ? client.top : client.bottom - kThumbThickness;
    FillThumb(canvas, YRect{left, top, left + length, top + kThumbThickness}, client);
  }
  canvas->SetBrushColor(before);
}

}  // namespace

void PaintWndMessage(CYWindow* w, YHWND hwnd, const YFrameTarget* print) {
  YFrameTarget t;
  if (print) {
    t = *print;
  } else if (!WndBeginPaint(hwnd, &t)) {
    return;
  }
  YRect client;
  if (!w->GetClientRect(&client)) return;
  // A target without an update rectangle paints the whole client area.
  YRect update = t.update;
  if (update.right == 0 || update.bottom == 0) update = client;
  const plat::Rect frameUpdate{update.left + t.origin.x, update.top + t.origin.y,
                               update.right + t.origin.x, update.bottom + t.origin.y};
  PaintPass pass{nullptr, nullptr, plat::Intersect(frameUpdate, ToRect(t.clip))};
  if (pass.update.IsEmpty() || !t.pixels) return;
  plat::Surface surface;
  if (!surface.Wrap(t.pixels, t.width, t.height, 32, t.stride, plat::RowOrder::TopDown)) return;
  plat::Dc dc(&surface);
  CYCanvas canvas;
  if (!canvas.Begin(&dc)) return;
  pass.canvas = &canvas;
  pass.dc = &dc;
  // Painting may run handlers that drop the window's last reference.
  w->AddRef();
  if (!(w->GetState() & YWS_OPAQUE)) PaintBehind(pass, w, w);
  dc.SetClip(pass.update);
  dc.SetViewportOrigin(t.origin.x, t.origin.y);
  if (Scrolls(w)) w->DrawBackground(&canvas, nullptr, 0);
  w->OnPaint(&canvas);
  DrawScrollThumbs(&canvas, w);
  canvas.End(&dc);
  w->Release();
}

bool WndCtrlBorderContent(YRect* rect) {
  CYImgList* list = GetCtrlBorderList();
  if (!list || !rect) return false;
  int cw = 0, ch = 0;
  list->GetCellSize(&cw, &ch);
  rect->left += cw / 4;
  rect->right -= cw / 4;
  rect->top += ch / 4;
  rect->bottom -= ch / 4;
  return true;
}

void WndPaintCtrlBorder(CYWindow* w, YHWND hwnd) {
  YFrameTarget t;
  YRect client;
  if (!WndGetPaintTarget(hwnd, &t) || !t.pixels || !w->GetClientRect(&client)) return;
  YRect inner = client;
  if (!WndCtrlBorderContent(&inner)) return;
  plat::Surface surface;
  if (!surface.Wrap(t.pixels, t.width, t.height, 32, t.stride, plat::RowOrder::TopDown)) return;
  plat::Dc dc(&surface);
  CYCanvas canvas;
  if (!canvas.Begin(&dc)) return;
  PaintPass pass{&canvas, &dc, plat::Rect{}};
  w->AddRef();
  // The four strips around the content: what lies behind them, then the border over them.
  const YRect strips[4] = {{client.left, client.top, client.right, inner.top},
                           {client.left, inner.top, inner.left, inner.bottom},
                           {inner.right, inner.top, client.right, inner.bottom},
                           {client.left, inner.bottom, client.right, client.bottom}};
  const int lit = (w->GetState() & YWS_FOCUSED) ? 1 : 0;
  for (const YRect& strip : strips) {
    const plat::Rect frameStrip{strip.left + t.origin.x, strip.top + t.origin.y,
                                strip.right + t.origin.x, strip.bottom + t.origin.y};
    pass.update = plat::Intersect(frameStrip, ToRect(t.clip));
    if (pass.update.IsEmpty()) continue;
    PaintBehind(pass, w, w);
    dc.SetClip(pass.update);
    dc.SetViewportOrigin(t.origin.x, t.origin.y);
    YRect r = client;
    DrawCtrlBorder(&canvas, &r, lit, 0, YFS_EDGE_ALL);
  }
  canvas.End(&dc);
  WndAddPaintedRect(hwnd, client);
  w->Release();
}
