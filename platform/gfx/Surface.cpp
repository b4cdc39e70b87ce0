/*
 * Manages a pixel block that is either allocated by Create or borrowed through Wrap. Both first
 * drop the old pixels, so a failed call leaves the surface empty, and both end in SetLayout, which
 * turns the row order into a top pointer and a signed step. m_owned alone decides whether Reset
 * frees the memory.
 */
#include "platform/gfx/Surface.h"

#include <cstdlib>
#include <utility>

namespace plat {

Surface::~Surface() { Reset(); }

Surface::Surface(Surface&& other) noexcept { *this = std::move(other); }

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    Reset();
    m_memory = other.m_memory;
    m_top = other.m_top;
    m_step = other.m_step;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_stride = other.m_stride;
    m_order = other.m_order;
    m_owned = other.m_owned;
    // Ownership must be taken away before the Reset below, which would otherwise free the memory
    // this surface now uses.
    other.m_owned = false;
    other.Reset();
  }
  return *this;
}

int Surface::StrideFor(int width, int bitsPerPixel) {
  if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width <= 0 || width > kMaxSide) return 0;
  // Rounds up to a multiple of 4: five 24-bit pixels take 15 bytes, so the stride is 16.
  return (width * (bitsPerPixel / 8) + 3) & ~3;
}

bool Surface::SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

bool Surface::Create(int width, int height, int bitsPerPixel, RowOrder order) {
  Reset();
  int stride = StrideFor(width, bitsPerPixel);
  if (!stride || !SizeAllowed(width, height)) return false;
  auto* memory = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(stride) * height, 1));
  if (!memory) return false;
  SetLayout(memory, width, height, bitsPerPixel, stride, order);
  m_owned = true;
  return true;
}

bool Surface::Wrap(void* memory, int width, int height, int bitsPerPixel, int strideBytes,
                   RowOrder order) {
  Reset();
  if (!memory || (bitsPerPixel != 24 && bitsPerPixel != 32) || width <= 0 || height <= 0 ||
      width > kMaxSide || height > kMaxSide || strideBytes < width * (bitsPerPixel / 8)) {
    return false;
  }
  SetLayout(static_cast<uint8_t*>(memory), width, height, bitsPerPixel, strideBytes, order);
  return true;
}

void Surface::SetLayout(uint8_t* memory, int width, int height, int bitsPerPixel, int stride,
                        RowOrder order) {
  m_memory = memory;
  m_width = width;
  m_height = height;
  m_bitsPerPixel = bitsPerPixel;
  m_stride = stride;
  m_order = order;
  if (order == RowOrder::TopDown) {
    m_top = memory;
    m_step = stride;
  } else {
    // With 3 rows and a stride of 16, the top row starts at byte 32 and each row down steps back
    // by 16.
    m_top = memory + static_cast<ptrdiff_t>(height - 1) * stride;
    m_step = -static_cast<ptrdiff_t>(stride);
  }
}

void Surface::Reset() {
  if (m_owned) std::free(m_memory);
  m_memory = nullptr;
  m_top = nullptr;
  m_step = 0;
  m_width = m_height = m_bitsPerPixel = m_stride = 0;
  m_order = RowOrder::BottomUp;
  m_owned = false;
}

}  // namespace plat
