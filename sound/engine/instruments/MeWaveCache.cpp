/*
 * Hands out decoded waves to instrument regions and counts their uses, loading a wave when no node
 * can serve the request. The cache is a list of entries, one per collection identity, and each
 * entry lists its waves. me_wave_cache_get looks there first and otherwise resolves the resource,
 * decodes it and links a new node. me_wave_cache_release finds the node again by its sample
 * pointer, and the last use frees node, sample and resource reference, then the entry if it is
 * empty. Get and release both run under the cache's lock.
 */
#include "sound/engine/instruments/MeWaveCache.h"

#include "sound/engine/bank/MeBankRead.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/instruments/MeInstrumentStatus.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveParser.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

// What callers may tell apart; every other failure of the load is reported as 51.
int CallerStatus(int status) {
  // Read failures and a premature end of data count as a malformed bank, so callers see one status
  // for damaged content.
  switch (status) {
    case ME_OK:
    case ME_E_NO_MEMORY:
    case 8:
    case ME_E_UNSUPPORTED:
    case ME_E_UNKNOWN_TYPE:
    case 17:
    case ME_E_NO_HANDLER:
    case ME_E_UNSUPPORTED_DATA:
    case ME_E_CANNOT_OPEN_SUB:
    case 44:
    case 58:
    case 59: return status;
    case ME_E_MALFORMED:
    case ME_E_STREAM:
    case ME_E_END: return ME_E_MALFORMED;
    default: return ME_E_WAVE_LOAD;
  }
}

// Holds the lock until the end of the scope, so the early returns in get and release cannot leave
// it taken.
class CacheLock {
 public:
  explicit CacheLock(MeWaveCache* cache) : lock_(cache->lock) { me_mutex_lock(lock_); }
  ~CacheLock() { me_mutex_unlock(lock_); }
  CacheLock(const CacheLock&) = delete;
  CacheLock& operator=(const CacheLock&) = delete;

 private:
  MeMutexHandle lock_;
};

// Identities are compared by content, so a collection reached through another resource object with
// an equal identity shares the same entry. The caller holds the lock.
MeWaveEntry* FindEntry(MeWaveCache* cache, const MeIdentity& source) {
  for (MeWaveEntry* e = cache->entries; e; e = e->next) {
    if (me_identity_equal(&e->source, &source)) return e;
  }
  return nullptr;
}

// A node records both its resource and its pool index, so a wave loaded by one kind of request is
// also found by the other.
bool Matches(const MeWaveNode* n, const MeWaveRequest& request) {
  return request.kind == ME_WAVE_BY_NODE ? n->resource == request.node : n->poolIndex == request.index;
}

// Frees the entry alone; its wave list must already be empty. Walking the links rather than the
// entries lets the head be removed like any other.
void Unlink(MeWaveCache* cache, MeWaveEntry* entry) {
  for (MeWaveEntry** at = &cache->entries; *at; at = &(*at)->next) {
    if (*at == entry) {
      *at = entry->next;
      me_free(entry);
      return;
    }
  }
}

// The node must be out of its list first. This gives back the resource reference that
// ResolveResource obtained.
void FreeNode(MeWaveCache* cache, MeWaveNode* node) {
  me_wave_sample_free(node->wave);
  me_resource_release(cache->engine->resources, node->resource);
  me_free(node);
}

// The wave's resource with one reference for the caller.
int ResolveResource(MeWaveCache* cache, const MeWaveRequest& request, MeResource** out) {
  MeResTree* tree = cache->engine->resources;
  if (request.kind == ME_WAVE_BY_NODE) {
    if (!request.node) return ME_E_NULL;
    // The node will release this reference later, so a resource handed in by the caller needs one
    // of its own here.
    int status = me_resource_addref(tree, request.node);
    if (status == ME_OK) *out = request.node;
    return status;
  }
  MeLoadOptions share{1};
  return me_resource_load_by_id(tree, out, ME_KIND_WAVE, request.index, request.collection, &share);
}

// Reads the wave's description through the parser of its media type and loads its frames.
// This reads "wave N of a collection" on its own until the bank gives one call for it.
int LoadSample(MeEngine* engine, MeResource* resource, MeWaveSample** out) {
  const int status = me_bank_read_wave_part(engine, resource, out);
  // A wave the cache cannot decode is a bad bank as far as its instrument is concerned.
  return status == ME_E_WAVE_UNDECODABLE ? ME_E_MALFORMED : status;
}

