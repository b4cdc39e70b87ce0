/*
 * Holds the pixels of a bitmap in one surface and loads, saves, copies and scales them. Encoded
 * bytes pass through DecodeBytes into the surface, and Save goes the other way. ScaleToDevice runs
 * ScaleBy, which resizes through Resize and StretchCopy and marks the density word so that it
 * happens once. Resize, Copy and StretchCopy work between surfaces of equal depth.
 */
#include "ui/images/CYImage.h"

#include <vector>

#include "base/files/FileReplace.h"
#include "platform/gfx/Blit.h"
#include "platform/gfx/Dc.h"
#include "platform/image/ImageCodec.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/BilinearScale.h"
#include "ui/images/YImageStream.h"

YIMPLEMENT_CREATABLE(CYImage, CYObject)

namespace {

// Only A to Z in the file's extension are lowered, so name must be given in lower case. Both texts
// must end together: "jpe" does not match "jpeg".
bool ExtensionIs(const YWCHAR* ext, const char* name) {
  for (; *ext && *name; ++ext, ++name) {
    YWCHAR c = *ext >= u'A' && *ext <= u'Z' ? YWCHAR(*ext - u'A' + u'a') : *ext;
    if (c != YWCHAR(*name)) return false;
  }
  return !*ext && !*name;
}

}  // namespace

// The text after the last dot is compared whole, so a dot in a folder name, as in "a.png/file",
// yields "png/file" and matches no type.
int ImageTypeFromExtension(const YWCHAR* path) {
  if (!path) return YIMGTYPE_NONE;
  const YWCHAR* dot = nullptr;
  for (const YWCHAR* p = path; *p; ++p) {
    if (*p == u'.') dot = p;
  }
  if (!dot) return YIMGTYPE_NONE;
  const YWCHAR* ext = dot + 1;
  if (ExtensionIs(ext, "bmp")) return YIMGTYPE_BMP;
  if (ExtensionIs(ext, "png")) return YIMGTYPE_PNG;
  if (ExtensionIs(ext, "jpg") || ExtensionIs(ext, "jpeg")) return YIMGTYPE_JPEG;
  if (ExtensionIs(ext, "gif")) return YIMGTYPE_GIF;
  return YIMGTYPE_NONE;
}

CYImage::~CYImage() { m_surface.Reset(); }

int CYImage::Create(int width, int height, int bitsPerPixel) {
  return m_surface.Create(width, height, bitsPerPixel) ? 1 : 0;
}

// Clearing the density word also removes the mark of an earlier scaling, so a bitmap loaded
// afterwards can be scaled again.
void CYImage::Free() {
  m_surface.Reset();
  m_density = 0;
}

void CYImage::GetSize(int* width, int* height, int* bitsPerPixel) const {
  if (width) *width = m_surface.Width();
  if (height) *height = m_surface.Height();
  if (bitsPerPixel) *bitsPerPixel = m_surface.BitsPerPixel();
}

// A nonzero low byte of m_density means already scaled. The two densities are reported so that an
// image list can scale its cells by the same ratio; they stay 0 when there is nothing to scale by,
// although the result is 1. A side of 30 pixels with source density 4 on a device of density 6
// becomes 30 * 6 / 4 = 45.
int CYImage::ScaleBy(int flags, int* deviceDensity, int* sourceDensity) {
  *deviceDensity = *sourceDensity = 0;
  if (!m_surface.IsValid() || (m_density & 0xff)) return 0;
  const int s = DensityFromBits((flags & YIMG_AUTO) ? m_density : flags);
  if (!s) return 1;
  const int d = GetDeviceMetric(8);
  // The device density is stored in the low byte of m_density, so a value above 255 would spill
  // into the source-density bits.
  if (d <= 0 || d > 0xff) return 1;
  *deviceDensity = d;
  *sourceDensity = s;
  // Sides stay at least one pixel, however small the image and the ratio.
  int w = int(int64_t{m_surface.Width()} * d / s), h = int(int64_t{m_surface.Height()} * d / s);
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  // The mark is set even when the size does not change, so a second call returns 0 instead of
  // applying the ratio again.
  m_density = (m_density & ~0xff) | d;
  if (w != m_surface.Width() || h != m_surface.Height()) return Resize(w, h, 1);
  return 1;
}

