#include "sound/engine/bank/MeBankRead.h"

#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeParser.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveReader.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

// Opens part `index` of the given kind, shared with any copy already open.
int OpenPart(MeEngine* engine, MeResource* collection, uint32_t kind, int32_t index, MeResource** part) {
  *part = nullptr;
  if (!engine || !collection) return ME_E_NULL;
  MeLoadOptions share{1};
  return me_resource_load_by_index(engine->resources, part, kind, index, collection, &share);
}

}  // namespace

int me_bank_read_instrument(MeEngine* engine, MeResource* collection, int32_t index, MeInstrument** instrument,
                            const uint32_t* keyMask, int full) {
  if (!instrument) return ME_E_NULL;
  MeResource* part = nullptr;
  int status = OpenPart(engine, collection, ME_KIND_INSTRUMENT, index, &part);
  if (status != ME_OK) return status;
  MeInterface* parser = nullptr;
  status = me_registry_create_for_type(engine->registry, &parser, ME_IID_PARSER_KIND, collection->type,
                                       ME_IID_PARSER);
  MeInterface* reader = nullptr;
  if (status == ME_OK) status = me_parser_set_source(parser, part->stream);
  if (status == ME_OK) status = me_interface_query(parser, ME_IID_DLS_INSTRUMENT, &reader);
  if (!*instrument) {
    *instrument = me_instrument_new(static_cast<uint32_t>(part->identity.id), nullptr);
    if (*instrument) me_instrument_addref(*instrument);
    else if (status == ME_OK) status = ME_E_NO_MEMORY;
  }
  if (status == ME_OK) status = me_dls_read_instrument(reader, *instrument, keyMask, full);
  me_interface_release(reader);
  me_interface_release(parser);
  me_resource_release(engine->resources, part);
  return status;
}

int me_bank_read_wave(MeEngine* engine, MeResource* collection, int32_t index, MeWaveSample** sample) {
  if (!sample) return ME_E_NULL;
  *sample = nullptr;
  MeResource* part = nullptr;
  int status = OpenPart(engine, collection, ME_KIND_WAVE, index, &part);
  if (status != ME_OK) return status;
  MeWaveFormat format;
  me_wave_format_init(&format);
  status = me_wave_read(engine->registry, part->stream, &format, 0);
  *sample = me_wave_sample_new();
  if (!*sample && status == ME_OK) status = ME_E_NO_MEMORY;
  if (status == ME_OK) status = me_wave_load(*sample, &format, part->stream, &part->identity);
  me_wave_format_reset(&format);
  me_resource_release(engine->resources, part);
  return status;
}
