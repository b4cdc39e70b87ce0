/*
 * Finds, loads, shares and frees instruments by bank source and id. A lookup goes from the
 * source's collection record, opened on first use, to a node for the id; when the id has no node,
 * the program aliases are tried, and an alias node then remembers the answer. Real nodes carry the
 * use count and hold the instrument and its resource. The last release frees the real node with
 * its aliases, and a collection left without nodes goes too. These calls change the set's linked
 * lists and take no lock themselves.
 */
#include "sound/engine/instruments/MeCollectionSet.h"

#include "sound/engine/bank/MeAliasTable.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/instruments/MeInstrumentStatus.h"
#include "sound/engine/instruments/MeProgramAliasChunk.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

MeCollection* FindCollection(MeCollectionSet* set, const MeIdentity& source) {
  for (MeCollection* c = set->collections; c; c = c->next) {
    if (me_identity_equal(&c->source, &source)) return c;
  }
  return nullptr;
}

// Alias nodes match too, so the result has to pass through RealNode before its instrument is used.
MeInstrumentNode* FindNode(MeCollection* c, uint32_t id) {
  for (MeInstrumentNode* n = c->nodes; n; n = n->next) {
    if (n->id == id) return n;
  }
  return nullptr;
}

MeInstrumentNode* RealNode(MeInstrumentNode* n) { return n && n->count == ME_NODE_ALIAS ? n->target : n; }

// The real node holding `instrument`, and its collection.
MeInstrumentNode* FindHolder(MeCollectionSet* set, const MeInstrument* instrument, MeCollection** owner) {
  if (!set || !instrument) return nullptr;
  for (MeCollection* c = set->collections; c; c = c->next) {
    for (MeInstrumentNode* n = c->nodes; n; n = n->next) {
      // Alias nodes are passed over: their count is a mark, not a number of users, and must not be
      // raised or lowered.
      if (n->count != ME_NODE_ALIAS && n->instrument == instrument) {
        if (owner) *owner = c;
        return n;
      }
    }
  }
  return nullptr;
}

void FreeRealNode(MeCollectionSet* set, MeInstrumentNode* node) {
  // A node whose load failed also ends here, so its resource or instrument may still be null.
  me_instrument_release(node->instrument);
  me_resource_release(set->resources, node->resource);
  me_free(node);
}

// Also takes a record that OpenCollection could not finish and never linked, so unlinking is left
// to the caller.
void FreeCollection(MeCollectionSet* set, MeCollection* c) {
  while (MeInstrumentNode* n = c->nodes) {
    c->nodes = n->next;
    if (n->count == ME_NODE_ALIAS) me_free(n);
    else FreeRealNode(set, n);
  }
  if (c->aliases) me_obj_release(&c->aliases->header);
  me_free(c->keyTable);
  me_resource_release(set->resources, c->instruments);
  me_free(c);
}

void UnlinkCollection(MeCollectionSet* set, MeCollection* c) {
  for (MeCollection** at = &set->collections; *at; at = &(*at)->next) {
    if (*at == c) {
      *at = c->next;
      FreeCollection(set, c);
      return;
    }
  }
}

// Unlinks and frees a real node with the alias nodes that stand for it.
void RemoveRealNode(MeCollectionSet* set, MeCollection* c, MeInstrumentNode* node) {
  // The walk keeps the address of the link, so the head needs no special case and `at` stays put
  // after a removal. The aliases have to go with the node, or their target pointers would outlive
  // it.
  for (MeInstrumentNode** at = &c->nodes; *at;) {
    MeInstrumentNode* n = *at;
    if (n == node) {
      *at = n->next;
    } else if (n->count == ME_NODE_ALIAS && n->target == node) {
      *at = n->next;
      me_free(n);
    } else {
      at = &n->next;
    }
  }
  FreeRealNode(set, node);
}

// The collection's program aliases and key table, from its 'pgal' chunk when it has one.
int ReadAliases(MeCollectionSet* set, MeCollection* c) {
  MeResource* chunk = nullptr;
  MeLoadOptions share{1};
  int status = me_resource_load_by_id(set->resources, &chunk, ME_KIND_ALIAS_TABLE, 0, c->instruments, &share);
  if (status == ME_E_CANNOT_OPEN_SUB || status == ME_E_UNSUPPORTED) return ME_OK;  // no chunk
  if (status != ME_OK) return status;
  // The record owns the table from here on. If the read fails, OpenCollection frees it through
  // FreeCollection.
  c->keyTable = static_cast<uint8_t*>(me_alloc(128, 1));
  status = c->keyTable ? me_pgal_read(chunk->stream, &c->aliases, c->keyTable) : ME_E_NO_MEMORY;
  me_resource_release(set->resources, chunk);
  return status;
}

