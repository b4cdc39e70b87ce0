// A small loaded collection held in plain records, for the bank image producer: a melodic
// instrument with two regions (one with an articulation of its own, one with the instrument's)
// sharing one looped 16-bit wave, a kit with one region on an 8-bit wave, an alias node for the
// melodic instrument, a drum key table and an index table of two entries.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/engine/bank/MeArticulation.h"
#include "sound/engine/bank/MeInstrument.h"
#include "tests/sound/engine/BankImageProducer.h"

namespace engine_test {

struct LiveBank {
  int16_t pcm[9] = {0, 1000, 2000, 3000, -3000, -2000, -1000, 500, 0};  // 8 frames and the guard
  uint8_t bytes[5] = {0x80, 0x90, 0xA0, 0x70, 0x80};                    // 4 frames and the guard
  uint8_t keys[128] = {};
  MeWaveSample loud{};
  MeWaveSample click{};
  MeConnection connections[2] = {};
  MeArticulation own{};
  MeRegion low{}, high{}, drum{};
  MeRegion* pianoRegions[2] = {&low, &high};
  MeRegion* kitRegions[1] = {&drum};
  MeInstrument piano{};
  MeInstrument kit{};

  LiveBank() {
    for (int n = 0; n < 128; ++n) keys[n] = static_cast<uint8_t>(n);
    keys[35] = 36;
    Wave(&loud, ME_ENCODING_SIGNED, 16, reinterpret_cast<uint8_t*>(pcm), 8);
    loud.params.loopKind = ME_LOOP_FORWARD;
    loud.params.loopStart = 1;
    loud.params.loopEnd = 6;
    Wave(&click, ME_ENCODING_UNSIGNED, 8, bytes, 4);
    me_articulation_init(&own);
    connections[0].source = ME_SRC_LFO;
    connections[0].destination = ME_DST_PITCH;
    connections[0].scale = 0x1234;
    connections[1].source = ME_SRC_VELOCITY;
    connections[1].destination = ME_DST_GAIN;
    connections[1].scale = -77;
    own.connectionCount = 2;
    own.connections = connections;
    own.pan = 0x8000;
    Region(&low, 0, 59, &own, &loud);
    low.flags = ME_REGION_OWN_ARTICULATION;
    low.sample = loud.params;
    Region(&high, 60, 127, &piano.articulation, &loud);
    Region(&drum, 36, 36, &kit.articulation, &click);
    Instrument(&piano, 0x790005, pianoRegions, 2);
    Instrument(&kit, 0x780000, kitRegions, 1);
  }

  LiveBank(const LiveBank&) = delete;
  LiveBank& operator=(const LiveBank&) = delete;

  BankImageSource Source() const {
    BankImageSource s;
    s.instruments = {&piano, &kit};
    s.aliases = {{0x790105, 0}};
    s.keyTable = keys;
    s.index = {{{1, 2, 3}, {}}, {{}, {0xCAFE}}};
    return s;
  }

 private:
  static void Wave(MeWaveSample* w, uint8_t encoding, uint8_t bits, uint8_t* data, int32_t frames) {
    me_sample_params_init(&w->params);
    w->format = MeSampleFormat{encoding, bits, 1, 44100u << 16};
    w->compression = ME_FOURCC_NONE;
    w->frameCount = frames;
    w->byteCount = frames * (bits / 8);
    w->data = data;
  }
  static void Region(MeRegion* r, uint8_t lowKey, uint8_t highKey, MeArticulation* a, MeWaveSample* w) {
    r->keyLow = lowKey;
    r->keyHigh = highKey;
    r->velocityHigh = 127;
    r->state = ME_REGION_SAMPLE_READ | ME_REGION_WAVE_ATTACHED;
    me_sample_params_init(&r->sample);
    r->articulation = a;
    r->wave = w;
  }
  static void Instrument(MeInstrument* i, uint32_t key, MeRegion** regions, uint32_t count) {
    i->key = key;
    me_articulation_init(&i->articulation);
    i->regionCount = count;
    i->regions = regions;
  }
};

}  // namespace engine_test
