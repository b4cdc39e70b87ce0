// A block of pixels: 24-bit BGR or 32-bit premultiplied BGRA, rows padded to 4 bytes. A surface
// either owns its memory (bottom row first by default, as a device-independent bitmap) or lies
// over memory the caller owns, such as a window's frame buffer, in either row order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

enum class RowOrder { TopDown, BottomUp };

class Surface {
 public:
  // Decoders and creators refuse anything larger before allocating.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = 32 * 1024 * 1024;

  Surface() = default;
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  // New cleared pixels of our own. Depth 24 or 32; sides 1..kMaxSide, at most kMaxPixels.
  bool Create(int width, int height, int bitsPerPixel, RowOrder order = RowOrder::BottomUp);
  // Lies over `memory`, the lowest address of the block (for bottom-up rows that is the bottom
  // row). `strideBytes` is the distance between rows and must hold a row. Nothing is copied.
  bool Wrap(void* memory, int width, int height, int bitsPerPixel, int strideBytes, RowOrder order);
  // Drops the pixels (freeing them when owned).
  void Reset();

  bool IsValid() const { return m_top != nullptr; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int BitsPerPixel() const { return m_bitsPerPixel; }
  int BytesPerPixel() const { return m_bitsPerPixel / 8; }
  int Stride() const { return m_stride; }
  RowOrder Order() const { return m_order; }
  // The lowest address of the block, as a bitmap's bits.
  uint8_t* Memory() const { return m_memory; }

  // Row y counted from the top (0 = top row).
  uint8_t* Row(int y) const { return m_top + static_cast<ptrdiff_t>(y) * m_step; }
  uint32_t* Row32(int y) const { return reinterpret_cast<uint32_t*>(Row(y)); }

  // 4-byte-aligned stride of a row; 0 for a bad width or depth.
  static int StrideFor(int width, int bitsPerPixel);
  static bool SizeAllowed(int64_t width, int64_t height);

 private:
  void SetLayout(uint8_t* memory, int width, int height, int bitsPerPixel, int stride,
                 RowOrder order);

  uint8_t* m_memory = nullptr;
  uint8_t* m_top = nullptr;
  ptrdiff_t m_step = 0;
  int m_width = 0;
  int m_height = 0;
  int m_bitsPerPixel = 0;
  int m_stride = 0;
  RowOrder m_order = RowOrder::BottomUp;
  bool m_owned = false;
};

}  // namespace plat
