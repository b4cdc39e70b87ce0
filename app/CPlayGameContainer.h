// The play screen's content: hosts the scene engine, owns the game's song data, its MIDI player
// and event ring, makes the game layer on the first surface and starts songs for the main screen.
#pragma once

#include "scene/CYCocosContainer.h"
#include "scene/game/CMgMidiNotePool.h"
#include "songs/SongInfo.h"
#include "sound/players/YMidiSong.h"

class PlayScreenPlayer;
class PlayView;

constexpr uint32_t kPlayViewId = 3001;

class CPlayGameContainer : public CYCocosContainer {
 public:
  CPlayGameContainer() = default;
  ~CPlayGameContainer() override;

  // Makes `song` the current song, loads its file and shows the play view. 1 when the view is
  // shown; 0 after an alert.
  int StartSong(SongInfo* song);

  void LoadDefaults(uint32_t style) override;
  int OnCreate() override;
  void OnDestroy() override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;
  void OnTitleCommand(intptr_t param) override;
  int OnBack() override;

  void OnSurfaceReady() override;
  void OnSurfaceLost() override;
  void OnSurfaceSize(int width, int height) override;
  void StartRendering(int reason) override;
  void StopRendering(int reason) override;
  void OnDrawFrame() override;

  PlayView* GetLayer() const { return m_layer; }
  PlayScreenPlayer* GetPlayer() const { return m_player; }
  CMgMidiNotePool* GetRing() const { return m_ring; }
  YMidiSong* GetSongData() { return &m_song; }

 private:
  // The lead-in from the current song's fall time, as the notes fall with the skin in use.
  void SetLeadInFromSong();
  // The game layer (made, with its skin, the first time) in a new scene run by the director.
  void RunGameScene();
  // Forgets the layer when the engine's scenes were purged under it.
  void DropPurgedLayer();

  CMgMidiNotePool* m_ring = nullptr;
  PlayScreenPlayer* m_player = nullptr;
  PlayView* m_layer = nullptr;
  YMidiSong m_song;
};
