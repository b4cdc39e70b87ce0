// A PCM output device fed with the caller's buffers. Buffers are prepared once, written in order
// and played in order; each finished buffer comes back as one done message on the queue given at
// open, so the caller's own thread learns of it and can refill. A buffer is finished once the
// backend has taken all of it: the null and file backends take it at its playing time, a sound
// card into its own buffer of about 20 ms. Pause holds playback where it is, Restart resumes
// it, Reset hands every queued buffer back at once.
//
// The backend is chosen by name (see WaveOutSetting.h): alsa, null, file or fake.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "platform/audio/WaveMessageQueue.h"

namespace plat {

struct WaveOutBackend;

struct WaveFormat {
  uint16_t channels;        // 1 to 8
  uint16_t bitsPerSample;   // 8 (unsigned) or 16 (signed, little-endian)
  uint32_t sampleRate;      // 1 to 768000 Hz
  uint16_t blockAlign;      // bytes per frame: channels x bits / 8
  uint32_t avgBytesPerSec;  // sampleRate x blockAlign
};

// A PCM format as above from its three numbers.
WaveFormat MakePcmFormat(int channels, int bits, int rate);
// True when every field is in range and the derived ones agree.
bool IsValidPcmFormat(const WaveFormat& format);

// The caller's buffer. `data`, `length` and `user` are the caller's; `length` is how many bytes
// the next Write plays (whole frames, at most the length it was prepared with). The other fields
// belong to the device. The done message carries `user` as it was at the Write, so a caller
// that writes a buffer again before an older done message arrives can tell the two apart.
struct WaveBuffer {
  uint8_t* data;
  uint32_t length;
  uintptr_t user;
  // --- the device's ---
  uint32_t capacity;      // the length at Prepare
  uint32_t flags;         // kWaveBufferPrepared | kWaveBufferQueued
  uintptr_t writtenUser;  // `user` at the Write
  WaveBuffer* next;       // the device's queue
};

constexpr uint32_t kWaveBufferPrepared = 1;
constexpr uint32_t kWaveBufferQueued = 2;

class WaveOutDevice {
 public:
  // Opens the device named by the setting in use (GetWaveOutSetting). Done messages go to `doneTo` with `instance`;
  // the queue must outlive the device. Null when the format is not valid, the backend is
  // unknown or no device could be opened.
  static WaveOutDevice* Open(const WaveFormat& format, WaveMessageQueue* doneTo,
                             uintptr_t instance);
  // The same with an explicit backend setting ("alsa", "alsa:DEVICE", "null", "file:PATH", "fake").
  static WaveOutDevice* OpenSetting(const char* setting, const WaveFormat& format,
                                    WaveMessageQueue* doneTo, uintptr_t instance);

  WaveOutDevice(const WaveOutDevice&) = delete;
  WaveOutDevice& operator=(const WaveOutDevice&) = delete;

  const WaveFormat& Format() const { return m_format; }

  // Takes `length` as the buffer's capacity. False for a null or empty buffer, a length that is
  // not whole frames, or a buffer that is queued.
  bool Prepare(WaveBuffer* buffer);
  // False while the buffer is queued.
  bool Unprepare(WaveBuffer* buffer);
  // Queues a prepared buffer behind the ones already queued. False when it is not prepared, is
  // already queued, has a length that is 0, not whole frames or above its capacity, or when the
  // device has failed.
  bool Write(WaveBuffer* buffer);
  // Holds playback; queued buffers stay queued. Always true for an open device.
  bool Pause();
  // Resumes after Pause (and does nothing otherwise).
  bool Restart();
  // Hands back every queued buffer, in order, each with a done message, and drops what the
  // device still holds. When it returns the device no longer reads any of their memory, though
  // the messages may not have been taken yet. The pause state is kept.
  bool Reset();
  // Resets, stops the device and frees this object.
  void Close();

  // Buffers queued and not yet handed back.
  size_t QueuedCount() const;

 private:
  WaveOutDevice(const WaveOutBackend* backend, void* state, const WaveFormat& format,
                WaveMessageQueue* doneTo, uintptr_t instance);
  ~WaveOutDevice();

  static void* ThreadMain(void* self);
  void Feed();
  // Under the lock: the head leaves the queue with a done message.
  void ReturnHead();

  const WaveOutBackend* m_backend;
  void* m_state;
  WaveFormat m_format;
  WaveMessageQueue* m_doneTo;
  uintptr_t m_instance;
  size_t m_chunkBytes;

  mutable pthread_mutex_t m_lock;
  pthread_cond_t m_changed;
  pthread_t m_thread{};
  WaveBuffer* m_head = nullptr;
  WaveBuffer* m_tail = nullptr;
  size_t m_queued = 0;
  uint32_t m_offset = 0;  // bytes of the head already played
  bool m_paused = false;
  bool m_resetting = false;  // a Reset waits: the feeder takes nothing new
  bool m_inPlay = false;     // the feeder is inside the backend's play
  bool m_closing = false;
  bool m_failed = false;
};

}  // namespace plat
