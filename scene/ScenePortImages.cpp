// Pictures and rendered texts of the scene engine's port, held by CYImage objects.
#include <algorithm>
#include <cstring>

#include "base/files/AppPaths.h"
#include "platform/image/ImageCodec.h"
#include "scene/ScenePort.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/CYImage.h"
#include "ui/images/ImageCache.h"
#include "ui/images/YImageStream.h"

namespace scene_port {
namespace {

// Choose the density variant for the device, and keep its pixels as they are.
constexpr int kLoadFlags = YIMG_AUTO | YIMG_NO_SCALE;

int DensityKind(int flags) {
  if (flags & YIMG_LD) return 1;
  if (flags & YIMG_MD) return 2;
  if (flags & YIMG_HD) return 3;
  return 0;  // XHD, XXHD or none: density 1.0
}

// The image's pixels as the engine's picture; the image becomes its owner.
bool Describe(CYImage* image, int densityKind, cocos2d::CCPortImage* out) {
  if (image == nullptr || image->GetBits() == nullptr) return false;
  out->width = static_cast<unsigned>(image->GetWidth());
  out->height = static_cast<unsigned>(image->GetHeight());
  out->bitsPerPixel = static_cast<unsigned>(image->GetBitsPerPixel());
  out->bottomUpRows = static_cast<const uint8_t*>(image->GetBits());
  out->densityKind = densityKind;
  out->premultipliedAlpha = image->GetBitsPerPixel() == 32;  // the toolkit's 32-bit pixels
  out->owner = image;
  return true;
}

// Device pixels of an engine font size (pixels at 160 dpi) in the toolkit's quarter-millimetres.
constexpr float kQuarterMmPerPixelAt160 = 101.6f / 160.0f;

}  // namespace

bool LoadImageFile(const char* path, cocos2d::CCPortImage* out) {
  std::u16string wide = ToWide(path);
  if (wide.empty()) return false;
  CYImage* image = GetCachedImage(wide.c_str(), -1, kLoadFlags);
  if (image == nullptr) return false;
  image->AddRef();  // the cache keeps its own
  if (!Describe(image, DensityKind(image->GetDensityFlags()), out)) {
    image->Release();
    return false;
  }
  return true;
}

bool DecodeImage(const uint8_t* data, size_t size, cocos2d::CCPortImage* out) {
  plat::ImageFormat format = plat::SniffImageFormat(data, size);
  if (format != plat::ImageFormat::Png && format != plat::ImageFormat::Jpeg) return false;
  YImageStream stream;
  if (!stream.Open(data, size)) return false;
  CYImage* image = new CYImage();
  if (image == nullptr) return false;
  if (!image->LoadFromStream(&stream, -1) || !Describe(image, 0, out)) {
    delete image;
    return false;
  }
  return true;
}

void ReleaseImage(void* owner) {
  CYImage* image = static_cast<CYImage*>(owner);
  if (image == nullptr) return;
  if (image->GetRefCount() >= 0) image->Release();
  else delete image;
}

bool SaveImage(const char* path, const cocos2d::CCPortImage& picture, bool jpeg) {
  std::u16string wide = ToWide(path);
  YWCHAR full[YMAX_PATH];
  if (wide.empty() || !MakeAppPath(full, wide.c_str(), YMAX_PATH)) return false;
  CYImage image;
  int bpp = static_cast<int>(picture.bitsPerPixel);
  if (!image.Create(static_cast<int>(picture.width), static_cast<int>(picture.height), bpp))
    return false;
  size_t bytes = static_cast<size_t>(plat::Surface::StrideFor(image.GetWidth(), bpp)) *
                 static_cast<size_t>(image.GetHeight());
  std::memcpy(image.GetBits(), picture.bottomUpRows, bytes);
  return image.Save(full, jpeg ? YIMGTYPE_JPEG : YIMGTYPE_PNG, 100) != 0;
}

bool RenderText(const char* text, int width, int height, int alignment, const char*, float fontSize,
                cocos2d::CCPortImage* out) {
  CYFont* font =
      fontSize != 0 ? GetFont(fontSize * kQuarterMmPerPixelAt160, 0, 0, 0) : GetDefaultFont();
  if (font == nullptr) return false;
  std::u16string wide = ToWide(text);
  int length = static_cast<int>(wide.size());
  // Line breaks in the text start new lines (a trailing one adds none).
  const bool lines = wide.find_first_of(u"\r\n") != std::u16string::npos;
  if (width < 1 || height < 1) {
    YSize measured{0, 0};
    if (lines) {
      int breaks[kMaxTextLines];
      measured.cx = 1 << 14;
      font->BreakLines(&measured, breaks, wide.c_str(), length, 0);
    } else {
      font->MeasureText(&measured, wide.c_str(), length);
    }
    if (width < 1) width = measured.cx;
    if (height < 1) height = measured.cy;
  }
  CYImage* image = new CYImage();
  if (image == nullptr) return false;
  if (width < 1 || height < 1 || !image->Create(width, height, 32)) {
    delete image;
    return false;
  }
  if (wide != u" ") {
    int flags = lines ? YTEXT_WRAP : 0;
    switch (alignment & 15) {
      case 1: flags |= YTEXT_LEFT; break;
      case 2: flags |= YTEXT_RIGHT; break;
      default: break;  // centre
    }
    switch ((alignment >> 4) & 15) {
      case 1: flags |= YTEXT_TOP; break;
      case 2: flags |= YTEXT_BOTTOM; break;
      default: break;  // middle
    }
    CYCanvas canvas;
    if (canvas.BeginImage(image, 0, 0)) {
      canvas.SelectFont(font);
      canvas.SetTextColor(0x00FFFFFF);
      YRect box{0, 0, width, height};
      canvas.DrawText(wide.c_str(), length, &box, flags);
      canvas.EndImage(canvas.GetDC());
    }
  }
  // White text over transparent black: the coverage is in the colour; it becomes the alpha too,
  // so the picture is premultiplied white.
  plat::Surface& s = image->GetSurface();
  for (int y = 0; y < s.Height(); ++y) {
    uint8_t* p = s.Row(y);
    for (int x = 0; x < s.Width(); ++x, p += 4) p[3] = std::max({p[0], p[1], p[2], p[3]});
  }
  return Describe(image, 9, out);
}

}  // namespace scene_port
