#include "ui/windows/CYWindow.h"
int CYWindow::SetBkgndDrawable(CYDrawable*) { return 0; }
void CYWindow::DrawBackground(CYCanvas*, const YRect*, intptr_t) {}
