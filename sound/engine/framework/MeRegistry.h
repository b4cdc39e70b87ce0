// The component registry: factories registered under (interface, class), and a map from media
// type to class per interface.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"

struct MeEngine;
struct MeKeyedList;

// Returns one interface record of a new object (count 0), or null.
using MeFactory = MeInterface* (*)(MeEngine* engine);

struct MeRegistry {
  MeEngine* engine;
  MeKeyedList* factories;  // interface -> MeStack of {class, factory}
  MeKeyedList* typeMap;    // interface -> MeKeyedList of media type -> class
};

MeRegistry* me_registry_new(MeEngine* engine, int* status);
int me_registry_add_factory(MeRegistry* registry, uint32_t iid, uint32_t cls, MeFactory factory);
// A later mapping of the same type wins.
int me_registry_map_type(MeRegistry* registry, uint32_t type, uint32_t iid, uint32_t cls);
int me_registry_lookup(MeRegistry* registry, uint32_t* cls, uint32_t iid, uint32_t type);
// 0 with one reference held by the caller in *out.
int me_registry_create(MeRegistry* registry, uint32_t iid, uint32_t cls, MeInterface** out, uint32_t wanted);
int me_registry_create_for_type(MeRegistry* registry, MeInterface** out, uint32_t iid, uint32_t type, uint32_t wanted);
void me_registry_free(MeRegistry* registry);
