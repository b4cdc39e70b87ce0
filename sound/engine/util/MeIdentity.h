// The string hash and the identity record that names a resource: {id (-1 for a top-level
// source), hash of the source's URL, an offset or 0, an open counter or 0}.
#pragma once

#include <cstdint>

struct MeIdentity {
  int32_t id;
  int32_t hash;
  uint32_t third;
  uint32_t fourth;
};

// A non-negative 32-bit hash of the bytes of the text; "" hashes to 0.
int32_t me_hash_string(const char* text);

void me_identity_clear(MeIdentity* identity);
void me_identity_copy(MeIdentity* destination, const MeIdentity* source);
int me_identity_equal(const MeIdentity* a, const MeIdentity* b);
void me_identity_set_text(MeIdentity* identity, const char* text);
void me_identity_init(MeIdentity* identity, int32_t id, const char* text, uint32_t third, uint32_t fourth);
