// Plays a YMidiSong with its own scheduler: before each buffer is rendered, every event that is
// due by the buffer's start is sent to the engine as an immediate MIDI message. The engine runs
// the silent template song meanwhile, prepared with the song's events so that its instruments
// are loaded and its tick-0 state applied before play begins. The base of the game's player.
//
// Times are 64-bit microseconds. The song's cursors and sequence fields, and this player's times,
// are written only under the player's lock.
#pragma once

#include <cstdint>

#include "sound/players/CYMidiNotePlayer.h"

struct YMidiSequence;
struct YMidiSong;
struct MeSongPort;

class CYMidiDataPlayer : public CYMidiNotePlayer {
  YDECLARE_CLASS(CYMidiDataPlayer)

 public:
  CYMidiDataPlayer() = default;
  ~CYMidiDataPlayer() override;

  // Also sets the end time to 0: the next Advance reports the end, and the song plays again
  // only after SetSong.
  int Stop() override;
  // Forward only: every event on the way is sent in 16 ms steps; a time before the current one
  // moves nothing. 0 without a song.
  int SeekMs(int64_t ms) override;
  // Also forgets the song.
  int UnloadSong() override;
  // Sends the events due by `songMs`; posts the end notice once the song's end was reached.
  int Advance(int64_t songMs) override;
  // Unloads, primes the template with the song's events, keeps `song` (not owned; it must
  // outlive its use here) and rewinds. 1, or 0 without a synthesizer or song.
  virtual int SetSong(YMidiSong* song);
  // Forward to `tick` (clamped to the song's end): the events before it are taken, the notes
  // among them without being sent, and the next fill sends the tick's own events.
  virtual int SeekTick(uint32_t tick);

  // At once; no system exclusive. 1, or 0 for an engine error.
  int SendMidi(int status, int data1, int data2);
  // Back to the song's start: every cursor 0, default tempo, end time = the song's duration.
  int Rewind();
  int64_t GetDurationMs() const;
  YMidiSong* GetSong() const { return m_song; }

  // The song callback that SetSong registers: passes the song's channel events of `stage` to the
  // engine's song port while the engine prepares the template.
  static void SongCallback(void* song, MeSongPort* port, int stage);

 protected:
  void DeliverNotice(int code, uintptr_t tag) override;
  // Under the lock.
  uint64_t CurrentTimeUs() const { return m_currentUs; }
  uint64_t EndTimeUs() const { return m_endUs; }

 private:
  // Advance from the current time in 16 ms steps while `more` says so.
  template <typename More>
  void ChaseWhile(More more);
  // Takes the sequence's next events in order while due(tick, time) agrees, sending their
  // channel events (note events only with `notes`) and following tempo changes.
  template <typename Due>
  void TakeEvents(YMidiSequence* seq, Due due, bool notes);

  YMidiSong* m_song = nullptr;
  bool m_ended = false;  // the end notice was posted
  uint64_t m_endUs = 0;
  uint64_t m_currentUs = 0;
};