// A new collection record for the source, linked into the set.
int OpenCollection(MeCollectionSet* set, const MeIdentity& source, MeResource* sourceNode, MeCollection** out) {
  if (!sourceNode) return ME_E_NULL;
  auto* c = static_cast<MeCollection*>(me_alloc(sizeof(MeCollection), 1));
  if (!c) return ME_E_NO_MEMORY;
  *c = MeCollection{source, sourceNode, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
  int status = ME_OK;
  // The source may be the collection resource itself, which needs one more reference; otherwise
  // the collection is loaded by id from the source. Either way the record ends up with one
  // reference to give back.
  if (sourceNode->kind == ME_KIND_COLLECTION && me_identity_equal(&sourceNode->identity, &source)) {
    status = me_resource_addref(set->resources, sourceNode);
    if (status == ME_OK) c->instruments = sourceNode;
  } else {
    MeLoadOptions share{1};
    status = me_resource_load_by_id(set->resources, &c->instruments, ME_KIND_COLLECTION, source.id, sourceNode, &share);
  }
  if (status == ME_OK) status = ReadAliases(set, c);
  if (status != ME_OK) {
    FreeCollection(set, c);
    return status;
  }
  // Linked last, so a lookup cannot meet a half-opened record.
  c->next = set->collections;
  set->collections = c;
  *out = c;
  return ME_OK;
}

// The id the collection's program aliases turn `id` into (itself when none applies).
uint32_t AliasedId(const MeCollection* c, uint32_t id) {
  uint16_t bank = 0;
  uint8_t program = 0;
  // The alias table works with 14-bit banks, so the id is taken apart and put together again. For
  // a destination of bank 0x3C00 and program 5, 0x3C00 >> 7 is 120 and the low seven bits are 0,
  // which gives id 0x780005.
  if (me_alias_find(c->aliases, static_cast<uint16_t>(me_instrument_id_bank(id)), static_cast<uint8_t>(id & 0x7F),
                    &bank, &program) != ME_OK) {
    return id;
  }
  // A destination beyond the 7-bit program range names nothing in the collection.
  return (bank >> 7) << 16 | (bank & 0x7F) << 8 | program;
}

int AddAliasNode(MeCollection* c, uint32_t id, MeInstrumentNode* real) {
  auto* n = static_cast<MeInstrumentNode*>(me_alloc(sizeof(MeInstrumentNode), 1));
  if (!n) return ME_E_NO_MEMORY;
  *n = MeInstrumentNode{ME_NODE_ALIAS, id, nullptr, real, nullptr, c->nodes};
  c->nodes = n;
  return ME_OK;
}

// Opens instrument `id` of the collection, reads it and links a real node (count 0) for it.
int LoadRealNode(MeCollectionSet* set, MeCollection* c, uint32_t id, const uint32_t* mask, MeInstrumentNode** out) {
  auto* node = static_cast<MeInstrumentNode*>(me_alloc(sizeof(MeInstrumentNode), 1));
  if (!node) return ME_E_NO_MEMORY;
  *node = MeInstrumentNode{0, id, nullptr, nullptr, nullptr, nullptr};
  MeLoadOptions share{1};
  int status = me_resource_load_by_id(set->resources, &node->resource, ME_KIND_INSTRUMENT, static_cast<int32_t>(id),
                                      c->instruments, &share);
  if (status == ME_OK) {
    node->instrument = me_instrument_new(id, set->engine ? set->engine->waves : nullptr);
    if (!node->instrument) status = ME_E_NO_MEMORY;
  }
  if (status == ME_OK) {
    // This is the node's own reference, given back in FreeRealNode.
    me_instrument_addref(node->instrument);
    status = me_collection_load_instrument(set, c, node, mask, 1);
  }
  if (status != ME_OK) {
    FreeRealNode(set, node);
    return status;
  }
  // Linked only after loading, so a failure leaves nothing in the list. The count stays 0 until
  // me_collection_get_instrument counts the caller.
  node->next = c->nodes;
  c->nodes = node;
  *out = node;
  return ME_OK;
}

// The real node for `id`: found (with its missing regions loaded) or loaded now.
int Resolve(MeCollectionSet* set, MeCollection* c, uint32_t id, const uint32_t* mask, MeInstrumentNode** out) {
  // The requested id is looked up before any alias. A kit loaded earlier for fewer notes gets its
  // missing regions here; if that fails the node stays, since others may be using it.
  if (MeInstrumentNode* found = RealNode(FindNode(c, id))) {
    *out = found;
    return me_collection_instrument_ready(found->instrument) ? ME_OK
                                                             : me_collection_load_instrument(set, c, found, mask, 0);
  }
  if (c->isStatic) return ME_E_NO_INSTRUMENT;
  // If the aliases send program 9 to program 3, the first request for 9 loads or finds the real
  // node for 3 and adds an alias node for 9. Later requests for 9 then stop at the lookup above.
  const uint32_t targetId = AliasedId(c, id);
  MeInstrumentNode* real = RealNode(FindNode(c, targetId));
  int status = ME_OK;
  if (real) {
    if (!me_collection_instrument_ready(real->instrument)) {
      status = me_collection_load_instrument(set, c, real, mask, 0);
    }
  } else {
    status = LoadRealNode(set, c, targetId, mask, &real);
  }
  if (status == ME_OK && targetId != id) {
    status = AddAliasNode(c, id, real);
    // A count of 0 marks a node without users. Left in the list without its alias node, it would
    // have nobody to release it.
    if (status != ME_OK && real->count == 0) RemoveRealNode(set, c, real);
  }
  if (status == ME_OK) *out = real;
  return status;
}

}  // namespace

