// The selection screens reached from a song of the library: the track screen (view 3004) and the
// instrument screen (view 3006). Without the view nothing happens.
#include "app/CMusicGameContainer.h"
#include "app/select/CSelectProgramContainer.h"
#include "app/select/CSelectTrackContainer.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

void CMusicGameContainer::OpenTrackSelection() {
  CYView* view = FindView(kTrackSelectViewId);
  SongInfo* song = SongOfRow(m_songList.GetCurSel());
  if (!view || !song) return;
  CYContainer* content = view->GetContent();
  if (!content || !content->IsKindOf(YRUNTIME_CLASS(CSelectTrackContainer))) return;
  static_cast<CSelectTrackContainer*>(content)->SetSong(song);
  EndTransferForAnotherScreen();
  ShowView(view);
}

void CMusicGameContainer::OpenProgramSelection() {
  CYView* view = FindView(kProgramSelectViewId);
  SongInfo* song = SongOfRow(m_songList.GetExpandedItem());
  if (!view || !song) return;
  CYContainer* content = view->GetContent();
  if (!content || !content->IsKindOf(YRUNTIME_CLASS(CSelectProgramContainer))) return;
  static_cast<CSelectProgramContainer*>(content)->SetProgram(song->prg);
  EndTransferForAnotherScreen();
  ShowView(view);
}
