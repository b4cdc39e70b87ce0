// The main window's procedure: posted callbacks, the end of the loop, the screen size and the
// status bar.
#include "base/threads/PostedCallback.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Surface.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "ui/DeviceMetrics.h"
#include "ui/app/AppModule.h"
#include "ui/app/CYApplication.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

namespace {

void PaintStatusBar(plat::WindowHandle window) {
  plat::PaintTarget t;
  if (!plat::BeginPaint(window, &t)) return;
  CYView* top = GetTopView();
  if (!top || (top->GetViewFlags() & YVF_FULL_SCREEN) || !t.frame.pixels) return;
  plat::Surface surface;
  if (!surface.Wrap(t.frame.pixels, t.frame.width, t.frame.height, 32, t.frame.stride,
                    plat::RowOrder::TopDown)) {
    return;
  }
  plat::Dc dc(&surface);
  dc.SetClip(t.clip);
  dc.SetViewportOrigin(t.origin.x, t.origin.y);
  CYCanvas canvas;
  if (!canvas.Begin(&dc)) return;
  plat::Rect client;
  plat::GetClientRect(window, &client);
  const YRect r{client.left, client.top, client.right, client.bottom};
  DrawStatusBar(&canvas, &r);
  canvas.End(&dc);
}

}  // namespace

intptr_t MainWndProc(plat::WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  switch (msg) {
    case YWM_POSTED_CALLBACK:
      if (!lparam) break;
      RunPostedCallback(wparam, reinterpret_cast<YPostedCallback*>(lparam));
      return 0;
    case plat::kMsgDestroy: plat::UiQueue().PostQuit(0); return 0;
    case plat::kMsgNcDestroy:
      // The children's OnDestroy may have posted callbacks (a closing player's notice); with
      // this window gone they could never run, so their records are freed here, and later
      // posts fail at once.
      if (GetUiCallbackWindow() == window) {
        SetUiCallbackWindow(nullptr);
        FreeQueuedPostedCallbacks();
      }
      return 0;
    case plat::kMsgSize:
      if (wparam == 0 && lparam > 0) {
        SetDeviceMetric(1, static_cast<int>(plat::LowWord(static_cast<uintptr_t>(lparam))));
        SetDeviceMetric(2, static_cast<int>(plat::HighWord(static_cast<uintptr_t>(lparam))));
      }
      return 0;
    case plat::kMsgPaint: PaintStatusBar(window); return 0;
    case plat::kMsgEraseBackground: return 0;
    case plat::kMsgSysColorChange:
    case plat::kMsgThemeChanged:
      if (CYApplication* app = GetApp()) app->OnScreenChange(1);
      break;
    default: break;
  }
  return plat::DefaultWindowProc(window, msg, wparam, lparam);
}
