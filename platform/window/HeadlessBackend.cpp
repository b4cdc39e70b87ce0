// The headless backend: the frame lives in memory, input is injected, presenting only counts.
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/window/WindowBackend.h"

namespace plat {

namespace {

class HeadlessBackend final : public WindowBackend {
 public:
  ~HeadlessBackend() override { std::free(m_pixels); }
  const char* Name() const override { return "headless"; }

  bool OpenMainWindow(const char*, int32_t width, int32_t height, Frame* frame) override {
    size_t stride = static_cast<size_t>(width) * 4;
    m_pixels = static_cast<uint8_t*>(std::malloc(stride * static_cast<size_t>(height)));
    if (!m_pixels) return false;
    // Opaque white until something paints, as on screen.
    std::memset(m_pixels, 0xFF, stride * static_cast<size_t>(height));
    *frame = {m_pixels, width, height, static_cast<int32_t>(stride)};
    return true;
  }

  void CloseMainWindow() override {
    std::free(m_pixels);
    m_pixels = nullptr;
  }

  void Present(const Rect&) override {}

 private:
  uint8_t* m_pixels = nullptr;
};

}  // namespace

WindowBackend* CreateHeadlessBackend() { return new (std::nothrow) HeadlessBackend(); }

}  // namespace plat
