// The engine's instrument collections: one record per loaded bank source with its program
// aliases, its drum key alias table and the instruments loaded from it. Instruments are shared
// and counted per user (bank-map entries, channels, voices) and loaded only for the notes that
// are asked for; later requests add the missing regions to the same instrument.
//
// Instrument ids: MSB << 16 | LSB << 8 | program, each 7 bits (a kit has MSB 120).
// Note masks: four words, bit n for note n; a null mask means every note.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeIdentity.h"

struct MeAliasTable;
struct MeEngine;
struct MeInstrument;
struct MeResource;
struct MeResTree;

constexpr int16_t ME_NODE_ALIAS = -1;  // the count of an alias node

struct MeInstrumentNode {
  int16_t count;             // users of the instrument; ME_NODE_ALIAS for an alias node
  uint32_t id;               // the instrument id the node answers for
  MeInstrument* instrument;  // a real node's instrument (one reference held)
  MeInstrumentNode* target;  // an alias node's real node
  MeResource* resource;      // a real node's instrument resource (one reference held)
  MeInstrumentNode* next;
};

struct MeCollection {
  MeIdentity source;        // the collection's identity
  MeResource* sourceNode;   // the resource that held the collection when it was opened (not held)
  MeInstrumentNode* nodes;  // newest first
  MeResource* instruments;  // the collection resource (one reference held)
  MeAliasTable* aliases;    // from the 'pgal' chunk, or null
  uint8_t* keyTable;        // 128 notes from the 'pgal' chunk, or null for the identity
  uint8_t isStatic;         // never loads or frees instruments on demand
  MeCollection* next;
};

struct MeCollectionSet {
  MeEngine* engine;
  MeResTree* resources;
  MeCollection* collections;
};

inline uint32_t me_instrument_id(uint32_t bank14, uint32_t program) {
  return ((bank14 >> 7) & 0x7F) << 16 | (bank14 & 0x7F) << 8 | (program & 0x7F);
}
inline uint32_t me_instrument_id_bank(uint32_t id) { return ((id >> 16) & 0x7F) << 7 | ((id >> 8) & 0x7F); }
inline int me_instrument_id_is_kit(uint32_t id) { return ((id >> 16) & 0x7F) == 120; }

// 0 or 5 in *status.
MeCollectionSet* me_collection_set_new(MeEngine* engine, int* status);
// Gives back every instrument still held.
void me_collection_set_free(MeCollectionSet* set);

// Finds or loads instrument `id` of the collection `source` held by `sourceNode` (the bank file,
// or the collection resource itself). With `mask`, a kit is loaded for (and must cover) the masked
// notes after its collection's key aliases; melodic instruments always load whole.
// *instrument in: the instrument the caller already holds from this lookup, or null; out: the
// instrument found, with one more use counted unless the caller already held it.
// 0; 66 when a kit found lacks notes of the mask (the instrument is still given); 64 when the
// collection has no such instrument; 12, 5 and the loading statuses otherwise.
int me_collection_get_instrument(MeCollectionSet* set, const MeIdentity* source, MeResource* sourceNode, uint32_t id,
                                 const uint32_t* mask, MeInstrument** instrument);
// One use of the instrument fewer; the last frees it. 0, or 64 when no collection holds it.
int me_collection_release_instrument(MeCollectionSet* set, MeInstrument* instrument);
// One use more. 0, or 64 when no collection holds it (the bank map's silent default).
int me_collection_add_ref(MeCollectionSet* set, MeInstrument* instrument);
// The notes a drum channel plays for `mask` (null: every note) in a loaded collection. 0, or 13
// when the collection is not loaded.
int me_collection_note_mask(MeCollectionSet* set, const MeIdentity* source, MeResource* sourceNode,
                            const uint32_t* mask, uint32_t out[4]);
// The collection's drum key alias table (the identity when it has none). 0, or 13 with the
// identity when the collection is not loaded.
int me_collection_key_table(MeCollectionSet* set, const MeIdentity* source, uint8_t out[128]);

// Reads the regions of a real node's instrument that `mask` needs and are still missing (all
// of them with `full`), and attaches every region's wave from the wave cache.
int me_collection_load_instrument(MeCollectionSet* set, MeCollection* collection, MeInstrumentNode* node,
                                  const uint32_t* mask, int full);
// Whether every region of the instrument is loaded with its wave.
int me_collection_instrument_ready(const MeInstrument* instrument);
// `mask` (null: every note) mapped through the collection's key table.
void me_collection_map_mask(const MeCollection* collection, const uint32_t* mask, uint32_t out[4]);
