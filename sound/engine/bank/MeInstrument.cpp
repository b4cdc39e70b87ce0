/*
 * Creates, counts and frees instruments and their regions, tells which keys an instrument can
 * play, and works out coarse tuning and bank keys. Reference calls go through the instrument's
 * operation table, and the last release frees the regions, then the articulation, then the
 * instrument. Region slots may be null while not loaded, so the key lookups treat null as not
 * covered. The key scheme is state the caller keeps across all instruments of a bank.
 */
#include "sound/engine/bank/MeInstrument.h"

#include "sound/engine/util/MeFixed.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

int (*me_region_wave_release)(MeWaveCache* cache, MeWaveSample* wave) = nullptr;

namespace {

// Regions go first, while the wave cache pointer and the articulation they may share still exist.
void Destroy(MeInstrument* instrument) {
  me_instrument_free_regions(instrument);
  me_articulation_clear(&instrument->articulation);
  me_free(instrument);
}

void AddRef(MeInstrument* instrument) { ++instrument->refs; }

// A new instrument starts at 0 references, so its creator must add one to hold it; a release
// without one destroys it at once.
void Release(MeInstrument* instrument) {
  if (--instrument->refs <= 0) instrument->ops->destroy(instrument);
}

const MeInstrumentOps kOps = {.destroy = Destroy, .add_ref = AddRef, .release = Release};

// Only the layer that sounds at velocity 64 counts: a region for 0 to 63 fails, one for 64 to 127
// passes.
bool Covers(const MeRegion* r, int32_t key) {
  return r && r->keyLow <= key && key <= r->keyHigh && r->velocityLow <= 64 && r->velocityHigh > 63;
}

}  // namespace

// Starts with the full key and velocity range. The null pointers let me_region_free take a region
// that was only partly read.
MeRegion* me_region_new() {
  auto* r = static_cast<MeRegion*>(me_alloc(sizeof(MeRegion), 4));
  if (!r) return nullptr;
  r->keyLow = 0;
  r->keyHigh = 127;
  r->velocityLow = 0;
  r->velocityHigh = 127;
  r->flags = ME_REGION_SELF_EXCLUSIVE | ME_REGION_TRUNCATABLE | ME_REGION_COMPRESSIBLE;
  r->state = 0;
  me_sample_params_init(&r->sample);
  r->waveIndex = 0;
  r->articulation = nullptr;
  r->wave = nullptr;
  return r;
}

void me_region_free(MeRegion* r, MeWaveCache* cache) {
  if (!r) return;
  if (r->wave && cache && me_region_wave_release) me_region_wave_release(cache, r->wave);
  // Without the flag the articulation is the one embedded in the instrument and must not be freed
  // here.
  if ((r->flags & ME_REGION_OWN_ARTICULATION) && r->articulation) {
    me_articulation_clear(r->articulation);
    me_free(r->articulation);
  }
  me_free(r);
}

MeInstrument* me_instrument_new(uint32_t key, MeWaveCache* cache) {
  auto* instrument = static_cast<MeInstrument*>(me_alloc(sizeof(MeInstrument), 4));
  if (!instrument) return nullptr;
  instrument->ops = &kOps;
  instrument->refs = 0;
  instrument->key = key;
  me_articulation_init(&instrument->articulation);
  instrument->regionCount = 0;
  instrument->regions = nullptr;
  instrument->waveCache = cache;
  return instrument;
}

void me_instrument_addref(MeInstrument* instrument) {
  if (instrument) instrument->ops->add_ref(instrument);
}

void me_instrument_release(MeInstrument* instrument) {
  if (instrument) instrument->ops->release(instrument);
}

void me_instrument_free_regions(MeInstrument* instrument) {
  if (instrument->regions) {
    for (uint32_t i = 0; i < instrument->regionCount; ++i) {
      me_region_free(instrument->regions[i], instrument->waveCache);
    }
    me_free(instrument->regions);
  }
  // Clearing both fields makes a second call harmless and leaves the instrument ready for a new
  // table.
  instrument->regions = nullptr;
  instrument->regionCount = 0;
}

// With five regions, n = 9 gives slot 4 and n = -3 gives slot 0. The slot itself may still be
// null.
MeRegion* me_instrument_region(const MeInstrument* instrument, int32_t n) {
  if (!instrument || !instrument->regions || instrument->regionCount == 0) return nullptr;
  if (n < 0) n = 0;
  if (static_cast<uint32_t>(n) >= instrument->regionCount) n = static_cast<int32_t>(instrument->regionCount - 1);
  return instrument->regions[n];
}

int me_instrument_has_all_regions(const MeInstrument* instrument) {
  if (!instrument->regions) return instrument->regionCount == 0;
  for (uint32_t i = 0; i < instrument->regionCount; ++i) {
    if (!instrument->regions[i]) return 0;
  }
  return 1;
}

int me_instrument_covers_key(const MeInstrument* instrument, int32_t key) {
  if (key == 128) return me_instrument_has_all_regions(instrument);
  if (!instrument->regions) return 0;
  for (uint32_t i = 0; i < instrument->regionCount; ++i) {
    if (Covers(instrument->regions[i], key)) return 1;
  }
  return 0;
}

// An empty key set counts as covered.
int me_instrument_covers_keys(const MeInstrument* instrument, const uint32_t keys[4]) {
  for (int32_t key = 0; key < 128; ++key) {
    if (((keys[key >> 5] >> (key & 31)) & 1) && !me_instrument_covers_key(instrument, key)) return 0;
  }
  return 1;
}

int32_t me_instrument_coarse_tune(const MeInstrument* instrument, int32_t value) {
  if (value == 8192) return 0;
  // The value's distance from the centre as a fraction of 8191, times the sensitivity.
  auto centred = static_cast<int32_t>((static_cast<uint32_t>(value) << 16) - 0x20000000u);
  // At 16383 the centred value equals the divisor, so the fraction is one and the full range
  // applies.
  int64_t r = me_fx_div(centred, 0x1FFF0000);
  return static_cast<int32_t>((r * instrument->articulation.coarseTuneRange) >> 32);
}

// An MSB of 120 or 121, or any LSB, marks a key already in the target space. For a plain bank, MSB
// 1 with program 5 becomes 0x790105, and a drum kit with program 0 becomes 0x780000. The order of
// calls matters: after a conversion such a marked key is refused, while after a marked key plain
// ones are kept unconverted. On failure the key is not written.
int me_instrument_key(MeKeyScheme* scheme, uint32_t bankWord, uint32_t programWord, uint32_t* key) {
  uint32_t msb = (bankWord >> 8) & 0x7F;
  uint32_t lsb = bankWord & 0x7F;
  bool drum = (bankWord & 0x80000000u) != 0;
  uint32_t program = programWord & 0x7F;
  if (msb == 120 || msb == 121 || lsb != 0) {
    if (scheme->converted) return ME_E_MALFORMED;
    *key = msb << 16 | lsb << 8 | program;
    scheme->gm2Seen = 1;
  } else if (scheme->gm2Seen) {
    *key = msb << 16 | program;
  } else {
    *key = (drum ? 120u : 121u) << 16 | msb << 8 | program;
    scheme->converted = 1;
  }
  return ME_OK;
}
