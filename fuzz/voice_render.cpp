// Plays one voice of a region whose wave, loop, articulation and connections come from the input
// (what a bank file hands the synthesizer), through blocks of varying length with controller
// changes, note off and cuts on the way. The voice must stay inside its wave and its step range.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/engine/voice/MeVoice.h"
#include "tests/sound/engine/VoiceFixture.h"

namespace {

// Hands out the input from front to back, first byte most significant: bytes 12 34 hex read with
// Take(2) give 0x1234. Past the end it supplies zero bytes, so a short input still builds a
// complete instrument.
struct Reader {
  const uint8_t* p;
  size_t left;
  uint32_t Take(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
      v = v << 8 | (left ? *p : 0);
      if (left) {
        ++p;
        --left;
      }
    }
    return v;
  }
};

}  // namespace

// Spends the input in stages: wave, connections, region, articulation, then one operation per
// block. A broken bound ends the run through __builtin_trap; otherwise the result is 0, even when
// the voice refuses to start.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const bool wide = in.Take(1) & 1;
  const int32_t frames = 1 + static_cast<int32_t>(in.Take(2) % 3000);
  std::vector<uint8_t> bytes(static_cast<size_t>(frames) * (wide ? 2 : 1));
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(in.Take(1));
  MeWaveSample* wave = wide ? voice_fixture::MakeWave(bytes.data(), frames, 16, "\0\0")
                            : voice_fixture::MakeWave(bytes.data(), frames, 8, "\x80");
  // The rate is 16.16 fixed point. The largest value, 63999, still fits in 32 bits after the
  // shift; 65536 would not.
  wave->format.rate = (4000u + in.Take(2) % 60000u) << 16;

  std::vector<MeConnection> connections(in.Take(1) % 8);
  for (MeConnection& c : connections) {
    c = voice_fixture::Connection(static_cast<uint8_t>(in.Take(1) % 18), static_cast<uint8_t>(in.Take(1) % 18),
                                  static_cast<uint8_t>(in.Take(1) % 33), static_cast<uint16_t>(in.Take(2)),
                                  static_cast<int32_t>(in.Take(4)));
  }
  voice_fixture::Instrument inst(wave, connections);
  MeRegion* region = inst.region();
  if (in.Take(1) & 1) {
    region->sample.loopKind = ME_LOOP_FORWARD;
    // The start ranges from -100 to 65435 and the end from 0 to 65535, while the wave has at most
    // 3000 frames. Negative, reversed and overlong loops therefore all reach the voice.
    region->sample.loopStart = static_cast<int32_t>(in.Take(2)) - 100;
    region->sample.loopEnd = static_cast<int32_t>(in.Take(2));
    region->sample.releaseLoop = static_cast<uint8_t>(in.Take(1) & 1);
  }
  region->sample.fineTune = static_cast<int16_t>(in.Take(2));
  region->sample.unityNote = static_cast<uint16_t>(in.Take(1));
  region->sample.gain = in.Take(4);
  MeArticulation* a = inst.articulation();
  for (MeEnvelopeTimes* e : {&a->volume, &a->modulation}) {
    e->delay = static_cast<uint16_t>(in.Take(2));
    e->attack = static_cast<uint16_t>(in.Take(2));
    e->hold = static_cast<uint16_t>(in.Take(2));
    e->decay = static_cast<uint16_t>(in.Take(2));
    e->sustain = static_cast<int32_t>(in.Take(4));
    // Release reaches at most 255 * 40 = 10200, which fits the 16-bit field.
    e->release = static_cast<uint16_t>(in.Take(1) * 40);
    e->shutdown = static_cast<uint16_t>(in.Take(1));
  }
  a->lfoDelay = static_cast<uint16_t>(in.Take(2));
  a->lfoPeriod = static_cast<uint16_t>(in.Take(2));
  a->vibratoDelay = static_cast<uint16_t>(in.Take(2));
  a->vibratoPeriod = static_cast<uint16_t>(in.Take(2));
  a->pitchOffset = static_cast<int32_t>(in.Take(4));
  // The four cutoff bytes are consumed only when the bit is set, so this choice shifts where the
  // later fields are read from.
  a->filterCutoff = (in.Take(1) & 1) ? static_cast<int32_t>(in.Take(4)) : ME_FILTER_NONE;
  a->filterResonance = static_cast<int32_t>(in.Take(4));
  a->gain = in.Take(4);
  a->pan = static_cast<int32_t>(in.Take(4));

  MeChannelSnapshot snap;
  me_channel_snapshot_init(&snap);
  const int channels = 1 + static_cast<int>(in.Take(1) & 1);
  MeVoice v;
  me_voice_init(&v);
  if (voice_fixture::StartVoice(&v, inst, snap, voice_fixture::Output(channels, (8000u + in.Take(2) % 56000u) << 16),
                                static_cast<int>(in.Take(1) & 0x7F), static_cast<int>(in.Take(1) & 0x7F)) == 0) {
    // Room for the largest block, 560 frames, in two channels.
    std::vector<int32_t> mix(2 * 560);
    for (int block = 0; block < 60 && v.state != ME_VOICE_FINISHED; ++block) {
      // Values from 16 up, and 0, change nothing and just render. Once the input is used up, each
      // remaining block is a plain one of a single frame.
      const uint32_t op = in.Take(1);
      if (op == 1) me_voice_release(&v);
      if (op == 2) me_voice_cut(&v);
      if (op == 3) me_voice_kill(&v);
      if (op >= 4 && op < 16) {
        uint16_t value = static_cast<uint16_t>(in.Take(2) & 0x3FFF);
        uint16_t* fields[] = {&snap.volume,    &snap.pan,        &snap.expression, &snap.modWheel,
                              &snap.bendRange, &snap.fineTuning, &snap.pitchBend};
        *fields[op % 7] = value;
        // The same 14 bits are split in two: 0x1234 gives sustain 0x34 and pressure 0x24.
        snap.sustain = static_cast<uint8_t>(value & 0x7F);
        snap.pressure = static_cast<uint8_t>(value >> 7);
        snap.masterFine = static_cast<int32_t>(in.Take(2)) - 0x8000;
        snap.masterCoarse = static_cast<int32_t>(in.Take(1) % 49) - 24;
        snap.panOffset = static_cast<int32_t>(in.Take(2)) - 0x8000;
      }
      MeVoiceBlock b{1 + static_cast<int32_t>(in.Take(2) % 560), mix.data()};
      me_voice_update(&v, &snap, &b);
      // A voice that finished in this block is exempt from the checks on step and position.
      if (v.state != ME_VOICE_FINISHED) {
        if (v.sample.step < ME_VOICE_MIN_STEP || v.sample.step > ME_VOICE_MAX_STEP) __builtin_trap();
        // The last step may carry the position past the end by up to a step; the next fetch ends it.
        if (v.sample.position < 0 || v.sample.position > frames + static_cast<int32_t>(v.sample.step >> 16) + 1) {
          __builtin_trap();
        }
      }
    }
  }
  // Runs whether the voice started, finished or was refused, and while the instrument it was given
  // still exists.
  me_voice_reset(&v);
  return 0;
}
