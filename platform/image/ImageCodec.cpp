/*
 * Routes image data to the codec for its format. Decoding trusts the leading bytes alone, while
 * encoding goes by the caller's choice, and only JPEG receives the quality.
 */
#include "platform/image/ImageCodec.h"

#include <cstring>

namespace plat {

// Each size test comes before its comparison, so short input gives Unknown and is not read past
// its end.
ImageFormat SniffImageFormat(const uint8_t* data, size_t size) {
  if (!data) return ImageFormat::Unknown;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::Png;
  if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return ImageFormat::Jpeg;
  if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
    return ImageFormat::Gif;
  }
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFormat::Bmp;
  return ImageFormat::Unknown;
}

bool DecodeImage(const uint8_t* data, size_t size, Surface* out) {
  switch (SniffImageFormat(data, size)) {
    case ImageFormat::Png: return DecodePng(data, size, out);
    case ImageFormat::Jpeg: return DecodeJpeg(data, size, out);
    case ImageFormat::Gif: return DecodeGif(data, size, out);
    case ImageFormat::Bmp: return DecodeBmp(data, size, out);
    // An unknown format leaves `out` untouched, whereas the BMP and GIF decoders reset it first.
    default: return false;
  }
}

bool EncodeImage(const Surface& image, ImageFormat format, int quality, std::vector<uint8_t>* out) {
  switch (format) {
    case ImageFormat::Png: return EncodePng(image, out);
    case ImageFormat::Jpeg: return EncodeJpeg(image, quality, out);
    case ImageFormat::Gif: return EncodeGif(image, out);
    case ImageFormat::Bmp: return EncodeBmp(image, out);
    default: return false;
  }
}

}  // namespace plat
