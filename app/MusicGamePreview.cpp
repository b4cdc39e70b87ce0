// Listening to a song of the library (the preview button of a song row) and starting the game
// for a song.
#include "app/AppAlert.h"
#include "app/CMusicGameContainer.h"
#include "app/CPlayGameView.h"
#include "base/text/CYStringW.h"
#include "songs/SongFiles.h"
#include "ui/views/ViewStack.h"

void CMusicGameContainer::StopPreview() {
  if (m_previewing) {
    m_previewing->flags &= ~static_cast<uintptr_t>(YSLI_PREVIEWING);
    m_songList.Invalidate(nullptr);
    m_previewing = nullptr;
  }
  m_preview.Stop();
}

void CMusicGameContainer::TogglePreview() {
  const int row = m_songList.GetCurSel();
  YListItem* item = m_songList.GetItem(row);
  SongInfo* song = SongOfRow(row);
  if (!item || !song) return;
  if (item->flags & YSLI_PREVIEWING) {
    StopPreview();
    return;
  }
  StopPreview();
  if (song->needsDownload) {
    m_server.SetDownloadSong(song);
    m_server.DownloadSong();
  } else {
    YWCHAR path[YMAX_PATH];
    if (ResolveSongFile(song->fileName, path) && m_preview.LoadFile(path) && m_preview.Play()) {
      item->flags |= YSLI_PREVIEWING;
      m_previewing = item;
    } else {
      // The look-up gives no path; the song's own file name tells the user which one is missing.
      CYStringW message(u"Cannot read the song file ");
      message.Append(song->fileName, -1);
      message.Append(u".", -1);
      ShowAppAlert(message, u"Load file Error");
    }
  }
  m_songList.Invalidate(nullptr);
}

void CMusicGameContainer::OnWaveFinished(CYWavePlayer*) {
  if (!m_previewing) return;
  m_previewing->flags &= ~static_cast<uintptr_t>(YSLI_PREVIEWING);
  m_previewing = nullptr;
  m_songList.Invalidate(nullptr);
}

void CMusicGameContainer::OnDeactivate(int covered) {
  // The mark stays: the row still shows which song was heard last.
  m_preview.Stop();
  CYContainer::OnDeactivate(covered);
}

void CMusicGameContainer::PlaySelectedSong() {
  StopPreview();
  SongInfo* song = SongOfRow(m_songList.GetCurSel());
  if (!song) return;
  if (song->needsDownload) {
    m_server.SetDownloadSong(song);
    m_server.DownloadSong();
    return;
  }
  m_server.EndTransfer();
  m_server.CloseProgressDialog(1);
  if (auto* play = static_cast<CPlayGameView*>(FindView(kPlayViewId)))
    play->GetGame()->StartSong(song);
}
