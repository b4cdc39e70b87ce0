// The GL container's per-frame cost beyond drawing: the read-back of a 480 x 320 pbuffer into the
// window's 32-bit frame (glFinish, glReadPixels, the flip and the RGBA to BGRA swizzle), beside a
// bare glReadPixels of the same pbuffer as its peer. A frame runs every 15 ms.
#include <benchmark/benchmark.h>
#include <GLES/gl.h>

#include <cstdint>
#include <vector>

#include "platform/gl/GlPbuffer.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;

struct Gl {
  Gl() { ok = plat::GlOpen(&gl, nullptr) && plat::GlResize(&gl, kWidth, kHeight); }
  ~Gl() { plat::GlClose(&gl); }
  plat::GlSurface gl{};
  bool ok = false;
};

void Clear(int i) {
  glClearColor(static_cast<float>(i & 1), 0.5f, 0.25f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void BM_ReadIntoFrame(benchmark::State& state) {
  Gl gl;
  if (!gl.ok) {
    state.SkipWithError("no surfaceless EGL");
    return;
  }
  std::vector<uint8_t> frame(kWidth * kHeight * 4);
  int i = 0;
  for (auto _ : state) {
    Clear(i++);
    plat::Rect r = plat::GlReadInto(&gl.gl, frame.data(), kWidth, kHeight, kWidth * 4, {0, 0},
                                    {0, 0, kWidth, kHeight});
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_ReadIntoFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareReadPixels(benchmark::State& state) {
  Gl gl;
  if (!gl.ok) {
    state.SkipWithError("no surfaceless EGL");
    return;
  }
  std::vector<uint8_t> rows(kWidth * kHeight * 4);
  int i = 0;
  for (auto _ : state) {
    Clear(i++);
    glFinish();
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_BareReadPixels)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
