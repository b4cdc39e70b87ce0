// Plays a whole MIDI or song file through the engine's own sequencer (the main screen's preview).
// When the played position reaches the song's end it tells the observer once (OnWaveFinished)
// and stops.
#pragma once

#include <cstdint>

#include "sound/players/CYMidiNotePlayer.h"

class CYMidiFilePlayer : public CYMidiNotePlayer {
  YDECLARE_CLASS(CYMidiFilePlayer)

 public:
  CYMidiFilePlayer() = default;
  ~CYMidiFilePlayer() override;

  // From stopped also forgets that the end was reported, so the next end is reported again.
  int Play() override;
  // Through the engine's sequencer, then the device from there. 1 or 0.
  int SeekMs(int64_t ms) override;
  // Plays until the played position reaches the song's duration; then posts the end notice
  // once and fills nothing.
  int FillBuffer(void* samples, int frames) override;
  // Unloads first, then as the base.
  int LoadSong(void* data, int32_t length) override;
  // Also frees the file's bytes.
  int UnloadSong() override;
  // Reads a file by the library's path rules (absolute, the AppRes folder, the built-in
  // resources) and loads it. 0 when it can't be read or loaded.
  virtual int LoadFile(const YWCHAR* path);
  // Through the engine's sequencer; the device follows to the engine's new position.
  virtual int SeekTick(uint32_t tick);

 protected:
  void DeliverNotice(int code, uintptr_t tag) override;

 private:
  bool m_ended = false;  // the end notice was posted
  uint8_t* m_file = nullptr;
};
