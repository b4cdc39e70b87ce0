// Image files in memory to surfaces and back. Decoding picks the format by the file's signature
// and always yields a new 32-bit premultiplied surface (bottom row first); sides above
// Surface::kMaxSide or more than Surface::kMaxPixels pixels are refused before anything is
// allocated, and every read, palette index and run is bounded by the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/Surface.h"

namespace plat {

enum class ImageFormat { Unknown = 0, Bmp = 1, Png = 2, Jpeg = 3, Gif = 4 };

ImageFormat SniffImageFormat(const uint8_t* data, size_t size);

bool DecodeImage(const uint8_t* data, size_t size, Surface* out);
bool DecodePng(const uint8_t* data, size_t size, Surface* out);
bool DecodeJpeg(const uint8_t* data, size_t size, Surface* out);
bool DecodeGif(const uint8_t* data, size_t size, Surface* out);
bool DecodeBmp(const uint8_t* data, size_t size, Surface* out);

// Encodes a 24- or 32-bit surface. PNG and BMP keep the alpha (straight, not premultiplied);
// JPEG drops it (premultiplied colour is colour over black) and takes a quality of 1..100
// (90 for 0 or less); GIF keeps pixels of alpha >= 128 and maps colours to at most 255 entries.
bool EncodeImage(const Surface& image, ImageFormat format, int quality, std::vector<uint8_t>* out);
bool EncodePng(const Surface& image, std::vector<uint8_t>* out);
bool EncodeJpeg(const Surface& image, int quality, std::vector<uint8_t>* out);
bool EncodeBmp(const Surface& image, std::vector<uint8_t>* out);
bool EncodeGif(const Surface& image, std::vector<uint8_t>* out);

}  // namespace plat
