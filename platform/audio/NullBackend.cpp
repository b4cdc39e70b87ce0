// The null device: takes everything at the pace of the pace clock and plays nothing.
#include <cstdlib>
#include <new>

#include "platform/audio/WaveOutBackend.h"
#include "platform/audio/WavePacer.h"

namespace plat {

namespace {

// blockAlign is kept because plays arrive in bytes while the pacer counts frames.
struct NullDevice {
  WavePacer pacer;
  uint32_t blockAlign;
};

void* NullOpen(const char*, const WaveFormat& format) {
  // A failed allocation gives null, which is also how the other backends report a failed open.
  return new (std::nothrow)
      NullDevice{WavePacer(CurrentWavePaceClock(), format.sampleRate), format.blockAlign};
}

// Never looks at the data. With a blockAlign of 4, 1764 bytes pass 441 frames to the pacer, and
// the whole buffer is reported as taken.
long NullPlay(void* state, const uint8_t*, size_t bytes) {
  auto* dev = static_cast<NullDevice*>(state);
  dev->pacer.Take(bytes / dev->blockAlign);
  return static_cast<long>(bytes);
}

void NullFlush(void* state) { static_cast<NullDevice*>(state)->pacer.Restart(); }

void NullClose(void* state) { delete static_cast<NullDevice*>(state); }

bool NullInit(WaveOutBackend* impl) {
  impl->open = NullOpen;
  impl->play = NullPlay;
  impl->flush = NullFlush;
  impl->close = NullClose;
  impl->chunkMs = 5;
  return true;
}

}  // namespace

const WaveOutBootstrap kNullWaveOut = {"null", "Discards the sound at real-time pace", NullInit};

}  // namespace plat
