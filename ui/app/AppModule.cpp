/*
 * Opens the window system, owns the one main window and paints the status bar. InstallAppModule
 * puts the start and stop functions into the library's application slot; the start opens the
 * backend chosen beforehand and registers the window class, after which CreateMainWindow can build
 * the window, load the icons and tell the application. The window, window system, icons and clock
 * source are file-level pointers shared by these functions, and null stands for absent in each.
 */
#include "ui/app/AppModule.h"

#include <cstdio>
#include <ctime>

#include "base/core/Library.h"
#include "base/files/AppPaths.h"
#include "base/files/FileFunctions.h"
#include "base/text/CYStringW.h"
#include "base/text/StringResource.h"
#include "base/text/TextConvert.h"
#include "base/threads/PostedCallback.h"
#include "platform/window/UiQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "ui/DeviceMetrics.h"
#include "ui/app/CYApplication.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/CYImgList.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

namespace {

const char* g_backend = "x11";
const char* g_display = nullptr;
plat::WindowSystem* g_system = nullptr;
plat::WindowHandle g_main = nullptr;
CYImgList* g_titleIcons = nullptr;
YLocalTimeFn g_clock = nullptr;

void SystemLocalTime(int* hour, int* minute) {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  *hour = local.tm_hour;
  *minute = local.tm_min;
}

// Hook given to SetMainClientSizeHook. It leaves both outputs untouched and returns 0 when the
// client rectangle cannot be read.
int MainClientSize(int* width, int* height) {
  plat::Rect r;
  if (!plat::GetClientRect(g_main, &r)) return 0;
  *width = r.Width();
  *height = r.Height();
  return 1;
}

void LoadTitleIcons() {
  // The icons outlive a single main window, so making the window again reuses the list.
  if (g_titleIcons) return;
  auto* list = new CYImgList();
  YWCHAR path[YMAX_PATH + 16];
  MakeAppPath(path, u"TitleIcon.png", YMAX_PATH + 16);
  int loaded = FileExists(path) && list->LoadGrid(1, 2, path, YIMGTYPE_PNG, 0);
  if (!loaded) loaded = list->LoadGrid(1, 2, u"TitleIcon.png", YIMGTYPE_PNG, 0);
  // After a failed load the global stays null: the status bar then shows just the clock, and the
  // next CreateMainWindow tries again.
  if (!loaded) {
    delete list;
    return;
  }
  g_titleIcons = list;
}

}  // namespace

// Has to run before InitAppModule opens the window system, which reads these pointers once. The
// strings are not copied.
void SetAppWindowBackend(const char* backend, const char* display) {
  g_backend = backend ? backend : "x11";
  g_display = display;
}

void InstallAppModule() {
  LibrarySetModuleHooks(YMOD_APPLICATION, InitAppModule, ShutdownAppModule);
}

void InitAppModule(YHINSTANCE instance) {
  (void)instance;
  // A repeated start keeps the system that is already open. The class and the view array are set
  // up even when opening gave null.
  if (!g_system) {
    plat::WindowSystemOptions options;
    options.backend = g_backend;
    options.display = g_display;
    g_system = plat::WindowSystem::Open(options, plat::UiQueue());
  }
  RegisterAppWindowClass();
  ViewStackInit();
}

// The order matters: the main window goes while its class is still registered and the window
// system still open. The icon pointer is cleared at once, so a status bar drawn during the later
// steps skips the icons.
void ShutdownAppModule() {
  delete g_titleIcons;
  g_titleIcons = nullptr;
  ViewStackTerm();
  DestroyMainWindow();
  plat::UnregisterWindowClass(kAppWindowClass);
  delete g_system;
  g_system = nullptr;
}

plat::WindowSystem* GetAppWindowSystem() { return g_system; }

int RegisterAppWindowClass() {
  return plat::RegisterWindowClass(kAppWindowClass, MainWndProc, 0) ? 1 : 0;
}

