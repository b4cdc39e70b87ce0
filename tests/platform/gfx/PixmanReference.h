// pixman views of our surfaces, for tests that compare drawing with it byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>

#include <cstdint>
#include <random>

#include "platform/gfx/Surface.h"

namespace gfx_test {

// pixman wants the top row first with a positive stride.
inline pixman_image_t* PixmanView(const plat::Surface& s) {
  // pixman_image_create_bits only borrows the pixels, so the surface must outlive the view, and
  // releasing the view leaves the surface's memory alone.
  EXPECT_EQ(s.Order(), plat::RowOrder::TopDown);
  return pixman_image_create_bits(s.BitsPerPixel() == 32 ? PIXMAN_a8r8g8b8 : PIXMAN_r8g8b8, s.Width(), s.Height(),
                                  reinterpret_cast<uint32_t*>(s.Memory()), s.Stride());
}

inline void FillRandomPremultiplied(plat::Surface& s, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s.Height(); ++y) {
    uint8_t* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      if (s.BitsPerPixel() == 24) {
        for (int c = 0; c < 3; ++c) row[x * 3 + c] = uint8_t(rng());
        continue;
      }
      uint32_t r = rng();
      // The low two bits of the draw choose the kind of pixel: a quarter clear, a quarter opaque,
      // and the rest with the top byte as alpha, so 0x80000002 gives alpha 128.
      uint32_t a = (r & 3) == 0 ? 0 : (r & 3) == 1 ? 255 : (r >> 24);
      uint32_t p = a << 24;
      // The modulus a + 1 keeps each channel in 0 to a, as premultiplied pixels require.
      for (int c = 0; c < 3; ++c) p |= uint32_t(a ? rng() % (a + 1) : 0) << (8 * c);
      reinterpret_cast<uint32_t*>(row)[x] = p;
    }
  }
}

// A copy in the other row order.
inline void CopyInto(const plat::Surface& from, plat::Surface& to, plat::RowOrder order) {
  ASSERT_TRUE(to.Create(from.Width(), from.Height(), from.BitsPerPixel(), order));
  for (int y = 0; y < from.Height(); ++y) {
    std::copy(from.Row(y), from.Row(y) + from.Width() * from.BytesPerPixel(), to.Row(y));
  }
}

// Rows are compared through Row(y), so surfaces of different row order can be equal, and padding
// at the end of a row is ignored.
inline bool SamePixels(const plat::Surface& a, const plat::Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitsPerPixel() != b.BitsPerPixel()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + a.Width() * a.BytesPerPixel(), b.Row(y))) return false;
  }
  return true;
}

}  // namespace gfx_test
