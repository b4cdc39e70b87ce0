// The engine's wave cache: decoded wave samples of the loaded collections, shared by every
// instrument region that plays them and counted per use. A wave is read and decoded once per
// collection however many regions link to it, and freed when the last of them gives it back.
#pragma once

#include <cstdint>

#include "sound/engine/io/MePort.h"
#include "sound/engine/util/MeIdentity.h"

struct MeEngine;
struct MeResource;
struct MeWaveSample;

// How a request names its wave.
enum MeWaveRequestKind : uint8_t {
  ME_WAVE_BY_NODE = 1,        // the wave's resource, already loaded under the collection
  ME_WAVE_BY_POOL_INDEX = 2,  // its index in the collection's wave pool
};

struct MeWaveRequest {
  MeResource* collection;  // the collection resource that holds the wave
  uint8_t kind;            // MeWaveRequestKind
  int32_t index;           // the pool index (kind 2)
  MeResource* node;        // the wave's resource (kind 1)
};

struct MeWaveNode {
  MeWaveSample* wave;
  MeResource* resource;  // the wave's resource, one reference held
  int16_t poolIndex;
  int16_t count;  // users of the wave
  MeWaveNode* next;
};

// The waves of one collection.
struct MeWaveEntry {
  MeIdentity source;  // the collection's identity
  MeWaveNode* waves;  // newest first
  MeWaveEntry* next;
};

struct MeWaveCache {
  MeEngine* engine;
  MeMutexHandle lock;
  MeWaveEntry* entries;
};

// 0 or 5 in *status. Regions freed from then on give their waves back to the cache.
MeWaveCache* me_wave_cache_new(MeEngine* engine, int* status);
// Frees every wave still cached.
void me_wave_cache_free(MeWaveCache* cache);
// The wave for the request with one more use counted: the cached one, or one read, decoded and
// cached now. 0; 12 for a malformed wave; 5, 38 and the other framework statuses as they come;
// any other failure 51.
int me_wave_cache_get(MeWaveCache* cache, MeWaveSample** out, const MeWaveRequest* request);
// One use fewer; the last use frees the wave. 0, or 50 when the cache does not hold the wave.
int me_wave_cache_release(MeWaveCache* cache, MeWaveSample* wave);