// On success the node owns the sample and the resource reference and starts with one use, the
// caller's. On failure nothing is kept and *out is untouched.
int LoadNode(MeWaveCache* cache, const MeWaveRequest& request, MeWaveNode** out) {
  MeResource* resource = nullptr;
  int status = ResolveResource(cache, request, &resource);
  if (status != ME_OK) return status;
  MeWaveSample* wave = nullptr;
  status = LoadSample(cache->engine, resource, &wave);
  auto* node = status == ME_OK ? static_cast<MeWaveNode*>(me_alloc(sizeof(MeWaveNode), 1)) : nullptr;
  if (status == ME_OK && !node) status = ME_E_NO_MEMORY;
  if (status != ME_OK) {
    // Reached after a failed decode and after a failed node allocation; both must give back the
    // resource reference.
    me_wave_sample_free(wave);
    me_resource_release(cache->engine->resources, resource);
    return status;
  }
  *node = MeWaveNode{wave, resource, resource->index, 1, nullptr};
  *out = node;
  return ME_OK;
}

// Gives the release call the signature that the region hook expects.
int GiveBack(MeWaveCache* cache, MeWaveSample* wave) { return me_wave_cache_release(cache, wave); }

}  // namespace

MeWaveCache* me_wave_cache_new(MeEngine* engine, int* status) {
  int ignored;
  if (!status) status = &ignored;
  auto* cache = static_cast<MeWaveCache*>(me_alloc(sizeof(MeWaveCache), 1));
  if (cache) {
    *cache = MeWaveCache{engine, me_mutex_create(), nullptr};
    if (!cache->lock) {
      me_free(cache);
      cache = nullptr;
    }
  }
  *status = cache ? ME_OK : ME_E_NO_MEMORY;
  // The hook is one global shared by all engines, and it is set only once the cache is complete.
  if (cache) me_region_wave_release = GiveBack;
  return cache;
}

// Use counts are ignored and the lock is not taken, so no other thread may be in the cache and no
// sample from it may be used afterwards.
void me_wave_cache_free(MeWaveCache* cache) {
  if (!cache) return;
  while (MeWaveEntry* entry = cache->entries) {
    while (MeWaveNode* node = entry->waves) {
      entry->waves = node->next;
      FreeNode(cache, node);
    }
    cache->entries = entry->next;
    me_free(entry);
  }
  me_mutex_destroy(cache->lock);
  me_free(cache);
}

int me_wave_cache_get(MeWaveCache* cache, MeWaveSample** out, const MeWaveRequest* request) {
  if (!out) return ME_E_NULL;
  *out = nullptr;
  if (!cache || !request || !request->collection) return ME_E_NULL;
  if (request->kind != ME_WAVE_BY_NODE && request->kind != ME_WAVE_BY_POOL_INDEX) return ME_E_BAD_ARG;
  // A pool index the node cannot hold names no wave of the pool.
  if (request->kind == ME_WAVE_BY_POOL_INDEX && (request->index < 0 || request->index > INT16_MAX)) {
    // Nodes store the index in 16 bits: 32767 is accepted, 32768 is refused before anything is
    // loaded.
    return ME_E_CANNOT_OPEN_SUB;
  }
  CacheLock hold(cache);
  MeWaveEntry* entry = FindEntry(cache, request->collection->identity);
  if (entry) {
    for (MeWaveNode* n = entry->waves; n; n = n->next) {
      // A node with 32767 uses is passed over so that its count cannot wrap. The next request
      // loads a second node for the same wave, with its own sample, and release tells the two
      // apart by that pointer.
      if (Matches(n, *request) && n->count < INT16_MAX) {
        ++n->count;
        *out = n->wave;
        return ME_OK;
      }
    }
  }
  MeWaveNode* node = nullptr;
  // Loading happens under the lock, so two threads asking for the same wave cannot both decode it;
  // other users of the cache wait meanwhile.
  int status = LoadNode(cache, *request, &node);
  if (status != ME_OK) return CallerStatus(status);
  if (!entry) {
    // The entry is made only after the load succeeded, so a failed request leaves no entry without
    // waves behind.
    entry = static_cast<MeWaveEntry*>(me_alloc(sizeof(MeWaveEntry), 1));
    if (!entry) {
      FreeNode(cache, node);
      return ME_E_NO_MEMORY;
    }
    *entry = MeWaveEntry{request->collection->identity, nullptr, cache->entries};
    cache->entries = entry;
  }
  node->next = entry->waves;
  entry->waves = node;
  *out = node->wave;
  return ME_OK;
}

int me_wave_cache_release(MeWaveCache* cache, MeWaveSample* wave) {
  if (!cache || !wave) return ME_E_WAVE_NOT_CACHED;
  CacheLock hold(cache);
  for (MeWaveEntry* entry = cache->entries; entry; entry = entry->next) {
    for (MeWaveNode** at = &entry->waves; *at; at = &(*at)->next) {
      MeWaveNode* node = *at;
      if (node->wave != wave) continue;
      if (--node->count > 0) return ME_OK;
      *at = node->next;
      FreeNode(cache, node);
      // The entry may be freed here, so the loops must not continue past this point.
      if (!entry->waves) Unlink(cache, entry);
      return ME_OK;
    }
  }
  return ME_E_WAVE_NOT_CACHED;
}
