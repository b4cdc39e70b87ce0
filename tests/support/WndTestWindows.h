// Toolkit windows for the window tests that paint with the canvas: a test source cannot include
// the canvas next to the window layer's headers (both layers define plat::Point and plat::Rect).
#pragma once

#include <cstdint>

#include "ui/windows/CYWindow.h"

// Fills its whole client area with one brush colour (0xAABBGGRR; 0 paints nothing).
class CTestPaintWnd : public CYWindow {
 public:
  explicit CTestPaintWnd(uint32_t colour = 0) : m_colour(colour) {}
  void OnPaint(CYCanvas* canvas) override;
  void SetColour(uint32_t colour) { m_colour = colour; }
  int PaintCount() const { return m_paints; }

 private:
  uint32_t m_colour;
  int m_paints = 0;
};

// Sets up and tears down the display module for windows that paint: default metrics, the
// default pen, brush and font.
void StartTestGraphics();
void StopTestGraphics();
