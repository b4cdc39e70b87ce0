// BMP read by hand: core and Windows info headers (12 to 124 bytes), 1, 2, 4 and 8-bit palettes,
// 16, 24 and 32-bit pixels, bit-field masks (with alpha), RLE4 and RLE8, bottom-up and top-down
// rows. Every offset, palette index and run is checked against the input; a file that ends
// before its pixels fails.
#include <cstring>
#include <vector>

#include "platform/gfx/PixelMath.h"
#include "platform/image/ImageCodec.h"

namespace plat {

namespace {

// The values are the ones stored in the file's compression field, so they must not be renumbered.
enum Compression { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Put together byte by byte, so neither the alignment of `p` nor the machine's byte order matters.
uint32_t Le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// One colour channel described by a mask: its shift and the largest value it holds.
struct Channel {
  int shift = 0;
  int bits = 0;
  uint32_t max = 0;

  // Trailing zeros give the shift and the rest gives the maximum: 0x7c00 becomes shift 10, max 31,
  // bits 5. A zero mask leaves max at 0, which Read takes as "no such channel".
  explicit Channel(uint32_t mask = 0) {
    if (!mask) return;
    while (!(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    max = mask;
    while (mask) {
      mask >>= 1;
      ++bits;
    }
  }
  // Widened to 8 bits by repeating the value's bits (5-bit 24 gives 198); wider ones keep their
  // top 8 bits.
  uint32_t Read(uint32_t value, uint32_t absent) const {
    if (!max) return absent;
    uint32_t v = (value >> shift) & max;
    if (bits >= 8) return v >> (bits - 8);
    uint32_t out = v << (8 - bits);
    // Each pass doubles the number of filled bits, so even one bit reaches full range: 128, 192,
    // 240, 255.
    for (int filled = bits; filled < 8; filled *= 2) out |= out >> filled;
    return out & 0xff;
  }
};

// What the decoder needs from either header kind. Width and height are 64-bit so that the most
// negative 32-bit height can be negated without overflow.
struct Header {
  int64_t width = 0, height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  uint32_t compression = kRgb;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  uint32_t paletteOffset = 0, paletteEntryBytes = 4, paletteCount = 0;
  uint32_t pixelOffset = 0;
};

// Fills `h` and refuses combinations the pixel loops have no case for. On false `h` may be half
// filled and must not be used.
bool ReadHeader(const uint8_t* data, size_t size, Header* h) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
  h->pixelOffset = Le32(data + 10);
  const uint8_t* info = data + 14;
  const uint32_t infoSize = Le32(info);
  if (infoSize < 12 || infoSize > size - 14) return false;
  uint32_t colorsUsed = 0;
  // The 12-byte core header has unsigned 16-bit sizes and 3-byte palette entries, and no
  // compression field, so kRgb stays.
  if (infoSize == 12) {
    h->width = Le16(info + 4);
    h->height = Le16(info + 6);
    h->bitsPerPixel = int(Le16(info + 10));
    h->paletteEntryBytes = 3;
  } else {
    if (infoSize < 40) return false;
    h->width = int32_t(Le32(info + 4));
    h->height = int32_t(Le32(info + 8));
    h->bitsPerPixel = int(Le16(info + 14));
    h->compression = Le32(info + 16);
    colorsUsed = Le32(info + 32);
    // A negative height marks rows stored top first; from here on the height is positive.
    if (h->height < 0) {
      h->topDown = true;
      h->height = -h->height;
    }
  }
  h->paletteOffset = 14 + infoSize;
  if (h->compression == kBitFields || h->compression == kAlphaBitFields) {
    const int count = h->compression == kAlphaBitFields ? 4 : 3;
    const uint8_t* masks = info + 40;
    if (infoSize < 52) {  // the masks follow a 40-byte header
      if (size < size_t(14) + infoSize + 4 * count) return false;
      h->paletteOffset += 4 * count;
    }
    for (int i = 0; i < count; ++i) h->masks[i] = Le32(masks + 4 * i);
    // Headers of 56 bytes or more carry an alpha mask of their own, even when the compression
    // value announces only three masks.
    if (infoSize >= 56) h->masks[3] = Le32(masks + 12);
    if (h->bitsPerPixel != 16 && h->bitsPerPixel != 32) return false;
  } else if (h->compression == kRle8) {
    if (h->bitsPerPixel != 8 || h->topDown) return false;
  } else if (h->compression == kRle4) {
    if (h->bitsPerPixel != 4 || h->topDown) return false;
  } else if (h->compression != kRgb) {
    return false;
  } else if (h->bitsPerPixel == 16) {
    // Plain 16-bit pixels are 5-5-5. The alpha mask stays zero here and for plain 32-bit pixels,
    // so the spare bits are ignored and the picture is opaque.
    h->masks[0] = 0x7c00;
    h->masks[1] = 0x03e0;
    h->masks[2] = 0x001f;
  } else if (h->bitsPerPixel == 32) {
    h->masks[0] = 0xff0000;
    h->masks[1] = 0xff00;
    h->masks[2] = 0xff;
  }
  switch (h->bitsPerPixel) {
    case 1:
    case 2:
    case 4:
    case 8:
      // Zero or too large a count means the full palette: at 8 bits, 16 stays 16, while 0 and 300
      // both give 256. The count thus never exceeds the decoder's 256 entries.
      h->paletteCount =
          colorsUsed && colorsUsed < (1u << h->bitsPerPixel) ? colorsUsed : 1u << h->bitsPerPixel;
      break;
    case 16:
    case 24:
    case 32: break;
    default: return false;
  }
  if (!Surface::SizeAllowed(h->width, h->height)) return false;
  // A palette cut short by the file keeps the entries that are there.
  if (h->paletteCount) {
    if (h->paletteOffset > size) return false;
    // With 100 bytes of file, the palette at 54 and 4-byte entries, 46 / 4 leaves 11 whole
    // entries.
    uint32_t fit = uint32_t((size - h->paletteOffset) / h->paletteEntryBytes);
    if (fit < h->paletteCount) h->paletteCount = fit;
  }
  // Later code computes `size - pixelOffset` unsigned, which would wrap if the offset lay past the
  // end.
  return h->pixelOffset <= size;
}

// Palette indexes of an RLE picture, bottom row first; -1 where no pixel was set.
bool DecodeRle(const uint8_t* data, size_t size, const Header& h, std::vector<int16_t>* indexes) {
  const int width = int(h.width), height = int(h.height);
  indexes->assign(size_t(width) * height, -1);
  size_t pos = h.pixelOffset;
  int x = 0, y = 0;
  const bool four = h.compression == kRle4;
  auto put = [&](int value) {
    if (x < width && y < height) (*indexes)[size_t(y) * width + x] = int16_t(value);
    ++x;
  };
  while (y < height) {
    if (size - pos < 2) return false;
    const uint8_t count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count) {
      // In RLE4 the two nibbles of `value` alternate, high one first: count 3 with 0x5A gives 5,
      // 10, 5. A run past the right edge is cut off and does not wrap to the next row.
      for (int i = 0; i < count && x < width; ++i)
        put(four ? (i & 1 ? value & 15 : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      return true;
    } else if (value == 2) {  // move by (dx, dy)
      // The pixels jumped over keep -1 and come out transparent.
      if (size - pos < 2) return false;
      x += data[pos];
      y += data[pos + 1];
      pos += 2;
    } else {  // `value` literal pixels, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1) / 2 : value;
      // Five RLE4 literals take 3 bytes and are padded to 4. The padding has to be skipped too, or
      // the next pair would be read one byte off.
      const size_t padded = (bytes + 1) & ~size_t{1};
      if (size - pos < padded) return false;
      for (int i = 0; i < value; ++i) {
        uint8_t b = data[pos + (four ? i / 2 : i)];
        if (x < width) put(four ? (i & 1 ? b & 15 : b >> 4) : b);
      }
      pos += padded;
    }
  }
  return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Surface* out) {
  out->Reset();
  Header h;
  if (!data || !ReadHeader(data, size, &h)) return false;
  const int width = int(h.width), height = int(h.height);
  uint32_t palette[256];
  // Entries the file doesn't supply stay opaque black, so an index beyond a short palette still
  // reads a defined colour.
  for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xff000000u;
  for (uint32_t i = 0; i < h.paletteCount; ++i) {
    const uint8_t* e = data + h.paletteOffset + i * h.paletteEntryBytes;
    palette[i] = 0xff000000u | (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
  }
  std::vector<int16_t> rle;
  const bool isRle = h.compression == kRle8 || h.compression == kRle4;
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 30 bytes, and (240 + 31) / 32 * 4 gives
  // 32.
  const size_t stride = ((size_t(width) * h.bitsPerPixel + 31) / 32) * 4;
  if (isRle) {
    // The input is checked in full before Create, so a bad file leaves `out` reset and the loops
    // below cannot fail.
    if (!DecodeRle(data, size, h, &rle)) return false;
  } else if ((size - h.pixelOffset) / stride < size_t(height)) {
    return false;
  }
  if (!out->Create(width, height, 32)) return false;
  const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
  for (int fileRow = 0; fileRow < height; ++fileRow) {
    uint32_t* target = out->Row32(h.topDown ? fileRow : height - 1 - fileRow);
    if (isRle) {
      const int16_t* idx = rle.data() + size_t(fileRow) * width;
      for (int x = 0; x < width; ++x) target[x] = idx[x] < 0 ? 0 : palette[idx[x]];
      continue;
    }
    const uint8_t* src = data + h.pixelOffset + fileRow * stride;
    for (int x = 0; x < width; ++x) {
      switch (h.bitsPerPixel) {
        case 1:
        case 2:
        case 4:
        case 8: {
          const int bits = h.bitsPerPixel;
          const size_t bit = size_t(x) * bits;
          // The leftmost pixel sits in the highest bits. At 2 bits, x = 5 starts at bit 10: byte
          // 1, shifted right by 8 - 2 - 2 = 4, masked with 3.
          const int index = (src[bit / 8] >> (8 - bits - int(bit % 8))) & ((1 << bits) - 1);
          target[x] = palette[index];
          break;
        }
        case 24:
          target[x] = 0xff000000u | (uint32_t{src[x * 3 + 2]} << 16) |
                      (uint32_t{src[x * 3 + 1]} << 8) | src[x * 3];
          break;
        default: {
          const uint32_t v = h.bitsPerPixel == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
          // File colours are taken as straight and the surface holds premultiplied ones. An absent
          // alpha channel reads as 255, an absent colour as 0.
          target[x] = Premultiply((alpha.Read(v, 255) << 24) | (red.Read(v, 0) << 16) |
                                  (green.Read(v, 0) << 8) | blue.Read(v, 0));
          break;
        }
      }
    }
  }
  return true;
}

}  // namespace plat
