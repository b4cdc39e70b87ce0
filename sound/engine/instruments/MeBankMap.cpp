/*
 * Maps a bank and program to a loaded instrument. me_bank_map_load fills slots by asking the
 * sources through the collection set, while me_bank_map_find only looks and ends at a silent
 * instrument. Both translate aliases first, so slots are keyed by the translated pair. Each filled
 * slot stands for one use of its instrument, given back when the slot is replaced or the map is
 * cleared. Kits also get a registration naming their collection, which serves note masks and key
 * tables. Sources must be set before loading, and setting them empties the map.
 */
#include "sound/engine/instruments/MeBankMap.h"

#include "sound/engine/bank/MeAliasTable.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/instruments/MeInstrumentStatus.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeList.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// 128 flags in four words: n = 37 is bit 5 of word 1.
bool Has(const uint32_t mask[4], uint32_t n) { return (mask[n >> 5] >> (n & 31)) & 1; }

MeBankEntry* Entry(const MeBankMap* map, uint16_t bank) {
  return static_cast<MeBankEntry*>(me_keyed_find(map->banks, bank));
}

MeBankEntry* EntryOrNew(MeBankMap* map, uint16_t bank) {
  if (MeBankEntry* e = Entry(map, bank)) return e;
  auto* e = static_cast<MeBankEntry*>(me_alloc(sizeof(MeBankEntry), 1));
  if (!e) return nullptr;
  // Zeroed so that no program counts as present.
  me_mem_fill(e, 0, sizeof(*e));
  if (me_keyed_push(map->banks, e, bank) != ME_OK) {
    me_free(e);
    return nullptr;
  }
  return e;
}

MeInstrument* Lookup(const MeBankMap* map, uint16_t bank, uint8_t program) {
  const MeBankEntry* e = Entry(map, bank);
  return e && Has(e->present, program) ? e->programs[program] : nullptr;
}

// Overwrites without giving back the old instrument; the caller has to release it.
void Put(MeBankEntry* e, uint8_t program, MeInstrument* instrument) {
  e->programs[program] = instrument;
  e->present[program >> 5] |= 1u << (program & 31);
}

// Banks are 14-bit and programs 7-bit wherever they index the map.
void Alias(const MeBankMap* map, uint16_t* bank, uint8_t* program) {
  *bank &= 0x3FFF;
  *program &= 0x7F;
  uint16_t toBank = 0;
  uint8_t toProgram = 0;
  // One step only: the target is not looked up as an alias again.
  if (me_alias_find(map->aliases, *bank, *program, &toBank, &toProgram) == ME_OK) {
    *bank = toBank & 0x3FFF;
    *program = toProgram & 0x7F;
  }
}

// Gives back every entered instrument and forgets the kits.
void ClearEntries(MeBankMap* map) {
  while (MeKeyedNode* n = map->banks->head) {
    auto* e = static_cast<MeBankEntry*>(n->item);
    me_keyed_remove(map->banks, n->key);  // the first node of its key is the head
    // Released once per set bit, so an instrument entered in two slots gives back two uses.
    for (uint32_t p = 0; p < 128; ++p) {
      if (Has(e->present, p)) me_collection_release_instrument(map->collections, e->programs[p]);
    }
    me_free(e);
  }
  while (MeKitRegistration* k = map->kits) {
    map->kits = k->next;
    me_free(k);
  }
}

void ReleaseSources(MeBankMap* map) {
  for (int32_t i = 0; i < map->sourceCount; ++i) me_resource_release(map->engine->resources, map->sources[i].source);
  me_free(map->sources);
  map->sources = nullptr;
  map->sourceCount = 0;
}

const MeKitRegistration* KitOf(const MeBankMap* map, const MeInstrument* instrument) {
  for (const MeKitRegistration* k = map->kits; k; k = k->next) {
    if (k->instrument == instrument) return k;
  }
  return nullptr;
}

// Checks all slots, because one instrument can sit both where it was asked for and at its own bank
// and program.
bool Entered(const MeBankMap* map, const MeInstrument* instrument) {
  for (const MeKeyedNode* n = map->banks->head; n; n = n->next) {
    const auto* e = static_cast<const MeBankEntry*>(n->item);
    for (uint32_t p = 0; p < 128; ++p) {
      if (Has(e->present, p) && e->programs[p] == instrument) return true;
    }
  }
  return false;
}

