// A bitmap of the toolkit: 24- or 32-bit pixels (32 = premultiplied, blended when drawn), bottom
// row first, loaded from a file beside the program, the AppRes folder or the built-in resources,
// in the density variant that suits the screen, and scaled to the device once.
#pragma once

#include "base/core/CYObject.h"
#include "base/core/YTypes.h"
#include "platform/gfx/Surface.h"
#include "ui/images/DensityProbe.h"

class YImageStream;

// Image file types by extension.
enum YImageType {
  YIMGTYPE_NONE = 0,
  YIMGTYPE_BMP = 1,
  YIMGTYPE_PNG = 2,
  YIMGTYPE_JPEG = 3,
  YIMGTYPE_GIF = 4
};

// From the text after the last "." (any case): "bmp" 1, "png" 2, "jpg"/"jpeg" 3, "gif" 4, else 0.
int ImageTypeFromExtension(const YWCHAR* path);

class CYImage : public CYObject {
  YDECLARE_CLASS(CYImage)

 public:
  CYImage() = default;
  ~CYImage() override;

  // Replaces the bitmap with cleared pixels; 1 on success.
  virtual int Create(int width, int height, int bitsPerPixel);
  // Deletes the bitmap and clears every field, the density flags too.
  virtual void Free();
  // Scales once from the source density to the device's (metric 8); see the source for the rules.
  virtual int ScaleToDevice(int flags);

  void* GetBits() const { return m_surface.Memory(); }
  void GetSize(int* width, int* height, int* bitsPerPixel) const;
  int GetWidth() const { return m_surface.Width(); }
  int GetHeight() const { return m_surface.Height(); }
  int GetBitsPerPixel() const { return m_surface.BitsPerPixel(); }
  int GetDensityFlags() const { return m_density; }
  plat::Surface& GetSurface() { return m_surface; }
  const plat::Surface& GetSurface() const { return m_surface; }

  // type -1: from the extension. Returns 1 on success.
  int Load(const YWCHAR* path, int type, int flags);
  int LoadFromStream(YImageStream* stream, int type);
  // BMP, PNG, JPEG (quality, 90 when 0 or less) or GIF to an absolute path; the old file is
  // replaced only by a complete new one. type -1: from the extension.
  int Save(const YWCHAR* path, int type, int quality) const;
  // A new bitmap of the size and the same depth; with `stretch` the old picture is scaled into
  // it, otherwise its top-left part is kept.
  int Resize(int width, int height, int stretch);
  // Rows between images of the same depth, clipped to both. Rows count from the top.
  int Copy(int x, int y, int w, int h, const CYImage* src, int srcX, int srcY);
  int StretchCopy(int x, int y, int w, int h, const CYImage* src, int srcX, int srcY, int srcW,
                  int srcH);

 protected:
  friend int LoadImageResource(CYImage* image, const YWCHAR* path, int type, int flags);
  int DecodeBytes(const void* data, size_t size);
  void AddDensityBits(int bits) { m_density |= bits; }
  // Scales the bitmap by device density / source density; 0 when it was scaled already.
  int ScaleBy(int flags, int* deviceDensity, int* sourceDensity);

  plat::Surface m_surface;
  int m_density = 0;
};

// The resource part of Load: the path with "/" and "\" as "_", probed like a file.
int LoadImageResource(CYImage* image, const YWCHAR* path, int type, int flags);
