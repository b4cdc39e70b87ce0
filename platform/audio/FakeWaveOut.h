// The test device behind the "fake" backend: a buffer that reaches it stays there until the test
// lets it finish, so tests decide exactly when each done message happens. One fake at a time is
// installed (by constructing it); it must outlive every device opened on it, and one device at a
// time may be open on it.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "platform/audio/WaveOutDevice.h"

namespace plat {

class FakeWaveOut {
 public:
  FakeWaveOut();
  ~FakeWaveOut();
  FakeWaveOut(const FakeWaveOut&) = delete;
  FakeWaveOut& operator=(const FakeWaveOut&) = delete;

  // Waits up to `timeoutMs` for a buffer to be at the device, lets it finish and waits until the
  // device has taken it. False when no buffer came.
  bool CompleteNext(int timeoutMs = 5000);
  // Waits until a buffer is at the device; false when none came in time.
  bool WaitAtDevice(int timeoutMs);
  bool AtDevice() const;

  // The next opens fail (as with no sound card) while set.
  void SetFailOpen(bool fail);
  // Plays fail from now on (a device that broke) while set.
  void SetFailPlay(bool fail);

  bool IsOpen() const;
  WaveFormat Format() const;  // of the last open
  size_t OpenCount() const;
  size_t CloseCount() const;
  size_t FlushCount() const;
  size_t CompletedCount() const;
  // Every byte of the buffers completed since the last ClearPlayed, in order.
  size_t PlayedSize() const;
  // Copies up to `size` played bytes from `offset`; returns how many.
  size_t CopyPlayed(size_t offset, uint8_t* out, size_t size) const;
  void ClearPlayed();

  // --- the backend's side ---
  bool DeviceOpen(const WaveFormat& format);
  long DevicePlay(const uint8_t* data, size_t bytes);
  void DeviceInterrupt();
  void DeviceFlush();
  void DeviceClose();

  // The installed fake, or null.
  static FakeWaveOut* Installed();

 private:
  bool WaitFor(bool (*ready)(const FakeWaveOut&), int timeoutMs) const;

  mutable pthread_mutex_t m_lock;
  mutable pthread_cond_t m_changed;
  bool m_open = false;
  bool m_failOpen = false;
  bool m_failPlay = false;
  bool m_atDevice = false;
  bool m_interrupted = false;
  size_t m_grants = 0;
  WaveFormat m_format{};
  size_t m_opens = 0;
  size_t m_closes = 0;
  size_t m_flushes = 0;
  size_t m_completed = 0;
  uint8_t* m_played = nullptr;
  size_t m_playedSize = 0;
  size_t m_playedCapacity = 0;
};

}  // namespace plat
