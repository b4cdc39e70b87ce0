// The bank map of a song port: which instrument a channel plays for a bank and a program. It
// keeps the instruments a song loads (through the engine's collection set) by 14-bit bank
// (MSB << 7 | LSB) and program, finds General MIDI 2 fallbacks for what a song asks and the
// banks lack, and answers the silent default instrument when nothing fits.
//
// Banks: 0x3C80 is 121/0 (the General MIDI 2 melodic bank), 0x3C00 is 120/0 (its drum kits).
// Note masks: four words, bit n for note n; a null mask means every note.
//
// Use by the synthesizer: me_bank_map_load for every bank and program a song uses (when the song
// is prepared), then me_bank_map_find / me_bank_map_find_drum at a program change. The found
// instrument is borrowed from the map; a channel or voice that keeps it takes its own use with
// me_collection_add_ref and gives it back with me_collection_release_instrument (both answer 64
// for the silent default, which is not counted and lives as long as the map).
#pragma once

#include <cstdint>

#include "sound/engine/util/MeIdentity.h"

struct MeAliasTable;
struct MeCollectionSet;
struct MeEngine;
struct MeInstrument;
struct MeKeyedList;
struct MeResource;

// Where instruments come from: a collection and the resource that holds it (a bank file, or a
// song's own collection).
struct MeBankSource {
  MeIdentity collection;
  MeResource* source;
};

// Flags.
constexpr uint8_t ME_BANK_MAP_FALLBACKS = 1;    // General MIDI 2 fallbacks
constexpr uint8_t ME_BANK_MAP_ALL_SOURCES = 2;  // search every source, not only the first
constexpr uint8_t ME_BANK_MAP_DEFAULT_FLAGS = 7;

constexpr uint16_t ME_BANK_GM2_MELODIC = 0x3C80;  // 121/0
constexpr uint16_t ME_BANK_GM2_DRUMS = 0x3C00;    // 120/0

struct MeBankEntry {
  uint32_t present[4];          // the programs entered
  MeInstrument* programs[128];  // one use of each held
};

// A kit found in a collection: later note masks for it go through that collection's key table.
struct MeKitRegistration {
  uint32_t id;
  MeIdentity collection;
  const MeInstrument* instrument;  // only compared, never followed
  MeKitRegistration* next;
};

struct MeBankMap {
  MeEngine* engine;
  MeCollectionSet* collections;
  uint8_t flags;
  uint8_t flagByte;
  MeAliasTable* aliases;  // one reference held, or null
  MeBankSource* sources;  // each source resource holds one reference
  int32_t sourceCount;
  MeKeyedList* banks;  // 14-bit bank -> MeBankEntry
  MeKitRegistration* kits;
  MeInstrument* silent;  // the default: no regions
};

// A map over the engine's collection set with the default flags and no sources; null when out
// of memory.
MeBankMap* me_bank_map_new(MeEngine* engine);
void me_bank_map_free(MeBankMap* map);
// Replaces the sources (the array is copied); every instrument and kit of the old ones is given
// back. 0, 3 for a missing array, or a status of the resource tree.
int me_bank_map_set_sources(MeBankMap* map, const MeBankSource* sources, int32_t count);
// The engine's banks in their order as sources, at most `capacity` of them; the number of banks.
int32_t me_bank_sources_of_engine(MeEngine* engine, MeBankSource* out, int32_t capacity);
void me_bank_map_set_flags(MeBankMap* map, uint8_t flags);
// Program aliases applied to every lookup before anything else (one reference is taken; null
// for none).
void me_bank_map_set_aliases(MeBankMap* map, MeAliasTable* aliases);

// Makes sure the instrument for (bank, program) is loaded for the notes of `mask` and entered.
// 0 (also when nothing is found and the flags make that no error); 64 when nothing is found;
// 68 without sources; 5, 12 and the loading statuses otherwise.
int me_bank_map_load(MeBankMap* map, uint16_t bank, uint8_t program, const uint32_t* mask);
// The instrument to play for (bank, program): the entered one, a fallback, or the silent default.
// Never null for a map.
MeInstrument* me_bank_map_find(MeBankMap* map, uint16_t bank, uint8_t program);
// As me_bank_map_find for note 128; for a note 0..127 the kit must have a region for it at
// velocity 64, else null.
MeInstrument* me_bank_map_find_drum(MeBankMap* map, uint16_t bank, uint8_t program, int32_t note);
// The drum key alias table of the kit's collection: 0, or 65 with the identity when the map
// knows no collection for the instrument.
int me_bank_map_key_table(MeBankMap* map, const MeInstrument* instrument, uint8_t out[128]);
