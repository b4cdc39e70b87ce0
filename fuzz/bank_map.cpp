// Fuzzes instrument loading through a bank map: opens a bank from the input bytes, adds it to an
// engine and loads every instrument of its directory for every note and for a few notes, plus
// ids that reach the alias and fallback paths, then looks them up and unloads everything.
// This reads the program-alias chunk, attaches waves through the wave cache and counts uses.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/util/MeStatus.h"

namespace {

void LoadAndFind(MeBankMap* map, uint32_t id) {
  static const uint32_t kAll[4] = {~0u, ~0u, ~0u, ~0u};
  static const uint32_t kFew[4] = {0, 0x448u, 0, 0};  // notes 35, 38, 42
  const auto bank = static_cast<uint16_t>(me_instrument_id_bank(id));
  const auto program = static_cast<uint8_t>(id & 0x7F);
  me_bank_map_load(map, bank, program, kFew);
  me_bank_map_load(map, bank, program, kAll);
  MeInstrument* found = me_bank_map_find(map, bank, program);
  if (found) me_instrument_covers_key(found, 60);
  me_bank_map_find_drum(map, bank, program, 38);
  uint8_t keys[128];
  me_bank_map_key_table(map, found, keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  int status = 0;
  MeEngine* engine = me_engine_create(nullptr, &status);
  if (!engine) return 0;
  MeStream* stream = me_stream_open_memory(data, int32_t(size), ME_LITTLE_ENDIAN, 0, &status);
  me_stream_addref(stream);
  MeResource* file = nullptr;
  if (me_resource_open(engine->resources, &file, stream, ME_TYPE_DLS) == ME_OK &&
      me_engine_add_bank(engine, file, 0) == ME_OK) {
    MeBankMap* map = me_bank_map_new(engine);
    MeBankSource source{};
    if (map && me_bank_sources_of_engine(engine, &source, 1) == 1 &&
        me_bank_map_set_sources(map, &source, 1) == ME_OK) {
      MeResDir* dir = me_restree_node(engine->resources, engine->firstBank->collection)->dir;
      MeResDirInfo info{};
      for (int32_t i = 0; dir && me_resdir_find_index(dir, &info, ME_KIND_INSTRUMENT, i) == ME_OK; ++i) {
        LoadAndFind(map, uint32_t(info.id));
      }
      for (uint32_t id : {0x790107u, 0x790305u, 0x780019u, 0x780219u, 0x000003u}) LoadAndFind(map, id);
    }
    me_bank_map_free(map);
  }
  me_resource_release(engine->resources, file);
  me_stream_release(stream);
  me_engine_destroy(engine, nullptr);
  return 0;
}
