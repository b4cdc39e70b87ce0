// The DLS sound bank as the engine reads it: the file handler 'DRFH' that indexes a collection
// (instruments by key, waves by pool index, the program-alias table) and opens its parts, and the
// instrument parser 'DLSP' that reads one instrument with its regions and articulations.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeChunkTags.h"
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/framework/MeParser.h"

struct MeEngine;
struct MeInstrument;
struct MeRegistry;
struct MeResTree;

constexpr uint32_t ME_TYPE_DLS = me_fourcc("DLS ");
constexpr uint32_t ME_TYPE_DLSM = me_fourcc("DLSM");  // Mobile DLS: the same layout
constexpr uint32_t ME_TYPE_WAVE = ME_TAG_AIFF;        // one wave of the pool

// The parser's interfaces: 'IPAR' (ME_IID_PARSER) takes the source, 'DIPR' reads the instrument
// it holds.
constexpr uint32_t ME_IID_DLS_INSTRUMENT = me_fourcc("DIPR");

struct MeDlsInstrumentOps {
  MeInterfaceOps base;
  // Reads the LIST 'ins ' of the source. `keyMask` (8 words, bit n for key n, or null for all)
  // picks the regions to load; `full` 0 only adds regions missing from an earlier read.
  int (*read_instrument)(MeInterface* self, MeInstrument* instrument, const uint32_t* keyMask, int full);
};

inline int me_dls_read_instrument(MeInterface* reader, MeInstrument* instrument, const uint32_t* keyMask, int full) {
  return reinterpret_cast<const MeDlsInstrumentOps*>(reader->ops)->read_instrument(reader, instrument, keyMask, full);
}

// The factories (each returns the component's first interface with a count of 0).
MeInterface* me_dls_file_handler_new(MeEngine* engine);
MeInterface* me_dls_parser_new(MeEngine* engine);  // its 'IPAR' interface

int me_register_dls_file_handler(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
int me_register_dls_parser(MeEngine* engine, MeRegistry* registry, MeResTree* tree);

// Reads one instrument from a stream that holds its LIST 'ins ' (used by the parser). `level`
// is set to 1 and raised to 2 by Level 2 lists.
int me_dls_read_instrument_from(MeStream* source, MeInstrument* instrument, const uint32_t* keyMask, int full,
                                int32_t* level);
