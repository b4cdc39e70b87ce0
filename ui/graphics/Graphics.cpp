#include "ui/graphics/Graphics.h"

#include "base/containers/CYMap.h"
#include "base/core/Library.h"
#include "base/xml/LengthUnits.h"
#include "platform/gfx/Surface.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/ShapePainter.h"

namespace {

int CompareKeys(const int* a, const int* b) { return *a - *b; }

CYMapT<int, CYFont*>* g_fonts = nullptr;
CYFont* g_defaultFont = nullptr;
CYPen* g_defaultPen = nullptr;
CYBrush* g_defaultBrush = nullptr;
plat::Surface* g_backSurface = nullptr;
plat::Dc* g_backDc = nullptr;
YClientSizeFn g_clientSize = nullptr;

CYMapT<int, CYFont*>* Fonts() {
  if (!g_fonts) g_fonts = new CYMapT<int, CYFont*>(&CompareKeys, 32);
  return g_fonts;
}

bool MakeBackBuffer() {
  auto* surface = new plat::Surface;
  if (!surface->Create(GetDeviceMetric(YDM_CXSCREEN), GetDeviceMetric(YDM_CYSCREEN), 32)) {
    delete surface;
    return false;
  }
  if (!g_backDc) g_backDc = new plat::Dc;
  g_backDc->SelectSurface(surface);
  delete g_backSurface;
  g_backSurface = surface;
  return true;
}

void DeleteCachedFont(int*, CYFont** font, void*) { delete *font; }

}  // namespace

CYFont* GetFont(float size, int bold, int underline, int italic) {
  const int key = FontKey(size, bold, underline, italic);
  if (!Fonts()) return nullptr;
  if (CYFont** found = Fonts()->Lookup(key)) return *found;
  CYFont* font = new CYFont;
  if (!font) return nullptr;
  font->Create(size, bold, underline, italic, nullptr);
  font->EnableRefCount();
  if (!Fonts()->SetAt(key, font)) {
    delete font;
    return nullptr;
  }
  // The cache's own reference: a holder's last Release must not destroy a font the cache still
  // hands out (and deletes at shut-down).
  font->AddRef();
  return font;
}

CYFont* GetDefaultFont() {
  if (!g_defaultFont) {
    g_defaultFont = GetFont(GetDeviceMetricF(YDM_FONT_SIZE), 0, 0, 0);
    if (g_defaultFont) g_defaultFont->AddRef();
  }
  return g_defaultFont;
}

CYFont* GetSmallFont() { return GetFont(GetDeviceMetricF(YDM_FONT_SIZE_SMALL), 0, 0, 0); }

CYPen* GetDefaultPen() {
  if (!g_defaultPen) {
    g_defaultPen = new CYPen;
    g_defaultPen->Create(1, 1, 0xff000000u);
    g_defaultPen->EnableRefCount();
    g_defaultPen->AddRef();
  }
  return g_defaultPen;
}

CYBrush* GetDefaultBrush() {
  if (!g_defaultBrush) {
    g_defaultBrush = new CYBrush;
    g_defaultBrush->Create(1, 0xff000000u);
    g_defaultBrush->EnableRefCount();
    g_defaultBrush->AddRef();
  }
  return g_defaultBrush;
}

plat::Dc* GetBackBufferDC() {
  if (!g_backDc) MakeBackBuffer();
  return g_backDc;
}

void SetMainClientSizeHook(YClientSizeFn hook) { g_clientSize = hook; }

int RebuildBackBuffer(int type) {
  if (type != 2 && type != 3) return 0;
  if (!MakeBackBuffer()) return 0;
  int w = 0, h = 0;
  if (g_clientSize && g_clientSize(&w, &h)) SetOrientationFromClientSize(w, h);
  return 1;
}

void InitGraphics(YHINSTANCE) {
  InitDeviceMetrics();
  MakeBackBuffer();
  Fonts();
}

void ShutdownGraphics() {
  // The cache owns every font, the default font included; the module's extra reference on it
  // ends here with the cache.
  g_defaultFont = nullptr;
  if (g_defaultPen) g_defaultPen->Release();
  g_defaultPen = nullptr;
  if (g_defaultBrush) g_defaultBrush->Release();
  g_defaultBrush = nullptr;
  if (g_fonts) {
    g_fonts->RemoveAll(DeleteCachedFont, nullptr);
    delete g_fonts;
    g_fonts = nullptr;
  }
  FreeShapeScratch();
  delete g_backDc;
  g_backDc = nullptr;
  delete g_backSurface;
  g_backSurface = nullptr;
}

void InstallGraphicsModule() {
  LibrarySetModuleHooks(YMOD_GRAPHICS, InitGraphics, ShutdownGraphics);
}
