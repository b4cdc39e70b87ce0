#include "ui/gl/CYGLContainer.h"

#include "base/core/Memory.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/windows/WndFrame.h"

YIMPLEMENT_CREATABLE(CYGLContainer, CYContainer)

namespace {

// Creates the context and a pbuffer of the client size; 1 on success. What was made stays in
// the record for DestroyEglSurface.
int CreateEglSurface(YGLRecord* record, const YRect& client) {
  if (!plat::GlOpen(&record->gl, nullptr)) return 0;
  return plat::GlResize(&record->gl, client.right - client.left, client.bottom - client.top) ? 1
                                                                                             : 0;
}

void DestroyEglSurface(YGLRecord* record) {
  if (record->frameTimer) {
    StopTimer(record->frameTimer);
    record->frameTimer = nullptr;
  }
  plat::GlClose(&record->gl);
}

}  // namespace

CYGLContainer::~CYGLContainer() {
  // A window destroyed without OnDestroy (never created natively) leaves nothing behind.
  if (m_gl) {
    DestroyEglSurface(m_gl);
    MemFree(m_gl);
    m_gl = nullptr;
  }
}

void CYGLContainer::OnSurfaceReady() {
  if (m_gl) m_gl->flags |= YGL_READY;
}

void CYGLContainer::OnSurfaceLost() {
  if (m_gl) m_gl->flags &= ~YGL_READY;
}

void CYGLContainer::OnSurfaceSize(int, int) {}

void CYGLContainer::StartRendering(int) {
  if (!m_gl || !(m_gl->flags & YGL_READY)) return;
  m_gl->flags |= YGL_ANIMATING;
  // A timer that cannot start leaves animating set without frames; the next start tries again.
  if (!m_gl->frameTimer) m_gl->frameTimer = StartTimer(YGL_FRAME_INTERVAL_MS, &GLFrameTick, this);
}

void CYGLContainer::StopRendering(int) {
  if (!m_gl || !(m_gl->flags & YGL_ANIMATING)) return;
  if (m_gl->frameTimer) {
    StopTimer(m_gl->frameTimer);
    m_gl->frameTimer = nullptr;
  }
  m_gl->flags &= ~YGL_ANIMATING;
}

void CYGLContainer::OnDrawFrame() {}

int CYGLContainer::OnCreate() {
  if (!CYContainer::OnCreate()) return 0;
  // Nothing behind the container is painted over its last frame.
  SetStateBits(YWS_OPAQUE, true);
  if (m_gl) return m_gl->gl.surface ? 1 : 0;  // a second Create only runs OnCreate again
  auto* record = static_cast<YGLRecord*>(MemAlloc(sizeof(YGLRecord)));
  if (!record) return 0;
  MemZero(record, sizeof(YGLRecord));
  m_gl = record;
  record->window = GetHwnd();
  YRect client{};
  GetClientRect(&client);
  return CreateEglSurface(record, client);
}

void CYGLContainer::OnDestroy() {
  if (m_gl) {
    if (m_gl->flags & YGL_READY) OnSurfaceLost();
    DestroyEglSurface(m_gl);
    MemFree(m_gl);
    m_gl = nullptr;
  }
  CYContainer::OnDestroy();
}

int CYGLContainer::OnActivate(int back) {
  if (!CYContainer::OnActivate(back)) return 0;
  if (m_gl && (m_gl->flags & YGL_READY)) StartRendering(back);
  return 1;
}

void CYGLContainer::OnDeactivate(int covered) {
  if (m_gl && (m_gl->flags & YGL_ANIMATING)) StopRendering(covered);
  CYContainer::OnDeactivate(covered);
}

void CYGLContainer::OnSize() {
  CYContainer::OnSize();
  if (!m_gl) return;
  YRect client{};
  GetClientRect(&client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  // A container whose surface could not be made never becomes ready, so it never draws.
  if (!m_gl->gl.surface) return;
  // A new size gets a new pbuffer; either way the renderer finds this context current.
  if ((width > 1 ? width : 1) != m_gl->gl.width || (height > 1 ? height : 1) != m_gl->gl.height) {
    if (!plat::GlResize(&m_gl->gl, width, height)) plat::GlMakeCurrent(&m_gl->gl);
  } else {
    plat::GlMakeCurrent(&m_gl->gl);
  }
  if (!(m_gl->flags & YGL_READY)) OnSurfaceReady();
  OnSurfaceSize(width, height);
  if (m_gl && (GetState() & YWS_ACTIVE) && !(m_gl->flags & YGL_ANIMATING)) StartRendering(0);
}

void CYGLContainer::OnKey(int, int, uint32_t) {}

void CYGLContainer::OnTouch(int, int, int, int) {}

void CYGLContainer::OnPaint(CYCanvas* canvas) {
  YRect clip{};
  DrawAndPresent(canvas && canvas->GetClipBox(&clip) ? &clip : nullptr);
}

void CYGLContainer::DrawAndPresent(const YRect* clip) {
  if (!m_gl || !(m_gl->flags & YGL_READY) || !m_gl->gl.surface) return;
  // Several containers may live at once: each frame draws into this one's context.
  if (!plat::GlMakeCurrent(&m_gl->gl)) return;
  OnDrawFrame();
  if (!m_gl) return;
  YFrameTarget target;
  if (!WndGetPaintTarget(m_gl->window, &target)) return;
  plat::Rect area{target.clip.left, target.clip.top, target.clip.right, target.clip.bottom};
  if (clip) {
    area = plat::Intersect(
        area, plat::Rect{clip->left + target.origin.x, clip->top + target.origin.y,
                         clip->right + target.origin.x, clip->bottom + target.origin.y});
  }
  const plat::Rect written =
      plat::GlReadInto(&m_gl->gl, target.pixels, target.width, target.height, target.stride,
                       plat::Point{target.origin.x, target.origin.y}, area);
  if (written.IsEmpty()) return;
  WndAddPaintedRect(m_gl->window,
                    YRect{written.left - target.origin.x, written.top - target.origin.y,
                          written.right - target.origin.x, written.bottom - target.origin.y});
}

void GLFrameTick(void* container) {
  if (auto* self = static_cast<CYGLContainer*>(container)) self->DrawAndPresent(nullptr);
}
