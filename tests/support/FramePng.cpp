/*
 * Converts between raw pixel rows and PNG files by passing a plat::Surface through the image
 * codec. Saving wraps the caller's memory, encodes it and writes the bytes; loading reads the
 * whole file, decodes it and copies out tight rows. Both return false on failure.
 */
#include "tests/support/FramePng.h"

#include <fstream>
#include <iterator>

#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"

namespace testing_support {

bool SaveFramePng(const uint8_t* pixels, int width, int height, int stride, const std::string& path) {
  plat::Surface frame;
  if (!frame.Wrap(const_cast<uint8_t*>(pixels), width, height, 32, stride, plat::RowOrder::TopDown)) return false;
  std::vector<uint8_t> bytes;
  if (!plat::EncodePng(frame, &bytes)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool LoadPngPixels(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plat::Surface image;
  // A missing file reads as no bytes, so it fails here with the outputs untouched.
  if (bytes.empty() || !plat::DecodeImage(bytes.data(), bytes.size(), &image)) return false;
  *width = image.Width();
  *height = image.Height();
  pixels->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  for (int y = 0; y < *height; ++y) {
    // With width 3, the pixel at x 1, y 2 lands at index 7, whatever the surface's own row length.
    for (int x = 0; x < *width; ++x) (*pixels)[static_cast<size_t>(y) * *width + x] = image.Row32(y)[x];
  }
  return true;
}

}  // namespace testing_support
