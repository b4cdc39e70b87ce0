/*
 * Closes the song page on its Back command and ignores other title commands.
 */
#include "app/select/CSelectSongView.h"

#include "app/select/SelectScreenIds.h"

YIMPLEMENT_CLASS(CSelectSongContainer, CYContainer)
YIMPLEMENT_CLASS(CSelectSongView, CYView)

void CSelectSongContainer::OnTitleCommand(intptr_t param) {
  if (param != kSelectSongBack) return;
  if (CYView* view = GetView()) view->Close();
}
