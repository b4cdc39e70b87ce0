/*
 * Runs an OpenGL ES 1 context off screen through EGL and copies what was drawn back into ordinary
 * memory. GlOpen must come first, then GlResize, since GlOpen makes no surface and the readers
 * refuse a record without one. Each step stores its handle in the GlSurface as soon as it
 * succeeds, so GlClose can release a half-opened record. Both readers make the context current
 * themselves and turn GL's bottom-up rows over. A process-wide fail point can force the set-up
 * steps to fail.
 */
#include "platform/gl/GlPbuffer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>

#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// Stays in force until set again, so a test has to put kGlFailNone back before normal use.
GlFailPoint g_failPoint = kGlFailNone;

bool Fails(GlFailPoint point) { return g_failPoint == point; }

// Returns false so that a failing step can report and leave in one statement. The text is not
// copied, so it has to be a literal or outlive the caller's use.
bool Fail(const char** error, const char* what) {
  if (error) *error = what;
  return false;
}

// The entry point belongs to an EGL extension and is looked up at run time; without it the result
// is EGL_NO_DISPLAY, which GlOpen treats like any other missing display.
EGLDisplay SurfacelessDisplay() {
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) return EGL_NO_DISPLAY;
  return getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

void SetGlFailPointForTests(GlFailPoint point) { g_failPoint = point; }

bool GlOpen(GlSurface* gl, const char** error) {
  if (!gl) return Fail(error, "no record");
  EGLDisplay display = Fails(kGlFailDisplay) ? EGL_NO_DISPLAY : SurfacelessDisplay();
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
    return Fail(error, "no surfaceless EGL display");
  // Stored only after eglInitialize succeeded, so a non-null display in the record is an
  // initialised one.
  gl->display = display;
  const EGLint attrs[] = {EGL_LEVEL,
                          0,
                          EGL_SURFACE_TYPE,
                          EGL_PBUFFER_BIT,
                          EGL_RENDERABLE_TYPE,
                          EGL_OPENGL_ES_BIT,
                          EGL_RED_SIZE,
                          8,
                          EGL_GREEN_SIZE,
                          8,
                          EGL_BLUE_SIZE,
                          8,
                          EGL_ALPHA_SIZE,
                          8,
                          EGL_DEPTH_SIZE,
                          16,
                          EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig succeeds even when nothing matches, so the count is tested too.
  if (Fails(kGlFailConfig) || !eglChooseConfig(display, attrs, &config, 1, &count) || count < 1 ||
      !config)
    return Fail(error, "no OpenGL ES 1 pbuffer configuration");
  gl->config = config;
  // eglCreateContext makes a context for the API bound on this thread, so the binding comes first.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail(error, "no OpenGL ES API");
  const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  EGLContext context = Fails(kGlFailContext)
                           ? EGL_NO_CONTEXT
                           : eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttrs);
  if (context == EGL_NO_CONTEXT) return Fail(error, "no OpenGL ES 1 context");
  gl->context = context;
  return true;
}

bool GlResize(GlSurface* gl, int32_t width, int32_t height) {
  if (!gl || !gl->display || !gl->config || !gl->context) return false;
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  const EGLint attrs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = Fails(kGlFailSurface)
                           ? EGL_NO_SURFACE
                           : eglCreatePbufferSurface(gl->display, gl->config, attrs);
  if (surface == EGL_NO_SURFACE) return false;
  // The new pbuffer is made current before the old one is destroyed and the record changed. If
  // this fails, only the new one is dropped and the record still describes the old one.
  if (!eglMakeCurrent(gl->display, surface, surface, gl->context)) {
    eglDestroySurface(gl->display, surface);
    return false;
  }
  if (gl->surface) eglDestroySurface(gl->display, gl->surface);
  gl->surface = surface;
  gl->width = width;
  gl->height = height;
  return true;
}

bool GlMakeCurrent(const GlSurface* gl) {
  if (!gl || !gl->surface || !gl->context) return false;
  return eglMakeCurrent(gl->display, gl->surface, gl->surface, gl->context) == EGL_TRUE;
}

Rect GlReadInto(GlSurface* gl, uint8_t* pixels, int32_t frameWidth, int32_t frameHeight,
                int32_t stride, Point origin, const Rect& clip) {
  if (!gl || !gl->surface || !pixels) return {};
  Rect dest = Intersect({origin.x, origin.y, origin.x + gl->width, origin.y + gl->height}, clip);
  dest = Intersect(dest, {0, 0, frameWidth, frameHeight});
  if (dest.IsEmpty() || !GlMakeCurrent(gl)) return {};
  const int32_t w = dest.Width(), h = dest.Height();
  // The rows are kept with the surface: a frame is read back every few milliseconds.
  const size_t bytes = static_cast<size_t>(w) * h * 4;
  if (bytes > gl->readRowsSize) {
    std::free(gl->readRows);
    // Zeroed before the malloc: if that fails, the record holds null with size 0, and the next
    // call tries again.
    gl->readRowsSize = 0;
    gl->readRows = static_cast<uint8_t*>(std::malloc(bytes));
    if (!gl->readRows) return {};
    gl->readRowsSize = bytes;
  }
  uint8_t* rows = gl->readRows;
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows run bottom-up.
  const int32_t sx = dest.left - origin.x;
  // Distance from the pbuffer's bottom edge up to the lowest wanted row. With height 100, origin.y
  // 20 and dest.bottom 90 it is 100 - 70 = 30.
  const int32_t sy = gl->height - (dest.bottom - origin.y);
  glReadPixels(sx, sy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* src = rows + static_cast<size_t>(h - 1 - y) * w * 4;
    uint8_t* dst = pixels + static_cast<size_t>(dest.top + y) * stride + dest.left * 4;
    for (int32_t x = 0; x < w; ++x, src += 4, dst += 4) {
      // Red and blue change places, from GL's RGBA to the frame's BGRA. Full alpha makes the
      // colour valid as premultiplied without any scaling.
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
      dst[3] = 0xFF;
    }
  }
  return dest;
}

bool GlReadRgba(const GlSurface* gl, uint8_t* out) {
  if (!gl || !out || !GlMakeCurrent(gl)) return false;
  const size_t row = static_cast<size_t>(gl->width) * 4;
  // Read straight into `out` and turn the rows over in place: one row of scratch, not a frame.
  auto* scratch = static_cast<uint8_t*>(std::malloc(row ? row : 1));
  if (!scratch) return false;
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gl->width, gl->height, GL_RGBA, GL_UNSIGNED_BYTE, out);
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
  // stays.
  for (int32_t top = 0, bottom = gl->height - 1; top < bottom; ++top, --bottom) {
    std::memcpy(scratch, out + top * row, row);
    std::memcpy(out + top * row, out + bottom * row, row);
    std::memcpy(out + bottom * row, scratch, row);
  }
  std::free(scratch);
  return true;
}

void GlClose(GlSurface* gl) {
  if (!gl) return;
  if (gl->display) {
    // EGL puts off destroying a surface or context that is still current, so ours is released
    // first. Another context that is current is left alone.
    if (eglGetCurrentContext() == gl->context)
      eglMakeCurrent(gl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (gl->surface) eglDestroySurface(gl->display, gl->surface);
    if (gl->context) eglDestroyContext(gl->display, gl->context);
  }
  std::free(gl->readRows);
  *gl = GlSurface{};
}

}  // namespace plat
