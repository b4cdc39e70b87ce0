// Synthetic waves, regions and instruments for the voice tests: what the bank and the wave cache
// would hand a voice, made directly.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/voice/MeVoice.h"

namespace voice_fixture {

constexpr uint32_t kRate = 44100u << 16;

// A PCM wave holding `bytes` (whole frames) and its guard frame.
inline MeWaveSample* MakeWave(const void* bytes, int32_t frames, int bits, const void* guard) {
  MeWaveSample* w = me_wave_sample_new();
  const int32_t frameBytes = bits / 8;
  auto* block = static_cast<uint8_t*>(me_alloc(static_cast<size_t>(frames + 1) * frameBytes, 4));
  std::memcpy(block, bytes, static_cast<size_t>(frames) * frameBytes);
  std::memcpy(block + static_cast<size_t>(frames) * frameBytes, guard, static_cast<size_t>(frameBytes));
  w->data = block;
  w->storage = ME_WAVE_STORAGE_COPY;
  w->compression = ME_FOURCC_NONE;
  w->frameCount = frames;
  w->byteCount = frames * frameBytes;
  w->format.bits = static_cast<uint8_t>(bits);
  w->format.encoding = bits == 8 ? ME_ENCODING_UNSIGNED : ME_ENCODING_SIGNED;
  w->format.channels = 1;
  w->format.rate = kRate;
  return w;
}

inline MeWaveSample* MakeWave16(const std::vector<int16_t>& frames, int16_t guard = 0) {
  return MakeWave(frames.data(), static_cast<int32_t>(frames.size()), 16, &guard);
}

inline MeWaveSample* MakeWave8(const std::vector<uint8_t>& frames, uint8_t guard = 0x80) {
  return MakeWave(frames.data(), static_cast<int32_t>(frames.size()), 8, &guard);
}

inline MeConnection Connection(uint8_t source, uint8_t control, uint8_t destination, uint16_t transform,
                               int32_t scale) {
  MeConnection c{};
  c.source = source;
  c.control = control;
  c.destination = destination;
  c.transform = transform;
  c.scale = scale;
  return c;
}

// One instrument with one region over `wave`, its own articulation and the given connections. The
// fixture holds a reference on the instrument and owns the wave.
class Instrument {
 public:
  explicit Instrument(MeWaveSample* wave, const std::vector<MeConnection>& connections = {}) : wave_(wave) {
    instrument_ = me_instrument_new(0, nullptr);
    me_instrument_addref(instrument_);
    region_ = me_region_new();
    region_->wave = wave;
    auto* a = static_cast<MeArticulation*>(me_alloc(sizeof(MeArticulation), 4));
    me_articulation_init(a);
    // Immediate envelopes unless a test sets them: no delay, no attack, full sustain.
    a->volume.release = 0;
    a->lfoDelay = 0;
    a->vibratoDelay = 0;
    if (!connections.empty()) {
      a->connections = static_cast<MeConnection*>(me_alloc(sizeof(MeConnection) * connections.size(), 4));
      std::memcpy(a->connections, connections.data(), sizeof(MeConnection) * connections.size());
      a->connectionCount = static_cast<uint32_t>(connections.size());
    }
    region_->articulation = a;
    region_->flags |= ME_REGION_OWN_ARTICULATION;
    instrument_->regions = static_cast<MeRegion**>(me_alloc(sizeof(MeRegion*), 4));
    instrument_->regions[0] = region_;
    instrument_->regionCount = 1;
  }
  ~Instrument() {
    me_instrument_release(instrument_);
    me_wave_sample_free(wave_);
  }
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  MeInstrument* get() const { return instrument_; }
  MeRegion* region() const { return region_; }
  MeArticulation* articulation() const { return region_->articulation; }
  void Loop(int32_t start, int32_t endInclusive, bool releaseLoop = false) {
    region_->sample.loopKind = ME_LOOP_FORWARD;
    region_->sample.loopStart = start;
    region_->sample.loopEnd = endInclusive;
    region_->sample.releaseLoop = releaseLoop ? 1 : 0;
  }

 private:
  MeWaveSample* wave_;
  MeInstrument* instrument_;
  MeRegion* region_;
};

inline MeSampleFormat Output(int channels, uint32_t rate = kRate) {
  MeSampleFormat f{};
  f.encoding = ME_ENCODING_SIGNED;
  f.bits = 16;
  f.channels = static_cast<uint8_t>(channels);
  f.rate = rate;
  return f;
}

// Starts `voice` on note 60 at once and prepares it for `output`; 0 or the failure.
inline int StartVoice(MeVoice* voice, const Instrument& instrument, const MeChannelSnapshot& snapshot,
                      const MeSampleFormat& output, int note = 60, int velocity = 127) {
  me_voice_init(voice);
  int status = me_voice_start_now(voice, 0, 1, note, velocity, instrument.get(), 0, &snapshot);
  if (status != 0) return status;
  status = me_voice_prepare_render(voice, &output);
  if (status != 0) return status;
  voice->state = ME_VOICE_SOUNDING;
  return 0;
}

}  // namespace voice_fixture
