#include "platform/window/Message.h"
#include "ui/controls/CYButton.h"
#include "ui/listbox/CYListBox.h"
#include "ui/windows/WndModule.h"

intptr_t WndDialogCode(const CYWindow* window) {
  if (!window) return 0;
  if (window->IsKindOf(YRUNTIME_CLASS(CYButton))) return plat::kDialogButton;
  if (window->IsKindOf(YRUNTIME_CLASS(CYListBox))) return plat::kDialogWantArrows;
  return 0;
}
