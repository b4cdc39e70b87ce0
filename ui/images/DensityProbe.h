// Density variants of an image name: "Name.png" has variants "NameMD.png", "Name-md.png",
// "NameHD.png", ... The probe tries them in an order that depends on the device density and
// reports the density bits of the first that exists.
#pragma once

#include "base/core/YTypes.h"

// Source-density bits of an image: low byte = device density it was scaled to.
enum YImageDensity {
  YIMG_LD = 0x100,
  YIMG_MD = 0x200,
  YIMG_HD = 0x400,
  YIMG_AUTO = 0x800,  // in a load request: choose the variant
  YIMG_XHD = 0x1000,
  YIMG_XXHD = 0x2000,
  YIMG_NO_SCALE = 0x8000,  // in a New... request: do not scale to the device
};

using YExistsFn = int (*)(const YWCHAR* name, void* user);

// `name` (a buffer of `capacity` characters) holds the plain name on entry and the winning
// candidate on exit (the plain name when none wins). Returns that candidate's bits, 0 when
// none exists, the name has no ".", or the density has no probe order.
int ProbeDensityVariant(YWCHAR* name, int capacity, int deviceDensity, YExistsFn exists,
                        void* user);

// The density a bit stands for (0x100 -> 2, 0x200 -> 3, 0x400 -> 4, 0x1000 -> 6, 0x2000 -> 8),
// tested in that order; 0 when none is set.
int DensityFromBits(int bits);
