// What the game layer needs of the game's MIDI player: transport, the lane sounds, and the feed's
// end state, which the wave thread writes and the UI thread reads without a lock.
#pragma once

#include <cstdint>

#include "sound/players/YMidiSong.h"

class GamePlayer {
 public:
  virtual ~GamePlayer() = default;

  virtual int Play() = 0;
  virtual int Pause() = 0;
  virtual int Stop() = 0;
  virtual void AllSoundOff() = 0;
  virtual bool IsPlaying() = 0;
  // Sets the song again: rewinds it and empties the ring. 1 on success.
  virtual int SetSong(YMidiSong* song) = 0;
  // The song's length in milliseconds.
  virtual uint32_t GetDurationMs() = 0;
  // The lead-in in milliseconds (falling time and queued buffers).
  virtual uint32_t GetLeadInMs() = 0;
  // The audio position (rendered time less the lead-in) in milliseconds, read atomically.
  virtual uint32_t GetAudioPositionMs() = 0;
  // Latched once the song's end was reached, until the song is set again.
  virtual bool HasEnded() = 0;
  virtual void NoteOn(int channel, int key, int velocity) = 0;
  virtual void NoteOff(int channel, int key, int velocity) = 0;
};
