// The track selection screen's content: the event lists of a song as radio rows of a track list,
// each with a preview button. Back takes the checked row as the part the player plays (the song's
// chn, track and prg) and reports it to the main screen; with no row checked it asks for one.
#pragma once

#include "app/select/CTrackListBox.h"
#include "sound/players/YMidiSong.h"
#include "ui/views/CYContainer.h"

class SongInfo;

class CSelectTrackContainer : public CYContainer {
  YDECLARE_CLASS(CSelectTrackContainer)

 public:
  CSelectTrackContainer() = default;
  ~CSelectTrackContainer() override;

  // Takes the song (not owned; it must outlive the screen's use of it) and its chn as the
  // selected event list, stops a preview, loads the song's file into the model from the built-in
  // copy "default/<name>", else from the program folder, and fills the list. A name that is not
  // a plain file name, or a file found in neither place, leaves the list empty.
  void SetSong(SongInfo* song);

  int OnCreate() override;
  void OnSize() override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;
  void OnTitleCommand(intptr_t param) override;
  int OnBack() override;

  CTrackListBox& GetList() { return m_list; }
  YMidiSong& GetModel() { return m_model; }
  SongInfo* GetSong() const { return m_song; }

 private:
  void LoadModel();
  void FillList();

  // Before the list: the list's player may hold the model until the list goes.
  YMidiSong m_model;
  CTrackListBox m_list;
  SongInfo* m_song = nullptr;
  int m_selected = -1;
};