int CreateMainWindow() {
  int w = GetDeviceMetric(1), h = GetDeviceMetric(2);
  const bool landscape = (GetDeviceMetric(5) & 2) != 0;
  // Makes the size agree with the orientation bit. For example, 480 by 800 with the landscape bit
  // set becomes 800 by 480; a size that already agrees is left alone.
  if (landscape ? w < h : h < w) {
    const int t = w;
    w = h;
    h = t;
  }
  LoadTitleIcons();
  CYStringW title;
  if (!LoadStringResource(100, title)) title = u"Yorvel Simulator for win32";
  char titleUtf8[1024];
  // A failed conversion gives an empty title rather than stopping the window from being made.
  if (WideToUtf8(title.GetString(), -1, titleUtf8, sizeof titleUtf8) <= 0) titleUtf8[0] = 0;
  g_main = plat::CreateMainWindow(kAppWindowClass, titleUtf8, w, h);
  if (!g_main) return 0;
  // The callback window and the size hook are in place before the window is shown and updated, and
  // the application hears of the window last, when g_main and both hooks can be used.
  SetUiCallbackWindow(g_main);
  SetMainClientSizeHook(MainClientSize);
  plat::ShowWindow(g_main, true);
  plat::UpdateWindow(g_main);
  if (CYApplication* app = GetApp()) app->OnScreenChange(2);
  return 1;
}

plat::WindowHandle GetMainWindow() { return g_main; }

void DestroyMainWindow() {
  // The global is cleared first, so code run by the destroy messages sees no main window and a
  // nested call does nothing. The existence test covers a window that was already destroyed by
  // another path, where g_main still held the old handle.
  plat::WindowHandle main = g_main;
  g_main = nullptr;
  if (main && plat::WindowExists(main)) plat::DestroyWindow(main);
}

CYImgList* GetTitleIcons() { return g_titleIcons; }

void SetStatusClock(YLocalTimeFn fn) { g_clock = fn; }

int FormatStatusClock(int hour, int minute, YWCHAR* out) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  // The loop runs to n inclusive to copy the terminator too. 9 and 5 give "09:05" and the result
  // 5, with six units written.
  for (int i = 0; i <= n; ++i) out[i] = static_cast<YWCHAR>(text[i]);
  return n;
}

void DrawStatusBar(CYCanvas* canvas, const YRect* client) {
  const YRect bar{client->left, client->top, client->right, client->top + GetDeviceMetric(6)};
  const YFillStyle fill{0x4100000, 0, 0, 0xff4a4a4a, 0xff2f2f2f, 0xff242424, 0xff000000};
  canvas->FillShape(&bar, &fill, 0);
  YRect text = bar;
  if (g_titleIcons) {
    // Cell 1 goes to the left end and cell 0 to the right, and the text gets what lies between.
    // With a bar from 0 to 320 and cells 16 wide, the icons start at 4 and 300 and the text spans
    // 24 to 296.
    int cw = 0, ch = 0;
    g_titleIcons->GetCellSize(&cw, &ch);
    const int y = (bar.top + bar.bottom - ch) / 2;
    canvas->DrawCell(bar.left + 4, y, g_titleIcons, 1);
    text.left = bar.left + 4 + cw + 4;
    canvas->DrawCell(bar.right - cw - 4, y, g_titleIcons, 0);
    text.right = bar.right - cw - 8;
  }
  int hour = 0, minute = 0;
  (g_clock ? g_clock : SystemLocalTime)(&hour, &minute);
  YWCHAR clock[16];
  const int length = FormatStatusClock(hour, minute, clock);
  canvas->SelectFont(GetSmallFont());
  canvas->SetTextColor(0xffffffff);
  canvas->DrawText(clock, length, &text, 0);
  // Puts the default font back so that later drawing on this canvas does not inherit the small
  // one.
  canvas->SelectDefaultFont();
}
