// The display module: the shared default pen, brush and fonts, the font cache and the back
// buffer in which windows are composed.
#pragma once

#include "base/core/YTypes.h"
#include "platform/gfx/Dc.h"
#include "ui/graphics/CYFont.h"
#include "ui/graphics/CYPen.h"

// The cached font for (size, bold, underline, italic) in the caption face; made on a miss.
CYFont* GetFont(float size, int bold, int underline, int italic);
// Metric 10 and metric 11 sizes; the default font also holds a reference of the module.
CYFont* GetDefaultFont();
CYFont* GetSmallFont();
// Shared and mutable: a canvas's SetPen and SetBrushColor change these objects for everyone.
CYPen* GetDefaultPen();
CYBrush* GetDefaultBrush();

// The back buffer: 32-bit, metric 1 x metric 2.
plat::Dc* GetBackBufferDC();
// For screen changes of types 2 and 3: a new back buffer at the current screen size (the old one
// stays when the new one cannot be made), then the orientation from the main window's client
// size. Returns 1 when it rebuilt.
int RebuildBackBuffer(int type);
// The window layer tells the module how to read the main window's client size.
using YClientSizeFn = int (*)(int* width, int* height);
void SetMainClientSizeHook(YClientSizeFn hook);

void InitGraphics(YHINSTANCE instance);
void ShutdownGraphics();
void InstallGraphicsModule();
