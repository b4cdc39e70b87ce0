/*
 * Paints a flat colour through the canvas's brush, and sets up and shuts down the graphics that
 * painting tests need.
 */
#include "tests/support/WndTestWindows.h"

#include "platform/gfx/FontMatch.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/Graphics.h"

void CTestPaintWnd::OnPaint(CYCanvas* canvas) {
  // Counted before the early returns, so a paint that fills nothing counts too.
  ++m_paints;
  if (!m_colour) return;
  YRect r;
  if (!GetClientRect(&r)) return;
  // Put back after the fill, so later drawing on this canvas finds its brush colour unchanged.
  const uint32_t before = canvas->GetBrush()->GetColour();
  canvas->SetBrushColor(m_colour);
  canvas->FillRect(&r);
  canvas->SetBrushColor(before);
}

void StartTestGraphics() {
  plat::SetCaptionFamily("DejaVu Sans");
  SetDefaultDeviceMetrics();
}

void StopTestGraphics() {
  ShutdownGraphics();
  plat::SetCaptionFamily(nullptr);
}