// A kit the map no longer holds is forgotten, so that its registration never stands for another.
void ForgetKit(MeBankMap* map, const MeInstrument* instrument) {
  if (Entered(map, instrument)) return;
  // The instrument may already have been released, so its address is compared but never read
  // through. After a removal the link is tested again instead of moving on, which catches several
  // registrations of the same kit.
  for (MeKitRegistration** at = &map->kits; *at;) {
    MeKitRegistration* k = *at;
    if (k->instrument == instrument) {
      *at = k->next;
      me_free(k);
    } else {
      at = &k->next;
    }
  }
}

// One registration per id and collection: loading the kit again points the existing record at the
// new instrument.
int RegisterKit(MeBankMap* map, uint32_t id, const MeIdentity& collection, const MeInstrument* instrument) {
  for (MeKitRegistration* k = map->kits; k; k = k->next) {
    if (k->id == id && me_identity_equal(&k->collection, &collection)) {
      k->instrument = instrument;
      return ME_OK;
    }
  }
  auto* k = static_cast<MeKitRegistration*>(me_alloc(sizeof(MeKitRegistration), 1));
  if (!k) return ME_E_NO_MEMORY;
  *k = MeKitRegistration{id, collection, instrument, map->kits};
  map->kits = k;
  return ME_OK;
}

// Whether the instrument already entered serves the mask, so that nothing need be loaded.
bool Serves(MeBankMap* map, const MeInstrument* present, const uint32_t* mask) {
  // Without a mask, or for an instrument that is not a kit, being ready is enough.
  if (!mask || !me_instrument_id_is_kit(present->key)) return me_collection_instrument_ready(present) != 0;
  // The mask itself stands in when the kit has no registration through which to translate it.
  uint32_t notes[4] = {mask[0], mask[1], mask[2], mask[3]};
  if (const MeKitRegistration* k = KitOf(map, present)) {
    me_collection_note_mask(map->collections, &k->collection, nullptr, mask, notes);
  }
  int32_t single = -1;
  for (uint32_t n = 0; n < 128; ++n) {
    if (!Has(notes, n)) continue;
    // A second note ends the scan. Only a mask of exactly one note, say 38, is checked against the
    // keys the kit covers; none or several fall back to the ready test.
    if (single >= 0) return me_collection_instrument_ready(present) != 0;
    single = static_cast<int32_t>(n);
  }
  return single >= 0 ? me_instrument_covers_key(present, single) != 0 : me_collection_instrument_ready(present) != 0;
}

// The id tried after `id` found nothing in any source; 0 when the search ends.
bool NextTry(uint32_t* id) {
  // The id holds bank MSB, bank LSB and program in one byte each. 120/5/16 leads to 120/0/16, then
  // 120/0/0, then stops; 121/3/10 leads to 121/0/10 and stops, keeping its program. Other MSBs
  // have no fallback.
  uint32_t msb = (*id >> 16) & 0x7F, lsb = (*id >> 8) & 0x7F, program = *id & 0x7F;
  if (msb == 120 && lsb != 0) lsb = 0;
  else if (msb == 120 && program != 0) program = 0;
  else if (msb == 121 && lsb != 0) lsb = 0;
  else return false;
  *id = msb << 16 | lsb << 8 | program;
  return true;
}

// Asks the sources in order for (bank, program), then for its fallbacks. *instrument holds what
// the map has entered already (or null) and receives the instrument found.
int LoadFromSources(MeBankMap* map, uint16_t bank, uint8_t program, const uint32_t* mask, MeInstrument** instrument) {
  if (map->sourceCount <= 0) return ME_E_NO_BANK_SOURCE;
  // Without the flag only the first source is asked.
  const int32_t searched = (map->flags & ME_BANK_MAP_ALL_SOURCES) ? map->sourceCount : 1;
  uint32_t id = me_instrument_id(bank, program);
  do {
    // All searched sources are asked for one id before the next fallback, so an exact match in a
    // later source wins over a fallback in the first.
    for (int32_t i = 0; i < searched; ++i) {
      const MeBankSource& s = map->sources[i];
      int status = me_collection_get_instrument(map->collections, &s.collection, s.source, id, mask, instrument);
      // An instrument that lacks some of the wanted notes still counts as found.
      if (status == ME_OK || status == ME_E_NOTES_MISSING) {
        // Registered under the id that succeeded, which may be a fallback of the one asked for.
        return me_instrument_id_is_kit(id) ? RegisterKit(map, id, s.collection, *instrument) : ME_OK;
      }
      // Only absence moves the search on; any other failure ends it.
      if (status != ME_E_NO_INSTRUMENT && status != ME_E_NOT_IN_COLLECTION) return status;
    }
  } while (NextTry(&id));
  return ME_E_NO_INSTRUMENT;
}

