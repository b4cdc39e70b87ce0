// Blits of a 480 x 320 frame, ours beside pixman in the same run: a copy and a premultiplied
// source-over of random pixels. Each benchmark times both alternately and reports ns per pixel
// for each and the ratio ours / pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "platform/gfx/Blit.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Surface.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;

// Writes premultiplied pixels: no colour channel exceeds alpha. With an alpha of 0x80 each channel
// falls in 0 to 128, and with 0 all are 0. The same seed and size give the same pixels.
void FillRandom(plat::Surface& s, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      uint32_t a = rng() & 0xff, p = a << 24;
      for (int c = 0; c < 3; ++c) p |= (a ? rng() % (a + 1) : 0) << (8 * c);
      s.Row32(y)[x] = p;
    }
  }
}

// The image borrows the surface's memory, so the surface must outlive it, and releasing the image
// does not free the pixels. pixman takes the stride in bytes.
pixman_image_t* View(const plat::Surface& s) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, s.Width(), s.Height(),
                                  reinterpret_cast<uint32_t*>(s.Memory()), s.Stride());
}

// Both callables must cover the whole frame, because the division below assumes 480 x 320 = 153600
// pixels per call. A total of 15360000 ns over 100 iterations is thus 1 ns per pixel.
template <class Ours, class Theirs>
void Compare(benchmark::State& state, Ours ours, Theirs theirs) {
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, theirsTime{};
  for (auto _ : state) {
    // Alternate which runs first, so that neither always finds the other's data in the cache.
    const bool oursFirst = (state.iterations() & 1) == 0;
    auto t0 = Clock::now();
    oursFirst ? ours() : theirs();
    auto t1 = Clock::now();
    oursFirst ? theirs() : ours();
    auto t2 = Clock::now();
    // The first interval goes to whichever side ran first, matching the order of the two calls
    // above.
    oursTime += oursFirst ? t1 - t0 : t2 - t1;
    theirsTime += oursFirst ? t2 - t1 : t1 - t0;
  }
  const double pixels = double(kWidth) * kHeight * double(state.iterations());
  const double oursNs = std::chrono::duration<double, std::nano>(oursTime).count() / pixels;
  const double theirsNs = std::chrono::duration<double, std::nano>(theirsTime).count() / pixels;
  state.counters["ours_ns_per_px"] = oursNs;
  state.counters["pixman_ns_per_px"] = theirsNs;
  state.counters["ratio"] = oursNs / theirsNs;
}

struct Frames {
  plat::Surface src, dstOurs, dstPixman;
  Frames() {
    src.Create(kWidth, kHeight, 32, plat::RowOrder::TopDown);
    dstOurs.Create(kWidth, kHeight, 32, plat::RowOrder::TopDown);
    dstPixman.Create(kWidth, kHeight, 32, plat::RowOrder::TopDown);
    FillRandom(src, 1);
    // Both destinations take the same seed, so the two sides start from identical pixels; the
    // source has a different one.
    FillRandom(dstOurs, 2);
    FillRandom(dstPixman, 2);
  }
};

void BM_Copy(benchmark::State& state) {
  Frames f;
  plat::Dc dc(&f.dstOurs);
  pixman_image_t* s = View(f.src);
  pixman_image_t* d = View(f.dstPixman);
  Compare(
      state, [&] { plat::CopyPixels(dc, 0, 0, kWidth, kHeight, f.src, 0, 0); },
      [&] {
        // PIXMAN_OP_SRC replaces the destination whatever the alpha, and the null mask means that
        // none is applied.
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
      });
  // The images go before f, whose surfaces own the pixels they point to.
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_Copy);

// Unlike the copy, each blend reads the destination, so an iteration works on what the previous
// one left. Both sides begin with equal pixels and blend the same source.
void BM_Over(benchmark::State& state) {
  Frames f;
  plat::Dc dc(&f.dstOurs);
  pixman_image_t* s = View(f.src);
  pixman_image_t* d = View(f.dstPixman);
  Compare(
      state, [&] { plat::BlendPixels(dc, 0, 0, kWidth, kHeight, f.src, 0, 0, kWidth, kHeight); },
      [&] {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
      });
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_Over);

}  // namespace
