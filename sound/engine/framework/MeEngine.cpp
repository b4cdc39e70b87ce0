/*
 * Builds and tears down the engine context and keeps its ordered list of sound banks. Creation
 * fills one engine step by step, and a failed step hands the half-built engine to the same
 * teardown that ends a finished one. Banks sit in a singly linked list whose head, tail and count
 * are updated together; each item holds a reference to the bank and to its collection. The
 * functions here don't take the engine lock themselves.
 */
#include "sound/engine/framework/MeEngine.h"

#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/instruments/MeWaveCache.h"
#include "sound/engine/output/MeAudioSink.h"
#include "sound/engine/util/MeEvent.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeModules.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"

MeEngine* me_engine_create(void* host, int* status) {
  int ignored;
  if (!status) status = &ignored;
  int port = me_port_host_acquire(host);
  if (port != ME_PORT_OK) {
    *status = me_port_status_to_engine(port);
    return nullptr;
  }
  // Until this block exists there is nothing to destroy, so its failure releases the host
  // directly. Later failures release it through me_engine_destroy.
  auto* engine = static_cast<MeEngine*>(me_alloc(sizeof(MeEngine), 1));
  if (!engine) {
    me_port_host_release(host);
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  // Teardown can run after any later step, so members not yet made must read as null and the bank
  // count as 0.
  me_mem_fill(engine, 0, sizeof(*engine));
  engine->ready = 1;
  engine->device = me_port_device_open(host);

  // The first failing step skips the ones after it and keeps its own status. The order matters:
  // the resource tree is given the registry, and module registration refuses an engine that lacks
  // either.
  int step = ME_OK;
  engine->registry = me_registry_new(engine, &step);
  if (step == ME_OK) engine->resources = me_restree_new(engine->registry, &step);
  if (step == ME_OK) step = me_register_modules(engine);
  if (step == ME_OK) engine->collections = me_collection_set_new(engine, &step);
  if (step == ME_OK) engine->waves = me_wave_cache_new(engine, &step);
  if (step == ME_OK) {
    engine->mutex = me_mutex_create();
    if (!engine->mutex) step = ME_E_NO_MEMORY;
  }
  if (step == ME_OK) {
    engine->sink = me_sink_new(engine, host);
    if (!engine->sink) step = ME_E_NO_MEMORY;
    // A host without audio output (81) or with a format it refuses still makes an engine: the
    // output start attaches again and reports it.
    if (step == ME_OK && me_sink_attach(engine->sink) == ME_E_NO_MEMORY) step = ME_E_NO_MEMORY;
  }
  if (step == ME_OK) {
    engine->events = me_event_queue_new(engine, host, &step);
    if (step == ME_E_NO_WORKER) {
      *status = ME_E_NO_WORKER;  // events wait for the host's dispatch: not a failure
      return engine;
    }
  }
  if (step != ME_OK) {
    me_engine_destroy(engine, host);
    *status = step;
    return nullptr;
  }
  *status = ME_OK;
  return engine;
}

// A null engine returns before the host release, because a create that gave null has already
// returned its host reference.
void me_engine_destroy(MeEngine* engine, void* host) {
  if (!engine) return;
  // The audio-sink adapter first, before the host's device goes.
  me_sink_free(engine->sink);
  engine->sink = nullptr;
  me_port_device_close(engine->device);
  // Removing a bank releases its resources through the resource tree, so the list is emptied
  // before that tree is freed. Position 0 needs no walk.
  while (engine->bankCount > 0 && me_engine_remove_bank(engine, 0) == ME_OK) {
  }
  me_registry_free(engine->registry);
  me_event_queue_free(engine->events);
  me_collection_set_free(engine->collections);
  me_wave_cache_free(engine->waves);
  me_restree_free(engine->resources);
  me_free(engine->ownedBlock);
  me_mutex_destroy(engine->mutex);
  me_free(engine);
  me_port_host_release(host);
}

// Everything that can fail happens before the list is touched, so an error leaves the bank order
// unchanged and gives back what was taken.
int me_engine_add_bank(MeEngine* engine, MeResource* bank, int32_t position) {
  if (!engine || !bank) return ME_E_NULL;
  MeIdentity collectionId;
  int status = me_resource_info(engine->resources, &collectionId, ME_KIND_COLLECTION, 0, bank);
  if (status != ME_OK) return status;
  MeResource* collection = nullptr;
  MeLoadOptions share{1};
  status = me_resource_load_by_index(engine->resources, &collection, ME_KIND_COLLECTION, 0, bank, &share);
  if (status != ME_OK) return status;
  auto* item = static_cast<MeBankItem*>(me_alloc(sizeof(MeBankItem), 1));
  if (!item) {
    me_resource_release(engine->resources, collection);
    return ME_E_NO_MEMORY;
  }
  status = me_resource_addref(engine->resources, bank);
  if (status != ME_OK) {
    me_free(item);
    me_resource_release(engine->resources, collection);
    return status;
  }
  *item = MeBankItem{bank, collection, collectionId, nullptr};
  if (position <= 0 || !engine->firstBank) {
    item->next = engine->firstBank;
    engine->firstBank = item;
    if (!engine->lastBank) engine->lastBank = item;
  } else {
    // Stops at the item that will precede the new one. With banks A, B, C and position 2 it stops
    // at B, giving A, B, new, C; position 9 stops at C and appends.
    MeBankItem* before = engine->firstBank;
    for (int32_t i = 1; i < position && before->next; ++i) before = before->next;
    item->next = before->next;
    before->next = item;
    if (engine->lastBank == before) engine->lastBank = item;
  }
  engine->bankCount++;
  return ME_OK;
}

int me_engine_remove_bank(MeEngine* engine, int32_t position) {
  // This range check is what lets the walk below follow next without null tests, so bankCount must
  // match the list length.
  if (!engine || position < 0 || position >= engine->bankCount) return ME_E_NOT_FOUND;
  MeBankItem* previous = nullptr;
  MeBankItem* item = engine->firstBank;
  for (int32_t i = 0; i < position; ++i) {
    previous = item;
    item = item->next;
  }
  if (previous) previous->next = item->next;
  else engine->firstBank = item->next;
  // Removing the sole bank leaves previous null, which empties both ends of the list.
  if (engine->lastBank == item) engine->lastBank = previous;
  engine->bankCount--;
  me_resource_release(engine->resources, item->collection);
  me_resource_release(engine->resources, item->bank);
  me_free(item);
  return ME_OK;
}

int32_t me_engine_bank_count(MeEngine* engine) { return engine ? engine->bankCount : 0; }

// The pointer is borrowed: no reference is added, so it is good only while something holds the
// bank. A position past the end gives null.
MeResource* me_engine_bank_resource(MeEngine* engine, int32_t position) {
  if (!engine || position < 0) return nullptr;
  MeBankItem* item = engine->firstBank;
  while (item && position-- > 0) item = item->next;
  return item ? item->bank : nullptr;
}

// Fills at most capacity entries in bank order and still returns ME_OK when more banks exist;
// me_engine_bank_count gives the full number.
int me_engine_bank_table(MeEngine* engine, MeBankIds* out, int32_t capacity) {
  if (!engine || !engine->firstBank) return ME_E_NO_BANK;
  int32_t n = 0;
  for (MeBankItem* item = engine->firstBank; item && n < capacity; item = item->next, ++n) {
    if (out) out[n] = MeBankIds{item->bank->identity, item->collectionId};
  }
  return ME_OK;
}
