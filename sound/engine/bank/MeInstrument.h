// The instrument model the synthesizer plays: an instrument is a table of key and velocity
// regions, each with sample parameters, a wave of the bank's pool and an articulation (its own
// or the instrument's).
#pragma once

#include <cstdint>

#include "sound/engine/bank/MeArticulation.h"
#include "sound/engine/wave/MeWaveSample.h"

struct MeWaveCache;

// Region flags.
constexpr uint8_t ME_REGION_KEY_GROUP = 0x0F;
constexpr uint8_t ME_REGION_SELF_EXCLUSIVE = 0x10;
constexpr uint8_t ME_REGION_TRUNCATABLE = 0x20;
constexpr uint8_t ME_REGION_COMPRESSIBLE = 0x40;
constexpr uint8_t ME_REGION_OWN_ARTICULATION = 0x80;
// Region state.
constexpr uint8_t ME_REGION_SAMPLE_READ = 0x01;  // in the low three bits
constexpr uint8_t ME_REGION_WAVE_ATTACHED = 0x08;

struct MeRegion {
  uint8_t keyLow;
  uint8_t keyHigh;
  uint8_t velocityLow;
  uint8_t velocityHigh;
  uint8_t flags;
  uint8_t state;
  MeSampleParams sample;
  uint32_t waveIndex;            // into the bank's wave pool
  MeArticulation* articulation;  // its own (flag 0x80) or the instrument's
  MeWaveSample* wave;            // attached from the wave cache, or null
};

struct MeInstrument;

struct MeInstrumentOps {
  void (*destroy)(MeInstrument* instrument);
  void (*add_ref)(MeInstrument* instrument);
  void (*release)(MeInstrument* instrument);
};

struct MeInstrument {
  const MeInstrumentOps* ops;
  int32_t refs;
  uint32_t key;  // MSB << 16 | LSB << 8 | program
  MeArticulation articulation;
  uint32_t regionCount;
  MeRegion** regions;  // regionCount slots, null while not loaded (pool 4)
  MeWaveCache* waveCache;
};

// How a region gives its wave back when it is freed; the wave cache sets it. Without it a region
// only drops its pointer (the wave belongs to whoever attached it).
extern int (*me_region_wave_release)(MeWaveCache* cache, MeWaveSample* wave);

MeRegion* me_region_new();
// Frees the region, its own articulation, and gives its wave back to `cache`.
void me_region_free(MeRegion* region, MeWaveCache* cache);

MeInstrument* me_instrument_new(uint32_t key, MeWaveCache* cache);
void me_instrument_addref(MeInstrument* instrument);
// The release that brings the count to 0 destroys the instrument.
void me_instrument_release(MeInstrument* instrument);
// Frees the region table (and every region in it).
void me_instrument_free_regions(MeInstrument* instrument);
// The region at n, with n clamped to the table; null when there is none.
MeRegion* me_instrument_region(const MeInstrument* instrument, int32_t n);
int me_instrument_has_all_regions(const MeInstrument* instrument);
// Key 128 asks for every region; else a loaded region must hold the key at velocity 64.
int me_instrument_covers_key(const MeInstrument* instrument, int32_t key);
// Every key of the 128-bit set (four words, bit n for key n) is covered.
int me_instrument_covers_keys(const MeInstrument* instrument, const uint32_t keys[4]);
// The instrument's coarse tuning in whole semitones for a 14-bit RPN 2 value (8192 is none).
int32_t me_instrument_coarse_tune(const MeInstrument* instrument, int32_t value);

// Instrument keys of a bank. A plain DLS bank is placed in General MIDI 2 bank space (melodic
// instruments under MSB 121, kits under 120); a bank that already uses that space keeps its keys.
// A bank mixing the two schemes is malformed.
struct MeKeyScheme {
  uint8_t gm2Seen;    // set from the start for Mobile DLS banks
  uint8_t converted;  // a key was moved into General MIDI 2 space
};
// The key for an 'insh' bank word and program word; 0, or 12 for a mixed scheme.
int me_instrument_key(MeKeyScheme* scheme, uint32_t bankWord, uint32_t programWord, uint32_t* key);
