// The background drawable: drawn into a given rectangle, or into the bands beside the scrolled
// content (the content itself paints the rest).
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/windows/CYWindow.h"

namespace {

void DrawFace(CYFaceDrawable* face, CYCanvas* canvas, const YRect& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  face->SetState(0);
  face->Draw(canvas, &rect, nullptr);
}

}  // namespace

int CYWindow::SetBkgndDrawable(CYDrawable* drawable) {
  if (m_bkgnd) {
    CYFaceDrawable* old = m_bkgnd;
    m_bkgnd = nullptr;
    old->Release();
  }
  if (!drawable) return 1;
  if (!drawable->IsKindOf(YRUNTIME_CLASS(CYFaceDrawable))) return 0;
  m_bkgnd = static_cast<CYFaceDrawable*>(drawable);
  m_bkgnd->AddRef();
  return 1;
}

void CYWindow::DrawBackground(CYCanvas* canvas, const YRect* rect, intptr_t) {
  if (!m_bkgnd || !canvas) return;
  if (rect) {
    DrawFace(m_bkgnd, canvas, *rect);
    return;
  }
  YRect r;
  if (!GetClientRect(&r)) return;
  YRect clip = r;
  if (!canvas->GetClipBox(&clip)) clip = r;
  int w = 0, h = 0, x = 0, y = 0;
  GetContentSize(&w, &h);
  GetScrollPos(&x, &y);
  if (m_state & YWS_HSCROLL) {
    if (w == 0) {
      DrawFace(m_bkgnd, canvas, YRect{r.left, r.top, r.right, r.bottom});
      return;
    }
    // The content spans r.left - x to r.left - x + w.
    const int contentLeft = r.left - x, contentRight = r.left + w - x;
    if (contentLeft > clip.left) {
      DrawFace(
          m_bkgnd, canvas,
          YRect{clip.left, r.top, contentLeft < clip.right ? contentLeft : clip.right, r.bottom});
    }
    if (contentRight < clip.right) {
      DrawFace(
          m_bkgnd, canvas,
          YRect{contentRight > clip.left ? contentRight : clip.left, r.top, clip.right, r.bottom});
    }
  } else if (m_state & YWS_VSCROLL) {
    if (h == 0) {
      DrawFace(m_bkgnd, canvas, YRect{r.left, r.top, r.right, r.bottom});
      return;
    }
    const int contentTop = r.top - y, contentBottom = r.top + h - y;
    if (contentTop > clip.top) {
      DrawFace(
          m_bkgnd, canvas,
          YRect{r.left, clip.top, r.right, contentTop < clip.bottom ? contentTop : clip.bottom});
    }
    if (contentBottom < clip.bottom) {
      DrawFace(
          m_bkgnd, canvas,
          YRect{r.left, contentBottom > clip.top ? contentBottom : clip.top, r.right, clip.bottom});
    }
  }
}
