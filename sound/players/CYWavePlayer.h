// Streams PCM to the wave-out device through a small ring of buffers. The player's own wave
// thread takes the device's done messages, counts what was played and refills the free buffers
// through FillBuffer, which a subclass implements. Progress and state changes reach one observer
// on the UI thread.
//
// Threads: every operation is called on the UI thread; the wave thread runs the done handling
// and FillBuffer. One recursive lock guards the state, the counters and the ring, and FillBuffer
// always runs under it. It is taken before the media engine's lock, never after it.
//
// A subclass that implements FillBuffer must call Close in its own destructor: by the time this
// class's destructor runs, the subclass's members are gone while the wave thread may still be
// filling.
#pragma once

#include <cstdint>

#include "base/core/CYObject.h"
#include "base/threads/Mutex.h"
#include "sound/players/CYWaveObserver.h"
#include "sound/players/WavePlayerRegistry.h"

namespace plat {
class WaveMessageQueue;
class WaveOutDevice;
struct WaveBuffer;
}  // namespace plat

class CYWaveThread;

// Player states.
enum YWaveState : int { kWaveStopped = 0, kWavePlaying = 1, kWavePaused = 2 };

class CYWavePlayer : public CYObject {
  YDECLARE_CLASS(CYWavePlayer)

 public:
  static constexpr int kMinBuffers = 2;
  static constexpr int kMaxBuffers = 4;
  static constexpr int64_t kProgressStepMs = 1000;

  CYWavePlayer();
  ~CYWavePlayer() override;
  CYWavePlayer(const CYWavePlayer&) = delete;
  CYWavePlayer& operator=(const CYWavePlayer&) = delete;

  // Open with 3 buffers of rate / 10 frames (100 ms each).
  virtual int OpenDefault(int channels, int bits, int rate);
  // Opens the device (closing first when open). The buffer count is clamped to 2..4; a rate,
  // frame count, channel count or sample size of 0 or below is refused. 1, or 0 with the
  // player left closed when the device cannot be opened.
  virtual int Open(int channels, int bits, int rate, int bufferCount, int framesPerBuffer);
  // Stops, closes the device and ends the wave thread. Nothing when closed.
  virtual void Close();
  // From stopped starts the ring, from paused resumes. 1 or 0.
  virtual int Play();
  // 0 unless playing (1 when already paused).
  virtual int Pause();
  // Returns every queued buffer, empties the ring, position 0. 1 or 0 (0 only when closed or
  // the device refuses, state then already stopped).
  virtual int Stop();
  // Drops what is queued and continues from `frame`, keeping the state. 1 or 0.
  virtual int SeekFrame(int64_t frame);
  virtual int SeekMs(int64_t ms);
  // Writes up to `frames` frames at `samples`; returns how many it wrote (0 to `frames`). 0
  // means that nothing is to be queued now. Runs under the player's lock, usually on the wave
  // thread, and must not block.
  virtual int FillBuffer(void* samples, int frames) = 0;

  // The observer is not owned; null for none. Pending notices go to the observer set when they
  // arrive.
  void SetObserver(CYWaveObserver* observer);
  // Played frames x 1000 / rate.
  int64_t GetPositionMs() const;
  int GetState() const;
  bool IsOpen() const;

  int GetChannels() const { return m_channels; }
  int GetBitsPerSample() const { return m_bits; }
  int GetSampleRate() const { return m_rate; }
  int GetBytesPerFrame() const { return m_bytesPerFrame; }
  // Of the open device; 0 when closed.
  int GetBufferCount() const;
  int GetFramesPerBuffer() const;

 protected:
  // The player's lock, for subclasses whose own data the wave thread shares (recursive).
  void LockPlayer() const;
  void UnlockPlayer() const;
  // Holds the player's lock for one scope.
  class HeldLock {
   public:
    explicit HeldLock(const CYWavePlayer* player) : m_player(player) { m_player->LockPlayer(); }
    ~HeldLock() { m_player->UnlockPlayer(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

   private:
    const CYWavePlayer* m_player;
  };
  // Posts a notice to the UI thread after `delayMs` when an observer is set, or always with
  // `always` (for a notice whose delivery does more than tell the observer). `tag` comes back
  // to DeliverNotice. 1 when posted.
  int PostNotice(int code, uint32_t delayMs, uintptr_t tag = 0, bool always = false);
  // UI thread: turns a notice of this (live) player into the observer's call. A subclass may
  // refuse notices that have gone stale by their tag.
  virtual void DeliverNotice(int code, uintptr_t tag);

 private:
  struct RingSlot;
  struct StateBlock;
  friend class CYWaveThread;

  static void NoticeArrived(void* target, uintptr_t code, uintptr_t tag);
  // Wave thread: one message of the device.
  void HandleDone(plat::WaveBuffer* buffer, uintptr_t writtenUnder);
  // Under the lock: fills and queues free buffers in ring order.
  void QueueWaveBuffers();
  // Under the lock: every slot empty, ring index 0, and done messages of earlier writes stale.
  void EmptyRing();
  // Ends the device, the thread and the block; no notice.
  void TearDown();

  YHANDLE m_lock;
  YWavePlayerLink m_link;
  StateBlock* m_block = nullptr;
  int m_channels = 2;
  int m_bits = 16;
  int m_rate = 44100;
  int m_bytesPerFrame = 4;
  CYWaveObserver* m_observer = nullptr;
  int64_t m_playedFrames = 0;
  int m_state = kWaveStopped;
  int64_t m_nextMarkMs = 0;
  // Moves on at every Stop, seek and Close; a buffer's done message counts only when the buffer
  // was written under the current number.
  uint32_t m_resetCount = 0;
};
