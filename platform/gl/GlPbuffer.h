// An OpenGL ES 1.x context on Mesa's surfaceless EGL display, drawing into a pbuffer, and the
// read-back of that pbuffer into a part of a 32-bit frame. The GL container draws this way on
// every window backend alike; the scene tests and benchmarks use the same set-up. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Geometry.h"

namespace plat {

// The EGL objects of one GL surface; all zero means none. Plain data, so that its owner may keep
// it in zero-filled memory.
struct GlSurface {
  void* display;
  void* config;
  void* context;
  void* surface;  // the pbuffer
  int32_t width;
  int32_t height;
  uint8_t* readRows;  // GlReadInto's rows, kept from frame to frame (malloc)
  size_t readRowsSize;
};

// Where GlOpen and GlResize can be made to fail, for tests of the failure paths.
enum GlFailPoint : int {
  kGlFailNone = 0,
  kGlFailDisplay,
  kGlFailConfig,
  kGlFailContext,
  kGlFailSurface,
};
void SetGlFailPointForTests(GlFailPoint point);

// Display, an ES 1 pbuffer configuration (8-bit colour, 16-bit depth) and a context; no surface
// yet. False on failure; what was made stays in `gl` for GlClose. `error` (may be null) gets a
// static text naming the step that failed.
bool GlOpen(GlSurface* gl, const char** error);
// A new pbuffer of width x height (at least 1 x 1) takes the old one's place and is made current
// with the context. False (the old pbuffer kept) when it cannot be made.
bool GlResize(GlSurface* gl, int32_t width, int32_t height);
// Makes the context current on the pbuffer; false without both.
bool GlMakeCurrent(const GlSurface* gl);
// Copies the pbuffer into a premultiplied BGRA frame with its top-left corner at `origin`, only
// where it lies inside `clip` (frame coordinates) and the frame; pixels come out opaque. Returns
// the frame rectangle written (empty when none).
Rect GlReadInto(GlSurface* gl, uint8_t* pixels, int32_t frameWidth, int32_t frameHeight,
                int32_t stride, Point origin, const Rect& clip);
// The whole pbuffer as RGBA rows, top row first, into width x height x 4 bytes.
bool GlReadRgba(const GlSurface* gl, uint8_t* out);
// Releases the pbuffer, the context (current ones first) and the read-back rows and clears `gl`.
// The display is Mesa's one surfaceless display of the process, which other surfaces may still
// use, so it is left initialised.
void GlClose(GlSurface* gl);

}  // namespace plat
