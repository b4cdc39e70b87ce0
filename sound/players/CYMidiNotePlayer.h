// A MIDI player for live notes. Prime loads a built-in silent song of about two hours, so that
// the engine's clock runs while notes are played one by one from the UI thread.
#pragma once

#include <cstdint>

#include "sound/players/CYMidiPlayer.h"

class CYMidiNotePlayer : public CYMidiPlayer {
  YDECLARE_CLASS(CYMidiNotePlayer)

 public:
  // Size of the template song.
  static constexpr int32_t kTemplateLength = 78;

  CYMidiNotePlayer() = default;
  ~CYMidiNotePlayer() override;

  // Also frees the template song.
  int UnloadSong() override;
  // Loads the template song with `division` ticks per quarter note and `tempo` microseconds per
  // quarter note. 1, or 0 without a synthesizer or when the engine refuses it.
  virtual int Prime(int division, uint32_t tempo);

  // Sent at once; channel 0..15. 1, or 0 without a synthesizer or for an engine error.
  int NoteOn(int channel, int key, int velocity);
  int NoteOff(int channel, int key, int velocity);
  // Silences every voice at once.
  int AllSoundOff();

  // The template's bytes with `division` and `tempo` written in (for tests and Prime).
  static void MakeTemplate(uint8_t out[kTemplateLength], int division, uint32_t tempo);

 private:
  uint8_t* m_template = nullptr;
};
