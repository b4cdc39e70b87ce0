// Fuzzes the sound bank reader: opens a bank from the input bytes, reads every instrument (whole,
// then a key-masked read followed by a read that adds the missing regions), loads every wave
// and opens the program-alias table. Seeds are small banks of the engine's form.
#include <cstddef>
#include <cstdint>

#include "sound/engine/bank/MeBankRead.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

// Reads one instrument twice from scratch: once complete, and once in two steps through the same
// pointer.
void ReadInstrument(MeEngine* engine, MeResource* collection, int32_t index) {
  MeInstrument* whole = nullptr;
  if (me_bank_read_instrument(engine, collection, index, &whole, nullptr, 1) == ME_OK) {
    me_instrument_coarse_tune(whole, 0);
    me_instrument_covers_key(whole, 60);
  }
  // Reached after a failed read too, when the pointer may still be null.
  me_instrument_release(whole);

  // Only the low 16 bits of the first word are set, so the first read asks for part of the key
  // range.
  const uint32_t low[8] = {0xFFFF, 0, 0, 0, 0, 0, 0, 0};
  MeInstrument* part = nullptr;
  if (me_bank_read_instrument(engine, collection, index, &part, low, 1) == ME_OK) {
    // Here part already holds an instrument, so this read without a mask fills in the regions the
    // first one left out.
    me_bank_read_instrument(engine, collection, index, &part, nullptr, 0);
  }
  me_instrument_release(part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The largest int32_t value, so the cast for the stream's length below cannot change the size.
  if (size > 0x7FFFFFFF) return 0;
  int status = 0;
  MeEngine* engine = me_engine_create(nullptr, &status);
  if (!engine) return 0;
  MeStream* stream = me_stream_open_memory(data, int32_t(size), ME_LITTLE_ENDIAN, 0, &status);
  // This reference is held until the release near the end, after everything opened from the stream
  // has been let go.
  me_stream_addref(stream);
  MeResTree* tree = engine->resources;
  MeResource* file = nullptr;
  MeLoadOptions share{1};
  if (me_resource_open(tree, &file, stream, ME_TYPE_DLS) == ME_OK) {
    MeResource* collection = nullptr;
    if (me_resource_load_by_index(tree, &collection, ME_KIND_COLLECTION, 0, file, &share) == ME_OK) {
      // A count of zero or less skips the loop.
      for (int32_t i = 0; i < me_resource_count(tree, collection, ME_KIND_INSTRUMENT); ++i) {
        ReadInstrument(engine, collection, i);
      }
      for (int32_t i = 0; i < me_resource_count(tree, collection, ME_KIND_WAVE); ++i) {
        MeWaveSample* wave = nullptr;
        // The status is ignored: the pointer starts as null for every index, and whatever it holds
        // afterwards goes to the free call.
        me_bank_read_wave(engine, collection, i, &wave);
        me_wave_sample_free(wave);
      }
      MeResource* aliases = nullptr;
      // The alias table is looked up under the collection, not under the file, so the collection
      // is released after it.
      if (me_resource_load_by_index(tree, &aliases, ME_KIND_ALIAS_TABLE, 0, collection, &share) == ME_OK) {
        me_resource_release(tree, aliases);
      }
      me_resource_release(tree, collection);
    }
    me_resource_release(tree, file);
  }
  me_stream_release(stream);
  me_engine_destroy(engine, nullptr);
  return 0;
}
