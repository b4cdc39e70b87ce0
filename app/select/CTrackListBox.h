// The track list of the track selection screen: one row per event list of a song (its channel,
// instrument icon and name, note count) with a radio box and a preview button at the right end.
// The button (hit part 32, reported to the parent as 1313) plays that event list alone through
// the list's own MIDI data player, from its first note. A row's user data is its event list.
#pragma once

#include <cstdint>

#include "sound/players/CYMidiDataPlayer.h"
#include "sound/players/CYWaveObserver.h"
#include "ui/listbox/CYListBox.h"

class CYDrawable;
class CYImgList;
struct YMidiEventList;
struct YMidiSong;
struct _YTimerItem;

class CTrackListBox : public CYListBox, public CYWaveObserver {
  YDECLARE_CLASS(CTrackListBox)

 public:
  CTrackListBox() = default;
  ~CTrackListBox() override;

  int OnCreate() override;
  void OnDestroy() override;
  void Layout() override;
  int HitTestPart(int index, int x, int y) override;
  void DrawItem(CYCanvas* canvas, YListItem* item, const YRect* rect) override;

  // A tap on a row's preview button: the previewing row pauses or resumes; another row stops the
  // current preview and, for an index of 0 or more, plays alone 100 ms later from its first note.
  void TogglePreview(YMidiSong* model, int index);
  // Stops and unloads a preview, and a pending start.
  void StopPreview();

  int GetPreviewingRow() const { return m_previewing; }
  CYMidiDataPlayer& GetPlayer() { return m_player; }
  int GetButtonWidth() const { return m_buttonWidth; }
  int GetButtonHeight() const { return m_buttonHeight; }

  // --- CYWaveObserver ---
  void OnWaveOpened(CYWavePlayer* player) override { (void)player; }
  void OnWavePosition(CYWavePlayer* player) override { (void)player; }
  void OnWaveFinished(CYWavePlayer* player) override { (void)player; }
  void OnWaveStopped(CYWavePlayer* player) override;
  void OnWaveClosed(CYWavePlayer* player) override { (void)player; }

 private:
  static void PreviewTimer(void* list);
  void StartPreview();
  void CancelStartTimer();
  // Draws text over rest, which then loses the text's space.
  void DrawText(CYCanvas* canvas, const YWCHAR* text, int length, uint32_t state, YRect* rest);
  void DrawIcon(CYCanvas* canvas, const YListItem* item, uint32_t state, YRect* rest);

  CYImgList* m_playButtons = nullptr;
  CYDrawable* m_buttonFace = nullptr;
  int m_buttonWidth = 0;
  int m_buttonHeight = 0;
  CYMidiDataPlayer m_player;
  YMidiSong* m_previewModel = nullptr;
  int m_previewing = -1;
  _YTimerItem* m_startTimer = nullptr;
};

// The earliest note-on (the first event with a status byte from 0x90 to 0x9F of each list) among
// the song's event lists that are not muted; 0 when there is none.
uint32_t FirstAudibleNoteTick(const YMidiSong* song);
