// Resource descriptors: a window stream over a resource's bytes with its media type, kind, byte
// order, index and identity.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeIdentity.h"
#include "sound/engine/io/MeStream.h"

// Resource kinds.
enum MeResourceKind : uint32_t {
  ME_KIND_FILE = 1,
  ME_KIND_SEQUENCE = 4,
  ME_KIND_INSTRUMENT = 8,
  ME_KIND_WAVE = 16,
  ME_KIND_COLLECTION = 32,
  ME_KIND_ALIAS_TABLE = 1024,
  ME_KIND_BANK_IMAGE = 8192,
};

struct MeResource {
  MeStream* stream;  // one reference held
  uint32_t type;
  uint32_t kind;
  uint8_t byteOrder;
  int16_t index;
  MeIdentity identity;
};

// Load options: share reuses an already loaded sub-resource with the same key.
struct MeLoadOptions {
  uint32_t share;
};

// Makes the window [offset, offset + size) of `parent` fitting the kind and fills the descriptor.
// 5 when no window could be made.
int me_resource_init(MeResource* resource, MeStream* parent, int32_t offset, int32_t size, uint32_t type, uint32_t kind,
                     uint8_t byteOrder, const MeIdentity* identity, int16_t index);
MeResource* me_resource_new(MeStream* parent, int32_t offset, int32_t size, uint32_t type, uint32_t kind,
                            uint8_t byteOrder, const MeIdentity* identity, int16_t index);
void me_resource_free(MeResource* resource);
