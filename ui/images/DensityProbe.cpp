/*
 * Finds which density variant of an image name exists and translates density bits into numbers.
 * ProbeDensityVariant takes a candidate order for the device from OrderFor, writes each candidate
 * name into the caller's buffer and asks the exists callback about it. The first hit stays in the
 * buffer and its bits are returned. DensityFromBits later turns such bits into the source density
 * for scaling.
 */
#include "ui/images/DensityProbe.h"

#include "base/text/StrFunctionsW.h"

namespace {

struct Candidate {
  const YWCHAR* tag;  // null: the plain name
  int bits;
};

constexpr Candidate kPlain{nullptr, YIMG_LD};
constexpr Candidate kMd{u"MD", YIMG_MD}, kMdLower{u"-md", YIMG_MD};
constexpr Candidate kHd{u"HD", YIMG_HD}, kHdLower{u"-hd", YIMG_HD};
constexpr Candidate kXhd{u"XHD", YIMG_XHD}, kXhdLower{u"-xhd", YIMG_XHD};
constexpr Candidate kXxhd{u"XXHD", YIMG_XXHD}, kXxhdLower{u"-xxhd", YIMG_XXHD};

// The digit in each table's name is the device density it serves, and each order starts with the
// variant of that same density. All tables hold nine entries, the count the probe loop uses.
constexpr Candidate kOrder2[] = {kPlain, kMd,       kMdLower, kHd,       kHdLower,
                                 kXhd,   kXhdLower, kXxhd,    kXxhdLower};
constexpr Candidate kOrder3[] = {kMd,  kMdLower,  kHd,   kHdLower,  kPlain,
                                 kXhd, kXhdLower, kXxhd, kXxhdLower};
constexpr Candidate kOrder4[] = {kHd,        kHdLower, kXhd,     kXhdLower, kXxhd,
                                 kXxhdLower, kMd,      kMdLower, kPlain};
constexpr Candidate kOrder6[] = {kXhd,     kXhdLower, kXxhd,    kXxhdLower, kHd,
                                 kHdLower, kMd,       kMdLower, kPlain};
constexpr Candidate kOrder8[] = {kXxhd,    kXxhdLower, kXhd,     kXhdLower, kHd,
                                 kHdLower, kMd,        kMdLower, kPlain};

// Densities such as 1, 5 or 7 have no table, and the probe then returns 0 with the name unchanged.
const Candidate* OrderFor(int density) {
  switch (density) {
    case 2: return kOrder2;
    case 3: return kOrder3;
    case 4: return kOrder4;
    case 6: return kOrder6;
    default: return density >= 8 ? kOrder8 : nullptr;
  }
}

}  // namespace

int ProbeDensityVariant(YWCHAR* name, int capacity, int deviceDensity, YExistsFn exists,
                        void* user) {
  const Candidate* order = OrderFor(deviceDensity);
  if (!order || !name || !exists) return 0;
  const int length = StrLenW(name);
  int dot = -1;
  for (int i = 0; i < length; ++i) {
    if (name[i] == u'.') dot = i;
  }
  if (dot < 0) return 0;
  YWCHAR plain[YMAX_PATH];
  // The copy in plain has a fixed size, so longer names are turned away before anything is
  // written.
  if (length >= YMAX_PATH) return 0;
  StrCopyW(plain, name);
  for (int c = 0; c < 9; ++c) {
    const Candidate& candidate = order[c];
    if (!candidate.tag) {
      StrCopyW(name, plain);
    } else {
      const int tagLength = StrLenW(candidate.tag);
      // The longer name and its terminator must fit the buffer; a candidate that does not fit is
      // passed over and the shorter ones still get their turn.
      if (length + tagLength >= capacity) continue;
      for (int i = 0; i < dot; ++i) name[i] = plain[i];
      for (int i = 0; i < tagLength; ++i) name[dot + i] = candidate.tag[i];
      // Counting up to length inclusive moves the terminator too. For "Icon.png" and "HD", dot is
      // 4, so ".png" goes to position 6 and gives "IconHD.png". Reading from plain matters because
      // name still holds the previous candidate.
      for (int i = dot; i <= length; ++i) name[i + tagLength] = plain[i];
    }
    if (exists(name, user)) return candidate.bits;
  }
  StrCopyW(name, plain);
  return 0;
}

int DensityFromBits(int bits) {
  if (bits & YIMG_LD) return 2;
  if (bits & YIMG_MD) return 3;
  if (bits & YIMG_HD) return 4;
  if (bits & YIMG_XHD) return 6;
  if (bits & YIMG_XXHD) return 8;
  return 0;
}
