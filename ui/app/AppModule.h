// The application module (library slot 3): the window system, the main window of class
// "YAppClassName" and its procedure, the status bar, and the view array.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "base/core/YRect.h"
#include "platform/window/Message.h"

class CYCanvas;
class CYImgList;

constexpr const char* kAppWindowClass = "YAppClassName";

// Which window backend slot 3 opens ("x11" unless set; tests choose "headless"). The strings
// must outlive the module.
void SetAppWindowBackend(const char* backend, const char* display);
// Installs InitAppModule and ShutdownAppModule in slot 3.
void InstallAppModule();
void InitAppModule(YHINSTANCE instance);
void ShutdownAppModule();
// The window system slot 3 opened (null when none could be opened).
namespace plat {
class WindowSystem;
}
plat::WindowSystem* GetAppWindowSystem();

int RegisterAppWindowClass();
// Makes the main window at the screen size of the device metrics and tells the application
// (OnScreenChange (2)). Returns 0 when it cannot be made.
int CreateMainWindow();
plat::WindowHandle GetMainWindow();
// Forgets (and destroys) the main window.
void DestroyMainWindow();
intptr_t MainWndProc(plat::WindowHandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam);

// The status bar across the top of `client`: band, signal and battery icons, the clock.
void DrawStatusBar(CYCanvas* canvas, const YRect* client);
CYImgList* GetTitleIcons();
// The local time the clock shows; tests install a fixed one (null: the system's).
using YLocalTimeFn = void (*)(int* hour, int* minute);
void SetStatusClock(YLocalTimeFn fn);
// "%02d:%02d" into `out` (room for 16 units); returns the length.
int FormatStatusClock(int hour, int minute, YWCHAR* out);
