// A real Mesa GL ES 1.1 context on a surfaceless EGL pbuffer (480 x 320 by default) and frame
// read-back; for tests and benchmarks alike.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace scene_test {

class GlContext {
 public:
  // Check ok() before use; error() says what failed.
  explicit GlContext(int width = 480, int height = 320) : m_width(width), m_height(height) {
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getDisplay == nullptr) {
      fail("no eglGetPlatformDisplayEXT");
      return;
    }
    m_display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, &major, &minor)) {
      fail("no surfaceless display");
      return;
    }
    const EGLint attrs[] = {EGL_SURFACE_TYPE,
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
                            EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(m_display, attrs, &config, 1, &count) || count < 1) {
      fail("no ES 1 pbuffer config");
      return;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
      fail("eglBindAPI");
      return;
    }
    const EGLint surfaceAttrs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttrs);
    if (m_surface == EGL_NO_SURFACE) {
      fail("eglCreatePbufferSurface");
      return;
    }
    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttrs);
    if (m_context == EGL_NO_CONTEXT) {
      fail("eglCreateContext");
      return;
    }
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
      fail("eglMakeCurrent");
      return;
    }
    m_ok = true;
  }
  ~GlContext() {
    if (m_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    // No eglTerminate: the driver stays loaded so leak reports can name its frames.
  }
  bool ok() const { return m_ok; }
  const std::string& error() const { return m_error; }
  int width() const { return m_width; }
  int height() const { return m_height; }

  // The frame as RGBA rows, top row first.
  std::vector<uint8_t> readFrame() const {
    glFinish();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(m_width) * m_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
      std::copy_n(&bottomUp[(m_height - 1 - y) * row], row, &topDown[y * row]);
    return topDown;
  }

 private:
  void fail(const char* what) { m_error = what; }

  int m_width, m_height;
  EGLDisplay m_display = EGL_NO_DISPLAY;
  EGLSurface m_surface = EGL_NO_SURFACE;
  EGLContext m_context = EGL_NO_CONTEXT;
  bool m_ok = false;
  std::string m_error;
};

}  // namespace scene_test
