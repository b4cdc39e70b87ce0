// The window layer's paint targets in the toolkit's own types, for the toolkit's sources that draw.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"
#include "ui/graphics/YGeometry.h"
#include "ui/windows/YWndTypes.h"

class CYWindow;

// Where one window paints in the main window's frame (32-bit premultiplied, top row first).
struct YFrameTarget {
  uint8_t* pixels;
  int width;
  int height;
  int stride;
  YPoint origin;  // the window's client origin in the frame
  YRect clip;     // frame coordinates: its client area within every ancestor's
  YRect update;   // client coordinates; empty outside a paint
};

// Inside WM_PAINT: the target with the update rectangle (the window counts as painted).
bool WndBeginPaint(YHWND hwnd, YFrameTarget* out);
bool WndGetPaintTarget(YHWND hwnd, YFrameTarget* out);
// Pixels written into the window's part of the frame outside a paint (client coordinates) go
// out with the next presentation.
bool WndAddPaintedRect(YHWND hwnd, const YRect& rect);
// The window and all its ancestors are shown.
bool WndIsShown(YHWND hwnd);
// A plat::PaintTarget handed over in WM_PRINTCLIENT.
void WndTargetFromPrint(uintptr_t paintTarget, YFrameTarget* out);

// The control border of a window with the YWS_CTRL_BORDER state: its content rectangle within
// the client rectangle (a quarter of the border image's cell on each side; false without the
// image), and its painting around that content, lit while the window has the focus.
bool WndCtrlBorderContent(YRect* rect);
void WndPaintCtrlBorder(CYWindow* w, YHWND hwnd);
// Paints the window: WM_PAINT with a null `print`, WM_PRINTCLIENT into `print`.
void PaintWndMessage(CYWindow* w, YHWND hwnd, const YFrameTarget* print);
