// The check every image decoder's fuzz target makes: a picture that is accepted has a size within
// the limits and every pixel premultiplied (no channel above its alpha); a refused one is left empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/ImageCodec.h"

template <typename Decode>
int CheckImageDecode(Decode decode, const uint8_t* data, size_t size) {
  // An exact-size copy, so that a read past the input is caught.
  const std::vector<uint8_t> input(data, data + size);
  plat::Surface picture;
  if (!decode(input.data(), input.size(), &picture)) {
    if (picture.IsValid()) __builtin_trap();
    return 0;
  }
  if (!plat::Surface::SizeAllowed(picture.Width(), picture.Height())) __builtin_trap();
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* row = picture.Row32(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const uint32_t a = row[x] >> 24;
      if (((row[x] >> 16) & 0xff) > a || ((row[x] >> 8) & 0xff) > a || (row[x] & 0xff) > a) __builtin_trap();
    }
  }
  return 0;
}
