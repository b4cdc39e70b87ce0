// The selection screens reached from a song of the library: the track screen (view 3004) and the
// instrument screen (view 3006). Without the view nothing happens.
#include "app/CMusicGameContainer.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

void CMusicGameContainer::OpenTrackSelection() {
  CYView* view = FindView(kTrackSelectViewId);
  SongInfo* song = SongOfRow(m_songList.GetCurSel());
  if (!view || !song) return;
  // TODO(merge): hand the song to the track screen: CSelectTrackContainer::SetSong(song).
  EndTransferForAnotherScreen();
  ShowView(view);
}

void CMusicGameContainer::OpenProgramSelection() {
  CYView* view = FindView(kProgramSelectViewId);
  SongInfo* song = SongOfRow(m_songList.GetExpandedItem());
  if (!view || !song) return;
  // TODO(merge): hand the program to the instrument screen: CSelectProgramContainer::SetProgram(song->prg).
  EndTransferForAnotherScreen();
  ShowView(view);
}
