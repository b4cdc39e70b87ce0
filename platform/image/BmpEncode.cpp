// BMP written by hand, bottom row first: 24-bit images as plain 24-bit pixels, 32-bit ones as
// 32-bit bit fields with straight alpha under a version-4 header, which readers honour.
#include "platform/gfx/PixelMath.h"
#include "platform/image/ImageCodec.h"

namespace plat {

namespace {

void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace

bool EncodeBmp(const Surface& image, std::vector<uint8_t>* out) {
  out->clear();
  if (!image.IsValid()) return false;
  const bool alpha = image.BitsPerPixel() == 32;
  const uint32_t infoSize = alpha ? 108 : 40;
  const uint32_t stride =
      alpha ? uint32_t(image.Width()) * 4 : (uint32_t(image.Width()) * 3 + 3) & ~3u;
  const uint32_t imageBytes = stride * uint32_t(image.Height());
  const uint32_t offset = 14 + infoSize;
  out->reserve(offset + imageBytes);
  out->push_back('B');
  out->push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, infoSize);
  Put32(out, uint32_t(image.Width()));
  Put32(out, uint32_t(image.Height()));
  Put16(out, 1);
  Put16(out, alpha ? 32 : 24);
  Put32(out, alpha ? 3 : 0);  // bit fields or plain
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  if (alpha) {
    Put32(out, 0x00ff0000u);
    Put32(out, 0x0000ff00u);
    Put32(out, 0x000000ffu);
    Put32(out, 0xff000000u);
    Put32(out, 0x73524742u);                     // 'sRGB'
    for (int i = 0; i < 12; ++i) Put32(out, 0);  // end points and gamma, unused with sRGB
  }
  for (int y = image.Height() - 1; y >= 0; --y) {
    const uint8_t* row = image.Row(y);
    if (alpha) {
      for (int x = 0; x < image.Width(); ++x)
        Put32(out, Unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]));
    } else {
      out->insert(out->end(), row, row + image.Width() * 3);
      for (uint32_t pad = uint32_t(image.Width()) * 3; pad < stride; ++pad) out->push_back(0);
    }
  }
  return true;
}

}  // namespace plat