// Compares the whole flags value, so one further bit set turns the leniency off.
bool MissingIsFine(const MeBankMap* map) { return map->flags == 7 || (map->flags == 6 && map->flagByte == 0); }

}  // namespace

MeBankMap* me_bank_map_new(MeEngine* engine) {
  if (!engine || !engine->collections) return nullptr;
  auto* map = static_cast<MeBankMap*>(me_alloc(sizeof(MeBankMap), 1));
  if (!map) return nullptr;
  *map = MeBankMap{engine,
                   engine->collections,
                   ME_BANK_MAP_DEFAULT_FLAGS,
                   0,
                   nullptr,
                   nullptr,
                   0,
                   me_keyed_new(),
                   nullptr,
                   me_instrument_new(0, engine->waves)};
  if (!map->banks || !map->silent) {
    me_keyed_free(map->banks);
    me_free(map->silent);
    me_free(map);
    return nullptr;
  }
  // The map's own reference, dropped in me_bank_map_free.
  me_instrument_addref(map->silent);
  return map;
}

void me_bank_map_free(MeBankMap* map) {
  if (!map) return;
  // Must run before the list it walks is freed, and while the collection set pointer is still at
  // hand.
  ClearEntries(map);
  me_keyed_free(map->banks);
  ReleaseSources(map);
  if (map->aliases) me_obj_release(&map->aliases->header);
  me_instrument_release(map->silent);
  me_free(map);
}

int me_bank_map_set_sources(MeBankMap* map, const MeBankSource* sources, int32_t count) {
  if (!map || (count > 0 && !sources)) return ME_E_NULL;
  // A count of 0 or less leaves the map without sources, and loads then answer
  // ME_E_NO_BANK_SOURCE.
  if (count < 0) count = 0;
  // The new list is taken before the old one goes (it may be the map's own array).
  MeBankSource* taken = nullptr;
  if (count > 0) {
    taken = static_cast<MeBankSource*>(me_alloc(sizeof(MeBankSource) * static_cast<size_t>(count), 1));
    if (!taken) return ME_E_NO_MEMORY;
  }
  for (int32_t i = 0; i < count; ++i) {
    // The map holds a reference on each source. If one cannot be taken, those before it are given
    // back and the map stays as it was.
    int status = me_resource_addref(map->engine->resources, sources[i].source);
    if (status != ME_OK) {
      while (--i >= 0) me_resource_release(map->engine->resources, taken[i].source);
      me_free(taken);
      return status;
    }
    taken[i] = sources[i];
  }
  ClearEntries(map);
  ReleaseSources(map);
  map->sources = taken;
  map->sourceCount = count;
  return ME_OK;
}

// Returns the number of banks even when it exceeds capacity, so a call with a null out gives the
// size to allocate. No references are taken here; me_bank_map_set_sources does that.
int32_t me_bank_sources_of_engine(MeEngine* engine, MeBankSource* out, int32_t capacity) {
  int32_t n = 0;
  for (MeBankItem* item = engine ? engine->firstBank : nullptr; item; item = item->next, ++n) {
    if (out && n < capacity) out[n] = MeBankSource{item->collectionId, item->bank};
  }
  return n;
}

void me_bank_map_set_flags(MeBankMap* map, uint8_t flags) {
  if (map) map->flags = flags;
}

void me_bank_map_set_aliases(MeBankMap* map, MeAliasTable* aliases) {
  if (!map) return;
  // Taken before the old one is dropped, so setting the same table again cannot release it in
  // between.
  if (aliases) me_obj_addref(&aliases->header);
  if (map->aliases) me_obj_release(&map->aliases->header);
  map->aliases = aliases;
}

