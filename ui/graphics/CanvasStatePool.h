// The canvas's drawing-state records: taken from blocks of 63 and handed back, never freed one
// by one. The window module frees the pool when it shuts down.
#pragma once

#include "platform/gfx/Dc.h"
#include "platform/gfx/Pen.h"

class CYBrush;
class CYImage;

struct YUnitItem_ {
  plat::Dc* dc;
  plat::Font* fontBefore;
  plat::Pen penBefore;
  CYImage* imageBefore;  // image canvases: the image whose pixels the context draws into
  bool ownsDc;           // image canvases make their own context
};

YUnitItem_* TakeCanvasState();
void ReturnCanvasState(YUnitItem_* item);
// Frees every block; records still out become invalid.
void FreeCanvasStatePool();
