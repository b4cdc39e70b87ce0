// What a wave-out backend provides: one table of functions, filled by the backend's init and
// listed by a bootstrap record. The device core (WaveOutDevice) owns the queue, the feeding
// thread, pause and reset; a backend only opens, plays bytes at its pace and closes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio/WaveOutDevice.h"

namespace plat {

struct WaveOutBackend {
  // Opens `device` (the text after "name:", empty for none) for a valid format; the backend's
  // state, or null when there is no such device.
  void* (*open)(const char* device, const WaveFormat& format);
  // Plays whole frames from `data`, blocking at the device's pace. Returns the bytes taken (0
  // when interrupted before taking any), or -1 when the device has failed.
  long (*play)(void* state, const uint8_t* data, size_t bytes);
  // Optional, any thread: makes a play that is blocked return soon.
  void (*interrupt)(void* state);
  // Optional: drops what the device holds, after a reset. Never runs during a play.
  void (*flush)(void* state);
  void (*close)(void* state);
  // Most milliseconds handed to one play, so that a reset or pause waits at most that long; 0
  // hands over whole buffers.
  uint32_t chunkMs;
};

struct WaveOutBootstrap {
  const char* name;
  const char* description;
  // Fills the table; false when the backend cannot run here.
  bool (*init)(WaveOutBackend* impl);
};

extern const WaveOutBootstrap kAlsaWaveOut;
extern const WaveOutBootstrap kNullWaveOut;
extern const WaveOutBootstrap kFileWaveOut;
extern const WaveOutBootstrap kFakeWaveOut;

}  // namespace plat
