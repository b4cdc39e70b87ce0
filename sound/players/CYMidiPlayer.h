// The engine host: joins the media engine to the wave player. It opens the engine's mixer with a
// DLS bank, a song player and its MIDI port, lets the engine's output render into every buffer
// the wave player asks for, and loads songs into the engine's sequencer.
//
// Threads: every operation runs on the UI thread; FillBuffer (hence Advance) also runs on the
// wave thread, under the player's lock. The engine takes its own lock in every call, after the
// player's.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "sound/engine/io/MePort.h"
#include "sound/players/CYWavePlayer.h"

struct MeHandle;
struct MeAudioSink;
class CYMidiPlayer;

// What the engine knows as its host: the port layer's audio record, then the player it belongs to.
struct YMidiAudioHost {
  MePortAudioHost base;  // first: the engine's host pointer points here
  CYMidiPlayer* player;
};

class CYMidiPlayer : public CYWavePlayer {
  YDECLARE_CLASS(CYMidiPlayer)

 public:
  CYMidiPlayer();
  ~CYMidiPlayer() override;

  // Unloads the song, closes the wave device, then the engine's port, player and mixer.
  void Close() override;
  // From stopped starts the engine's song first; from paused only the device resumes.
  int Play() override;
  int Pause() override;
  // Stops the device and the engine's song and silences every voice at once. 1, or 0 without a
  // synthesizer.
  int Stop() override;
  int SeekFrame(int64_t frame) override;
  // Renders `frames` from the engine when playing and Advance agrees, silence when it does not.
  int FillBuffer(void* samples, int frames) override;

  // Opens the engine with the bank at `bankPath` (null: "MidiBank.dls") and the wave device:
  // 16-bit stereo at `rate`, at least 2 buffers of `framesPerBuffer` (0: rate / 50). 1, or 0 with
  // everything released.
  virtual int OpenSynth(const YWCHAR* bankPath, int rate, int bufferCount, int framesPerBuffer);
  // Loads a MIDI or song file from memory (song files are descrambled in place). The engine
  // reads the bytes where they are: they must stay valid until UnloadSong.
  virtual int LoadSong(void* data, int32_t length);
  virtual int UnloadSong();
  // Called before each buffer is rendered with the song time of its start. 1 to render, 0 for
  // silence.
  virtual int Advance(int64_t songMs);

  bool HasSynth() const;
  // The loaded song's duration as the engine reports it; 0 without one.
  uint32_t GetSongDurationMs() const;
  // Frames rendered since play began or the last seek.
  int64_t GetRenderedFrames() const;

 protected:
  struct EngineRecord;

  // The engine's MIDI port and song player, or null. From the UI thread, or under the lock.
  MeHandle* Port() const;
  MeHandle* SongPlayer() const;
  // Drops the notes sent to the engine that it has not played yet (lane notes sent while
  // nothing renders would otherwise all sound at the next Play), then silences every voice.
  void FlushNotes();
  // Changes whenever a song is loaded or unloaded; end notices carry it so that one meant for
  // an earlier song is dropped.
  uint32_t SongSerial() const;

 private:
  // Under the lock: 20 ms of the engine's output into scratch.
  void RenderScratch();

  static const MePortAudioHostOps kAudioOps;
  static CYMidiPlayer* PlayerOf(void* host);
  static void* AudioAttach(void* host);
  static int AudioDetach(void* host);
  static int AudioOpen(void* host, void* reserved, void* sink);
  static int AudioClose(void* host);
  static int AudioIsOpen(void* host);
  static int AudioGetFormat(void* host, MePortAudioFormat* out);
  static int AudioIsFormatSupported(void* host, const MePortAudioFormat* format);

  YMidiAudioHost m_host;
  EngineRecord* m_engine = nullptr;
  uint32_t m_songSerial = 0;
};
