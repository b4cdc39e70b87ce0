// A real Mesa GL ES 1.1 context on a surfaceless EGL pbuffer (480 x 320 by default) and frame
// read-back, through the same set-up as the GL container; for tests and benchmarks alike.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/GlPbuffer.h"

namespace scene_test {

class GlContext {
 public:
  // Check ok() before use; error() says what failed.
  explicit GlContext(int width = 480, int height = 320) : m_width(width), m_height(height) {
    const char* error = nullptr;
    if (!plat::GlOpen(&m_gl, &error)) {
      m_error = error ? error : "GlOpen";
      return;
    }
    if (!plat::GlResize(&m_gl, width, height)) {
      m_error = "no pbuffer";
      return;
    }
    m_ok = true;
  }
  ~GlContext() { plat::GlClose(&m_gl); }
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool ok() const { return m_ok; }
  const std::string& error() const { return m_error; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  bool makeCurrent() const { return plat::GlMakeCurrent(&m_gl); }

  // The frame as RGBA rows, top row first.
  std::vector<uint8_t> readFrame() const {
    std::vector<uint8_t> frame;
    readFrame(&frame);
    return frame;
  }
  // The same into `frame`, which keeps its storage from frame to frame.
  void readFrame(std::vector<uint8_t>* frame) const {
    frame->resize(static_cast<size_t>(m_width) * m_height * 4);
    plat::GlReadRgba(&m_gl, frame->data());
  }

 private:
  int m_width, m_height;
  plat::GlSurface m_gl{};
  bool m_ok = false;
  std::string m_error;
};

}  // namespace scene_test
