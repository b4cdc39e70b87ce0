// A real Mesa GL ES 1.1 context on a surfaceless EGL pbuffer (480 x 320 by default), frame
// read-back and comparison with golden PNGs (through ImageMagick).
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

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

// A pixel of a top-down RGBA frame, with the engine's y (origin bottom-left).
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}
inline Rgba PixelAt(const std::vector<uint8_t>& frame, int width, int height, int x, int yUp) {
  size_t i = (static_cast<size_t>(height - 1 - yUp) * width + x) * 4;
  return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

inline std::string FramesDir() {
  std::string dir = std::string(TINKLA_BINARY_DIR) + "/scene2d-frames";
  std::filesystem::create_directories(dir);
  return dir;
}

inline bool WriteRaw(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

// Writes a top-down RGBA frame as a PNG.
inline bool WritePng(const std::string& path, const std::vector<uint8_t>& frame, int w, int h) {
  std::string raw = path + ".rgba";
  if (!WriteRaw(raw, frame)) return false;
  bool ok = testing_support::RunOk({"convert", "-size", std::to_string(w) + "x" + std::to_string(h),
                                    "-depth", "8", "rgba:" + raw, path});
  std::filesystem::remove(raw);
  return ok;
}

// Compares the frame with tests/platform/scene2d/golden/<name>.png: every channel within 4 on at
// least 99.5 % of the pixels. The frame is always written to the build's scene2d-frames folder;
// on a mismatch a difference image is written beside it.
inline ::testing::AssertionResult MatchesGolden(const std::string& name,
                                                const std::vector<uint8_t>& frame, int w, int h) {
  std::string framePath = FramesDir() + "/" + name + ".png";
  if (!WritePng(framePath, frame, w, h))
    return ::testing::AssertionFailure() << "cannot write " << framePath;
  std::string golden =
      testing_support::SourcePath("tests/platform/scene2d/golden/" + name + ".png");
  if (!std::filesystem::exists(golden))
    return ::testing::AssertionFailure() << "no golden " << golden << "; frame in " << framePath;
  std::string raw = FramesDir() + "/" + name + ".golden.rgba";
  if (!testing_support::RunOk({"convert", golden, "-depth", "8", "rgba:" + raw}))
    return ::testing::AssertionFailure() << "cannot decode " << golden;
  std::string bytes = testing_support::ReadFileBytes(raw);
  std::filesystem::remove(raw);
  if (bytes.size() != frame.size())
    return ::testing::AssertionFailure() << "golden size differs: " << golden;
  size_t pixels = frame.size() / 4, off = 0;
  std::vector<uint8_t> diff(frame.size(), 255);
  for (size_t i = 0; i < pixels; ++i) {
    bool bad = false;
    for (int c = 0; c < 4; ++c) {
      int d = std::abs(int(frame[i * 4 + c]) - int(uint8_t(bytes[i * 4 + c])));
      if (c < 3) diff[i * 4 + c] = static_cast<uint8_t>(std::min(255, d * 8));
      bad = bad || d > 4;
    }
    off += bad ? 1 : 0;
  }
  if (off * 1000 <= pixels * 5) return ::testing::AssertionSuccess();
  WritePng(FramesDir() + "/" + name + ".diff.png", diff, w, h);
  return ::testing::AssertionFailure() << off << " of " << pixels << " pixels differ from "
                                       << golden << "; frame and diff in " << FramesDir();
}

}  // namespace scene_test
