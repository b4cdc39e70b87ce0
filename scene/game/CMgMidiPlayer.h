// The game's MIDI player: plays the accompaniment through the data player's scheduler and walks
// the same song a lead-in ahead of the sound, handing the player's own notes to the game through
// the event ring. The walk (the feed) runs wherever the wave player fills its buffers, under its
// lock; the game reads the ring, the audio position and the end latch from the UI thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "sound/players/CYMidiDataPlayer.h"
#include "sound/players/YMidiSong.h"

class CMgMidiNotePool;

// The feed's next list of a sequence: the one whose next unfed event has the smallest tick, the
// later list winning a tie; muted channel lists and exhausted lists are skipped. Null when none.
YMidiEventList* MidiNextFeedList(YMidiSequence* sequence);

class CMgMidiPlayer : public CYMidiDataPlayer {
  YDECLARE_CLASS(CMgMidiPlayer)

 public:
  static constexpr int kRate = 44100;
  static constexpr int kBuffers = 3;
  static constexpr int kFrames = 882;

  CMgMidiPlayer() = default;
  // Closes first (the wave thread ends), then lets the ring go.
  ~CMgMidiPlayer() override;

  // The built-in bank, 44100 Hz, 3 buffers of 882 frames. 1 or 0.
  int OpenSynth();
  // Takes a reference on `pool` (null detaches) and releases the one held.
  void SetNotePool(CMgMidiNotePool* pool);
  // The base's SetSong, then the feed from the start and the ring emptied. 1 or 0.
  int SetSong(YMidiSong* song) override;
  // The feed runs `ms` plus the queued output ahead of the accompaniment. After SetSong.
  void SetLeadIn(uint32_t ms);
  int UnloadSong() override;
  // Once per buffer: the accompaniment at ms - lead-in, then the feed up to ms. Always 1.
  int Advance(int64_t songMs) override;

  uint32_t GetLeadIn() const { return m_leadIn; }
  // For the UI thread: the accompaniment's position, and whether it got past the song's end
  // since SetSong (kept after the end notice has stopped the player).
  uint32_t GetAudioPositionMs() const { return m_audioMs.load(std::memory_order_relaxed); }
  bool HasSongEnded() const { return m_ended.load(std::memory_order_acquire); }

 private:
  void Feed(uint64_t limitUs);

  uint32_t m_feedClock = 0;  // ms; the argument of the last Advance
  uint32_t m_leadIn = 0;
  uint32_t m_beatLength = 0;  // ticks
  CMgMidiNotePool* m_pool = nullptr;
  std::atomic<uint32_t> m_audioMs{0};
  std::atomic<bool> m_ended{false};
};
