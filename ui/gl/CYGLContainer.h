// A content container whose window shows OpenGL ES 1.x frames. The context draws into a pbuffer
// of the client size on Mesa's surfaceless display; after each frame the pbuffer is read back into
// the container's part of the main window's frame and that part is presented. The container is
// opaque, so no painting of what lies behind it covers the last frame (behind a dialog, say).
//
// Life: OnCreate opens the context and the first pbuffer; the first sizing makes the surface
// ready (OnSurfaceReady) and every sizing reports OnSurfaceSize (a new size makes a new pbuffer);
// while the window is active a 15 ms frame timer asks OnDrawFrame for a frame; OnDestroy reports
// OnSurfaceLost before the EGL objects go. Subclasses draw in OnDrawFrame and handle their own
// pointer and key events: the base ignores both.
#pragma once

#include <cstdint>

#include "base/threads/ThreadTimer.h"
#include "platform/gl/GlPbuffer.h"
#include "ui/views/CYContainer.h"

// YGLRecord flags.
constexpr uintptr_t YGL_READY = 1;      // the surface may be drawn
constexpr uintptr_t YGL_ANIMATING = 2;  // frames are wanted

constexpr uint32_t YGL_FRAME_INTERVAL_MS = 15;

// One per container while its window exists; zero-filled library memory.
struct YGLRecord {
  YHWND window;
  _YTimerItem* frameTimer;  // null while none runs
  uintptr_t flags;
  plat::GlSurface gl;  // display, config, context and the pbuffer
};

class CYGLContainer : public CYContainer {
  YDECLARE_CLASS(CYGLContainer)

 public:
  CYGLContainer() = default;
  ~CYGLContainer() override;

  // --- added virtual operations, in slot order ---
  // Sets ready. A subclass calls the base first, then sets up its renderer (the context is current).
  virtual void OnSurfaceReady();
  // Clears ready; called before the EGL objects go.
  virtual void OnSurfaceLost();
  // The client size in pixels, after every sizing.
  virtual void OnSurfaceSize(int width, int height);
  // While ready: sets animating and starts the frame timer unless one runs.
  virtual void StartRendering(int reason);
  // While animating: stops the frame timer and clears animating.
  virtual void StopRendering(int reason);
  // Draws one frame into the current context; the base draws nothing.
  virtual void OnDrawFrame();

  // --- overrides ---
  int OnCreate() override;
  void OnDestroy() override;
  int OnActivate(int back) override;
  void OnDeactivate(int covered) override;
  void OnSize() override;
  void OnKey(int kind, int key, uint32_t flags) override;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnPaint(CYCanvas* canvas) override;

  YGLRecord* GetGLRecord() const { return m_gl; }
  bool IsSurfaceReady() const { return m_gl && (m_gl->flags & YGL_READY); }
  bool IsAnimating() const { return m_gl && (m_gl->flags & YGL_ANIMATING); }

 private:
  friend void GLFrameTick(void* container);
  // One frame: drawn, read back into the frame within `clip` (client coordinates; null: all that
  // is visible) and handed on for presentation. Nothing without a ready surface.
  void DrawAndPresent(const YRect* clip);

  YGLRecord* m_gl = nullptr;
};

// The frame timer's callback (the container as its data); paints run it too.
void GLFrameTick(void* container);
