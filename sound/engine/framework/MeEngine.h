// The engine context: one per host player. It owns the component registry, the resource tree,
// the posted-event queue, the synthesizer's instrument-collection set and wave cache, the audio
// sink adapter, the list of loaded banks, and the engine lock that every entry point takes.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeIdentity.h"
#include "sound/engine/io/MePort.h"

struct MeRegistry;
struct MeEventQueue;
struct MeResTree;
struct MeResource;
struct MeCollectionSet;
struct MeWaveCache;
struct MeAudioSink;

// A loaded sound bank: the bank file, its collection (kind 32, index 0) and the collection's id.
struct MeBankItem {
  MeResource* bank;
  MeResource* collection;
  MeIdentity collectionId;
  MeBankItem* next;
};

struct MeEngine {
  MeRegistry* registry;
  MeEventQueue* events;
  MeResTree* resources;
  MeCollectionSet* collections;
  MeWaveCache* waves;
  MeAudioSink* sink;  // the audio-sink adapter
  void* ownedBlock;   // freed at destruction
  MeBankItem* firstBank;
  MeBankItem* lastBank;
  int32_t bankCount;
  uint8_t ready;  // 1 from creation on
  void* device;   // the host's external MIDI device, or null
  MeMutexHandle mutex;
};

// Identities of one loaded bank: the bank file's and its collection's.
struct MeBankIds {
  MeIdentity bank;
  MeIdentity collection;
};

// Status 78 (no event worker) comes with a working engine.
MeEngine* me_engine_create(void* host, int* status);
void me_engine_destroy(MeEngine* engine, void* host);

// The engine lock; a null engine or one without a lock is ignored.
void me_engine_lock(MeEngine* engine);
void me_engine_unlock(MeEngine* engine);

// Banks, in order (position 0 first; a position past the end appends).
int me_engine_add_bank(MeEngine* engine, MeResource* bank, int32_t position);
int me_engine_remove_bank(MeEngine* engine, int32_t position);
int32_t me_engine_bank_count(MeEngine* engine);
MeResource* me_engine_bank_resource(MeEngine* engine, int32_t position);
// 62 when no bank is loaded.
int me_engine_bank_table(MeEngine* engine, MeBankIds* out, int32_t capacity);
