// Fuzzes the sound bank reader: opens a bank from the input bytes, reads every instrument (whole,
// then a key-masked read followed by a read that adds the missing regions), and opens every wave
// and the program-alias table. Seeds are small banks of the engine's form.
#include <cstddef>
#include <cstdint>

#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"

namespace {

void ReadInstrument(MeEngine* engine, MeResource* collection, MeResource* part, int32_t key) {
  MeInterface* source = nullptr;
  if (me_registry_create_for_type(engine->registry, &source, ME_IID_PARSER_KIND, collection->type,
                                  ME_IID_PARSER) != ME_OK) {
    return;
  }
  MeInterface* reader = nullptr;
  if (me_parser_set_source(source, part->stream) == ME_OK &&
      me_interface_query(source, ME_IID_DLS_INSTRUMENT, &reader) == ME_OK) {
    MeInstrument* whole = me_instrument_new(uint32_t(key), nullptr);
    me_instrument_addref(whole);
    if (me_dls_read_instrument(reader, whole, nullptr, 1) == ME_OK) {
      me_instrument_coarse_tune(whole, 0);
      me_instrument_covers_key(whole, 60);
    }
    me_instrument_release(whole);

    const uint32_t low[8] = {0xFFFF, 0, 0, 0, 0, 0, 0, 0};
    MeInstrument* part = me_instrument_new(uint32_t(key), nullptr);
    me_instrument_addref(part);
    if (me_dls_read_instrument(reader, part, low, 1) == ME_OK) me_dls_read_instrument(reader, part, nullptr, 0);
    me_instrument_release(part);
  }
  me_interface_release(reader);
  me_interface_release(source);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  int status = 0;
  MeEngine* engine = me_engine_create(nullptr, &status);
  if (!engine) return 0;
  MeStream* stream = me_stream_open_memory(data, int32_t(size), ME_LITTLE_ENDIAN, 0, &status);
  me_stream_addref(stream);
  MeResTree* tree = engine->resources;
  MeResource* file = nullptr;
  MeLoadOptions share{1};
  if (me_resource_open(tree, &file, stream, ME_TYPE_DLS) == ME_OK) {
    MeResource* collection = nullptr;
    if (me_resource_load_by_index(tree, &collection, ME_KIND_COLLECTION, 0, file, &share) == ME_OK) {
      MeResDir* dir = me_restree_node(tree, collection)->dir;
      MeResDirInfo info{};
      for (int32_t i = 0; me_resdir_find_index(dir, &info, ME_KIND_INSTRUMENT, i) == ME_OK; ++i) {
        MeResource* part = nullptr;
        if (me_resource_load_by_index(tree, &part, ME_KIND_INSTRUMENT, i, collection, &share) != ME_OK) continue;
        ReadInstrument(engine, collection, part, info.id);
        me_resource_release(tree, part);
      }
      for (int32_t i = 0; i < me_resource_count(tree, collection, ME_KIND_WAVE); ++i) {
        MeResource* wave = nullptr;
        if (me_resource_load_by_index(tree, &wave, ME_KIND_WAVE, i, collection, &share) == ME_OK) {
          me_resource_release(tree, wave);
        }
      }
      MeResource* aliases = nullptr;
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
