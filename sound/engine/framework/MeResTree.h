// The resource tree: every loaded source and sub-resource, shared and reference counted. Sources
// are typed by registered probes and indexed by the file-kind handler of their type.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeIdentity.h"
#include "sound/engine/framework/MeResource.h"

struct MeRegistry;
struct MeKeyedList;
struct MeResDir;
struct MeStack;

// A probe takes a stream at position 0 and answers 1 to accept it.
using MeProbeFn = int (*)(MeStream* stream);

struct MeResNode {
  MeResource* resource;  // owned
  MeResDir* dir;         // owned, may be absent
  MeStack* children;     // newest first
  MeResNode* parent;
  int16_t refs;  // its own references plus those of all its descendants
};

struct MeResTree {
  MeRegistry* registry;
  MeResNode* root;
  MeKeyedList* probes;  // media type -> {byte order, probe}; newest first
  uint32_t openCounter;
};

MeResTree* me_restree_new(MeRegistry* registry, int* status);
int me_register_probe(MeResTree* tree, uint32_t type, uint8_t byteOrder, MeProbeFn probe);
// With type 0 the probes decide (11 when none accepts); a named type must have a probe (21)
// and its probe must accept the source (12).
int me_resource_open(MeResTree* tree, MeResource** out, MeStream* stream, uint32_t type);
int me_resource_load_by_id(MeResTree* tree, MeResource** out, uint32_t kind, int32_t id, MeResource* parent,
                           const MeLoadOptions* options);
int me_resource_load_by_index(MeResTree* tree, MeResource** out, uint32_t kind, int32_t index, MeResource* parent,
                              const MeLoadOptions* options);
int me_resource_info(MeResTree* tree, MeIdentity* out, uint32_t kind, int32_t index, MeResource* parent);
int me_resource_addref(MeResTree* tree, MeResource* resource);
int me_resource_release(MeResTree* tree, MeResource* resource);
int32_t me_resource_count(MeResTree* tree, MeResource* resource, uint32_t kind);
int me_resource_find_loaded(MeResTree* tree, MeResource** out, const MeIdentity* identity);
// The node of a resource, or null.
MeResNode* me_restree_node(MeResTree* tree, const MeResource* resource);
void me_restree_free(MeResTree* tree);
