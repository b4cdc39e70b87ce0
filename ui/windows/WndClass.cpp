// The library window class: double clicks on, ChildWndProc as its procedure.
#include "platform/window/Window.h"
#include "ui/windows/WndModule.h"

void RegisterLibraryWindowClass(YHINSTANCE) {
  plat::RegisterWindowClass(kLibraryWindowClass, ChildWndProc, plat::kClassDoubleClicks);
}

void UnregisterLibraryWindowClass() { plat::UnregisterWindowClass(kLibraryWindowClass); }
