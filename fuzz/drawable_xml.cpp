// The drawable XML reader over arbitrary bytes, read as the built-in file "fuzz.xml" beside a
// small built-in picture "c.png". Drawables "A", "B" and "C" are then measured and drawn in the
// four states, so that the values a file sets (insets, nine-patches, cells, corners, fonts)
// reach the painters.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

std::vector<uint8_t> MakePicture() {
  plat::Surface s;
  s.Create(12, 16, 32);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 12; ++x) s.Row32(y)[x] = 0xff000000u | uint32_t(x * 20) << 16 | uint32_t(y * 15);
  }
  std::vector<uint8_t> png;
  plat::EncodePng(s, &png);
  return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> picture = MakePicture();
  static bool once = [] {
    SetAppFolder(u"/nonexistent-tinkla-fuzz/");
    SetDefaultDeviceMetrics();
    return true;
  }();
  (void)once;
  const YAppResEntry table[] = {{"c.png", picture.data(), picture.data() + picture.size()},
                                {"fuzz.xml", data, data + size}};
  AppResRegisterTable(table, 2);
  plat::Surface target;
  target.Create(48, 40, 32);
  plat::Dc dc;
  dc.SelectSurface(&target);
  for (const char* name : {"A", "B", "C"}) {
    CYDrawable* drawable = GetDrawable(u"fuzz.xml", name);
    if (!drawable) continue;
    for (uint32_t state : {0u, 0x20000000u, 0x40000000u, 0x80000000u}) {
      drawable->SetState(state | 0x1005u);
      YSize size{30, 20};
      drawable->GetSize(&size);
      CYCanvas canvas;
      if (!canvas.Begin(&dc)) continue;
      const YRect rect{2, 3, 46, 37};
      YRect rest = rect;
      drawable->Draw(&canvas, &rect, &rest);
      canvas.End(&dc);
    }
  }
  ShutdownDrawables();
  ShutdownGraphics();
  ShutdownImages();
  FreeCanvasStatePool();
  AppResRegisterTable(nullptr, 0);
  return 0;
}