// Makes sure a slot has an instrument that serves the mask. ME_OK can also mean that nothing was
// found and the flags allow it; me_bank_map_find then goes on to its fallbacks or the silent
// instrument.
int me_bank_map_load(MeBankMap* map, uint16_t bank, uint8_t program, const uint32_t* mask) {
  if (!map) return ME_E_NULL;
  Alias(map, &bank, &program);
  MeBankEntry* entry = EntryOrNew(map, bank);
  if (!entry) return ME_E_NO_MEMORY;
  MeInstrument* present = Has(entry->present, program) ? entry->programs[program] : nullptr;
  if (present && Serves(map, present, mask)) return ME_OK;
  // Starts as the entered instrument, so the code below can tell by pointer whether the slot must
  // change.
  MeInstrument* found = present;
  int status = LoadFromSources(map, bank, program, mask, &found);
  if (status == ME_E_NO_INSTRUMENT) return MissingIsFine(map) ? ME_OK : status;
  if (status != ME_OK) {
    // A use taken on the way (the kit found, its registration not) is given back.
    if (found && found != present) me_collection_release_instrument(map->collections, found);
    return status;
  }
  if (found != present) {
    Put(entry, program, found);
    if (present) {
      me_collection_release_instrument(map->collections, present);
      // Comes after Put, because the registration may go only if no slot holds the old instrument
      // any more.
      ForgetKit(map, present);
    }
  }
  // Reached through an alias or a fallback, the instrument also answers for its own bank and
  // program (an instrument entered there already stays).
  const auto ownBank = static_cast<uint16_t>(me_instrument_id_bank(found->key));
  const auto ownProgram = static_cast<uint8_t>(found->key & 0x7F);
  // Bank 15491 is 121/3. If its program 10 was served by the fallback 121/0/10, the instrument's
  // own bank is 15488 and that slot is filled as well.
  if (ownBank == bank && ownProgram == program) return ME_OK;
  MeBankEntry* own = EntryOrNew(map, ownBank);
  if (!own) return ME_E_NO_MEMORY;
  if (Has(own->present, ownProgram)) return ME_OK;
  Put(own, ownProgram, found);
  // A second slot needs a second use, since clearing the map releases once per slot.
  return me_collection_add_ref(map->collections, found);
}

// Never loads and adds no reference, so the result is good only while the map keeps it. Null comes
// back only for a null map.
MeInstrument* me_bank_map_find(MeBankMap* map, uint16_t bank, uint8_t program) {
  if (!map) return nullptr;
  Alias(map, &bank, &program);
  if (MeInstrument* hit = Lookup(map, bank, program)) return hit;
  if (map->flags & ME_BANK_MAP_FALLBACKS) {
    // Bank 15491 shifted right by 7 is 121, so its program is kept and sought in
    // ME_BANK_GM2_MELODIC; other banks go to program 0 of ME_BANK_GM2_DRUMS.
    const bool melodic = (bank >> 7) == 121;
    const uint16_t toBank = melodic ? ME_BANK_GM2_MELODIC : ME_BANK_GM2_DRUMS;
    const uint8_t toProgram = melodic ? program : 0;
    // Skips a lookup that has just failed with the same pair.
    if (toBank != bank || toProgram != program) {
      if (MeInstrument* hit = Lookup(map, toBank, toProgram)) return hit;
    }
  }
  return map->silent;
}

MeInstrument* me_bank_map_find_drum(MeBankMap* map, uint16_t bank, uint8_t program, int32_t note) {
  MeInstrument* kit = me_bank_map_find(map, bank, program);
  // Note 128 asks for the kit as a whole, without a key check.
  if (note == 128 || !kit) return kit;
  if (note < 0 || note > 127) return nullptr;
  return me_instrument_covers_key(kit, note) ? kit : nullptr;
}

// out is filled either way. For an instrument without a registration, or when the collection gives
// no table, each note maps to itself and the status says so.
int me_bank_map_key_table(MeBankMap* map, const MeInstrument* instrument, uint8_t out[128]) {
  const MeKitRegistration* k = map ? KitOf(map, instrument) : nullptr;
  if (k && me_collection_key_table(map->collections, &k->collection, out) == ME_OK) return ME_OK;
  for (uint32_t n = 0; n < 128; ++n) out[n] = static_cast<uint8_t>(n);
  return ME_E_DRUM_NOTE_MISSING;
}
