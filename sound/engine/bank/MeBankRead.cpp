/*
 * Turns parts of an opened collection into instruments and wave samples. The two by-index
 * functions open a part through the resource tree, pass it to the matching part function and
 * release it again. The part functions have the registry create a parser, give it the part's
 * stream, and then query it for the interface that does the reading. A status variable carries the
 * first error past the remaining steps to the common release code.
 */
#include "sound/engine/bank/MeBankRead.h"

#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeParser.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveParser.h"
#include "sound/engine/wave/MeWaveReader.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

// Opens part `index` of the given kind, shared with any copy already open.
int OpenPart(MeEngine* engine, MeResource* collection, uint32_t kind, int32_t index, MeResource** part) {
  *part = nullptr;
  // Checked here because the by-index functions pass both pointers on unchecked, and
  // engine->resources is read below.
  if (!engine || !collection) return ME_E_NULL;
  MeLoadOptions share{1};
  return me_resource_load_by_index(engine->resources, part, kind, index, collection, &share);
}

}  // namespace

// The parser is chosen by the collection's type, not by part->type. A failed read can leave
// `instrument` partly filled; it stays the caller's.
int me_bank_read_instrument_part(MeEngine* engine, uint32_t collectionType, MeResource* part, MeInstrument* instrument,
                                 const uint32_t* keyMask, int full) {
  if (!engine || !part || !instrument) return ME_E_NULL;
  MeInterface* parser = nullptr;
  MeInterface* reader = nullptr;
  int status =
      me_registry_create_for_type(engine->registry, &parser, ME_IID_PARSER_KIND, collectionType, ME_IID_PARSER);
  // The source is set before the reader is queried and used, since the reader works on what the
  // parser holds.
  if (status == ME_OK) status = me_parser_set_source(parser, part->stream);
  if (status == ME_OK) status = me_interface_query(parser, ME_IID_DLS_INSTRUMENT, &reader);
  if (status == ME_OK) status = me_dls_read_instrument(reader, instrument, keyMask, full);
  me_interface_release(reader);
  me_interface_release(parser);
  return status;
}

int me_bank_read_wave_part(MeEngine* engine, MeResource* part, MeWaveSample** sample) {
  if (!sample) return ME_E_NULL;
  *sample = nullptr;
  if (!engine || !part) return ME_E_NULL;
  MeInterface* parser = nullptr;
  MeInterface* source = nullptr;
  int status = me_registry_create_for_type(engine->registry, &parser, ME_IID_PARSER_KIND, part->type, ME_IID_PARSER);
  if (status == ME_OK) status = me_parser_set_source(parser, part->stream);
  if (status == ME_OK) status = me_interface_query(parser, ME_IID_SAMPLE_SOURCE, &source);
  MeWaveFormat format;
  // Initialised whatever the status, because me_wave_format_reset below runs on the failure paths
  // too.
  me_wave_format_init(&format);
  if (status == ME_OK) status = me_sample_source_ops(source)->read(source, &format);
  MeWaveSample* wave = nullptr;
  if (status == ME_OK) {
    wave = me_wave_sample_new();
    if (!wave) status = ME_E_NO_MEMORY;
  }
  // The format must outlive this call, so it is reset afterwards and not straight after the read.
  if (status == ME_OK) status = me_wave_load(wave, &format, part->stream, &part->identity);
  me_wave_format_reset(&format);
  me_interface_release(source);
  me_interface_release(parser);
  // A sample that was created but failed to load is freed here, so `*sample` is set for a complete
  // wave and stays null otherwise.
  if (status != ME_OK) {
    me_wave_sample_free(wave);
    return status;
  }
  *sample = wave;
  return ME_OK;
}

int me_bank_read_instrument(MeEngine* engine, MeResource* collection, int32_t index, MeInstrument** instrument,
                            const uint32_t* keyMask, int full) {
  if (!instrument) return ME_E_NULL;
  MeResource* part = nullptr;
  int status = OpenPart(engine, collection, ME_KIND_INSTRUMENT, index, &part);
  if (status != ME_OK) return status;
  // If opening the part fails, `*instrument` is not touched. A null one is created after the open
  // because its key comes from the part's identity.
  if (!*instrument) {
    *instrument = me_instrument_new(static_cast<uint32_t>(part->identity.id), nullptr);
    if (*instrument) me_instrument_addref(*instrument);
  }
  status = *instrument ? me_bank_read_instrument_part(engine, collection->type, part, *instrument, keyMask, full)
                       : ME_E_NO_MEMORY;
  // Reached whether or not the read worked, so the reference OpenPart obtained is given back on
  // both paths.
  me_resource_release(engine->resources, part);
  return status;
}

int me_bank_read_wave(MeEngine* engine, MeResource* collection, int32_t index, MeWaveSample** sample) {
  if (!sample) return ME_E_NULL;
  *sample = nullptr;
  MeResource* part = nullptr;
  int status = OpenPart(engine, collection, ME_KIND_WAVE, index, &part);
  if (status != ME_OK) return status;
  status = me_bank_read_wave_part(engine, part, sample);
  me_resource_release(engine->resources, part);
  return status;
}
