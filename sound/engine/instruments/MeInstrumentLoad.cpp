// Loading an instrument's regions from its collection and attaching their waves: the parser of the
// collection's media type reads the regions a request needs, and every region then takes its
// wave (and, where the region leaves them open, its tuning and loop) from the wave cache.
#include "sound/engine/bank/MeBankRead.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResource.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/instruments/MeWaveCache.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

// What a region takes from its wave, by the kind its state byte records.
enum RegionKind : uint8_t {
  kTakesAll = 0,        // no sample chunk of its own: tuning, gain and loop from the wave
  kOwnSample = 1,       // its own sample chunk: nothing
  kTakesLoop = 2,       // its own tuning and gain, the wave's loop
  kTakesUnityNote = 3,  // only the wave's unity note
};

void TakeLoop(MeSampleParams* p, const MeSampleParams& w) {
  p->loopKind = w.loopKind;
  p->releaseLoop = w.releaseLoop;
  p->loopStart = w.loopStart;
  p->loopEnd = w.loopEnd;
  p->loopPlayCount = w.loopPlayCount;
}

void Attach(MeRegion* region, MeWaveSample* wave) {
  MeSampleParams* p = &region->sample;
  const MeSampleParams& w = wave->params;
  switch (region->state & 7) {
    case kTakesAll:
      p->unityNote = w.unityNote;
      p->fineTune = w.fineTune;
      p->gain = w.gain;
      TakeLoop(p, w);
      break;
    case kTakesLoop: TakeLoop(p, w); break;
    case kTakesUnityNote: p->unityNote = w.unityNote; break;
    default: break;
  }
  region->wave = wave;
  region->state |= ME_REGION_WAVE_ATTACHED;
  // A loop that does not lie inside the wave would play past its frames.
  if (!me_sample_loop_fits(p, wave->frameCount)) p->loopKind = ME_LOOP_NONE;
}

}  // namespace

int me_collection_instrument_ready(const MeInstrument* instrument) {
  if (!me_instrument_has_all_regions(instrument)) return 0;
  for (uint32_t i = 0; i < instrument->regionCount; ++i) {
    if (!(instrument->regions[i]->state & ME_REGION_WAVE_ATTACHED)) return 0;
  }
  return 1;
}

int me_collection_load_instrument(MeCollectionSet* set, MeCollection* collection, MeInstrumentNode* node,
                                  const uint32_t* mask, int full) {
  if (!set || !set->engine || !collection || !node || !node->instrument) return ME_E_NULL;
  MeInstrument* instrument = node->instrument;
  // Only kits load by note: a melodic note may be transposed onto any region.
  uint32_t keyMask[8] = {};
  const bool byNote = mask && me_instrument_id_is_kit(instrument->key);
  if (byNote) me_collection_map_mask(collection, mask, keyMask);
  int status = me_bank_read_instrument_part(set->engine, collection->instruments->type, node->resource, instrument,
                                            byNote ? keyMask : nullptr, full);
  for (uint32_t i = 0; status == ME_OK && i < instrument->regionCount; ++i) {
    MeRegion* region = instrument->regions[i];
    if (!region || (region->state & ME_REGION_WAVE_ATTACHED)) continue;
    MeWaveSample* wave = nullptr;
    // An index past what a pool can hold is refused by the cache like any index it lacks.
    const int32_t index = region->waveIndex > INT16_MAX ? -1 : static_cast<int32_t>(region->waveIndex);
    MeWaveRequest request{collection->instruments, ME_WAVE_BY_POOL_INDEX, index, nullptr};
    status = me_wave_cache_get(instrument->waveCache, &wave, &request);
    if (status == ME_OK) Attach(region, wave);
  }
  return status;
}