int CYImage::ScaleToDevice(int flags) {
  int d = 0, s = 0;
  return ScaleBy(flags, &d, &s);
}

// Decoding goes into a local surface first, so bytes that cannot be decoded leave the present
// bitmap untouched.
int CYImage::DecodeBytes(const void* data, size_t size) {
  plat::Surface decoded;
  if (!plat::DecodeImage(static_cast<const uint8_t*>(data), size, &decoded)) return 0;
  m_surface = std::move(decoded);
  return 1;
}

// The stream is read from its start, whatever its current position, and a short read counts as
// failure. Read takes a 32-bit count, hence the size limit. The type argument is ignored.
int CYImage::LoadFromStream(YImageStream* stream, int) {
  if (!stream || !stream->GetStream()) return 0;
  YMemoryStream* s = stream->GetStream();
  STATSTG stat{};
  if (s->Stat(&stat, 1) != S_OK || stat.size > UINT32_MAX) return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
  uint32_t got = 0;
  if (s->Seek(0, STREAM_SEEK_SET, nullptr) != S_OK ||
      s->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &got) != S_OK ||
      got != bytes.size()) {
    return 0;
  }
  return DecodeBytes(bytes.data(), bytes.size());
}

int CYImage::Save(const YWCHAR* path, int type, int quality) const {
  if (!m_surface.IsValid() || !path || !*path) return 0;
  if (type == -1) type = ImageTypeFromExtension(path);
  // This also rejects YIMGTYPE_NONE, the result for an unknown extension. The cast below relies on
  // plat::ImageFormat using the same numbers as YImageType.
  if (type < YIMGTYPE_BMP || type > YIMGTYPE_GIF) return 0;
  std::vector<uint8_t> bytes;
  if (!plat::EncodeImage(m_surface, static_cast<plat::ImageFormat>(type), quality, &bytes))
    return 0;
  return FileWriteReplace(path, bytes.data(), bytes.size());
}

// The old pixels move into a local image that serves as the copy source and dies on return. If the
// new surface cannot be created they move back, so the image keeps its old picture. The density
// word is not changed.
int CYImage::Resize(int width, int height, int stretch) {
  if (!m_surface.IsValid()) return 0;
  CYImage old;
  old.m_surface = std::move(m_surface);
  if (!m_surface.Create(width, height, old.m_surface.BitsPerPixel())) {
    m_surface = std::move(old.m_surface);
    return 0;
  }
  if (stretch) return StretchCopy(0, 0, width, height, &old, 0, 0, old.GetWidth(), old.GetHeight());
  return Copy(0, 0, width, height, &old, 0, 0);
}

int CYImage::Copy(int x, int y, int w, int h, const CYImage* src, int srcX, int srcY) {
  if (!src || !m_surface.IsValid() || !src->m_surface.IsValid() ||
      src->GetBitsPerPixel() != GetBitsPerPixel()) {
    return 0;
  }
  plat::Dc dc(&m_surface);
  return plat::CopyPixels(dc, x, y, w, h, src->m_surface, srcX, srcY) ? 1 : 0;
}

int CYImage::StretchCopy(int x, int y, int w, int h, const CYImage* src, int srcX, int srcY,
                         int srcW, int srcH) {
  if (!src || !m_surface.IsValid() || !src->m_surface.IsValid() ||
      src->GetBitsPerPixel() != GetBitsPerPixel()) {
    return 0;
  }
  // The toolkit's own scaler treats alpha like the colour channels, which suits premultiplied
  // pixels; other depths use the platform's stretch.
  if (GetBitsPerPixel() == 32)
    return BilinearScale(m_surface, x, y, w, h, src->m_surface, srcX, srcY, srcW, srcH);
  plat::Dc dc(&m_surface);
  return plat::StretchPixels(dc, x, y, w, h, src->m_surface, srcX, srcY, srcW, srcH) ? 1 : 0;
}