MeCollectionSet* me_collection_set_new(MeEngine* engine, int* status) {
  int ignored;
  if (!status) status = &ignored;
  auto* set = static_cast<MeCollectionSet*>(me_alloc(sizeof(MeCollectionSet), 1));
  if (set) *set = MeCollectionSet{engine, engine ? engine->resources : nullptr, nullptr};
  *status = set ? ME_OK : ME_E_NO_MEMORY;
  return set;
}

void me_collection_set_free(MeCollectionSet* set) {
  if (!set) return;
  // Use counts are not looked at, so channels and voices have to stop using their instruments
  // before this call.
  while (MeCollection* c = set->collections) {
    set->collections = c->next;
    FreeCollection(set, c);
  }
  me_free(set);
}

int me_collection_get_instrument(MeCollectionSet* set, const MeIdentity* source, MeResource* sourceNode, uint32_t id,
                                 const uint32_t* mask, MeInstrument** instrument) {
  if (!set || !source || !instrument) return ME_E_NULL;
  MeCollection* c = FindCollection(set, *source);
  // `sourceNode` matters only while the collection is not open. When opening fails, `c` stays
  // null, and the check at the end relies on that.
  int status = c ? ME_OK : OpenCollection(set, *source, sourceNode, &c);
  MeInstrumentNode* real = nullptr;
  if (status == ME_OK) status = Resolve(set, c, id, mask, &real);
  if (status == ME_E_CANNOT_OPEN_SUB || status == ME_E_NOT_IN_TREE) status = ME_E_NO_INSTRUMENT;
  if (status == ME_OK) {
    MeInstrument* found = real->instrument;
    // A caller that passes in the instrument it already holds is not counted again and still owes
    // just one release.
    if (*instrument != found && real->count < INT16_MAX) ++real->count;
    *instrument = found;
    // A kit that lacks notes is still handed over with its use counted, so the caller has to
    // release it after status 66 as well. The found instrument's key decides, because an alias can
    // lead to another bank than the id asked for.
    if (mask && me_instrument_id_is_kit(found->key)) {
      uint32_t notes[4];
      me_collection_map_mask(c, mask, notes);
      if (!me_instrument_covers_keys(found, notes)) status = ME_E_NOTES_MISSING;
    }
  }
  // Drops a collection that was opened for an instrument it turned out not to have.
  if (c && !c->nodes) UnlinkCollection(set, c);
  return status;
}

int me_collection_release_instrument(MeCollectionSet* set, MeInstrument* instrument) {
  MeCollection* c = nullptr;
  MeInstrumentNode* node = FindHolder(set, instrument, &c);
  if (!node) return ME_E_NO_INSTRUMENT;
  // Uses are counted per instrument, whichever id found it. One use through program 9 and one
  // through its alias target 3 make 2; the second release frees both nodes.
  if (--node->count > 0) return ME_OK;
  RemoveRealNode(set, c, node);
  if (!c->nodes) UnlinkCollection(set, c);
  return ME_OK;
}

int me_collection_add_ref(MeCollectionSet* set, MeInstrument* instrument) {
  MeInstrumentNode* node = FindHolder(set, instrument, nullptr);
  if (!node) return ME_E_NO_INSTRUMENT;
  if (node->count < INT16_MAX) ++node->count;
  return ME_OK;
}

void me_collection_map_mask(const MeCollection* c, const uint32_t* mask, uint32_t out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0;
  // If the key table maps note 35 to 36, bit 3 of word 1 in `mask` sets bit 4 of word 1 in `out`.
  // Notes that share a key set the same bit.
  for (uint32_t note = 0; note < 128; ++note) {
    if (mask && !((mask[note >> 5] >> (note & 31)) & 1)) continue;
    const uint32_t key = c && c->keyTable ? c->keyTable[note] & 0x7Fu : note;
    out[key >> 5] |= 1u << (key & 31);
  }
}

int me_collection_note_mask(MeCollectionSet* set, const MeIdentity* source, MeResource*, const uint32_t* mask,
                            uint32_t out[4]) {
  MeCollection* c = set && source ? FindCollection(set, *source) : nullptr;
  if (!c) return ME_E_NOT_FOUND;
  me_collection_map_mask(c, mask, out);
  return ME_OK;
}

int me_collection_key_table(MeCollectionSet* set, const MeIdentity* source, uint8_t out[128]) {
  MeCollection* c = set && source ? FindCollection(set, *source) : nullptr;
  // `out` is filled even when the collection is not loaded, so it can be used with status 13 too.
  for (uint32_t note = 0; note < 128; ++note) {
    out[note] = c && c->keyTable ? static_cast<uint8_t>(c->keyTable[note] & 0x7F) : static_cast<uint8_t>(note);
  }
  return c ? ME_OK : ME_E_NOT_FOUND;
}
