#include "sound/engine/util/MeIdentity.h"

int32_t me_hash_string(const char* text) {
  // Products and sums wrap at 32 bits; the arithmetic is unsigned so the wrap is defined, and
  // the results are read back as signed for the truncating remainders.
  int32_t h = 0;
  int32_t b = 31415;
  if (text) {
    for (const char* p = text; *p; ++p) {
      auto c = static_cast<int32_t>(static_cast<int8_t>(*p));
      auto sum = static_cast<int32_t>(static_cast<uint32_t>(h) * static_cast<uint32_t>(b) + static_cast<uint32_t>(c));
      h = sum % 2147483647;
      auto product = static_cast<int32_t>(static_cast<uint32_t>(b) * 27183u);
      b = product % 2147483646;
    }
  }
  if (h < 0) h += 2147483647;
  return h;
}

void me_identity_clear(MeIdentity* identity) { *identity = MeIdentity{0, 0, 0, 0}; }

void me_identity_copy(MeIdentity* destination, const MeIdentity* source) {
  if (destination != source) *destination = *source;
}

int me_identity_equal(const MeIdentity* a, const MeIdentity* b) {
  return a->id == b->id && a->hash == b->hash && a->third == b->third && a->fourth == b->fourth;
}

void me_identity_set_text(MeIdentity* identity, const char* text) {
  identity->hash = me_hash_string(text);
  identity->fourth = 0;
}

void me_identity_init(MeIdentity* identity, int32_t id, const char* text, uint32_t third, uint32_t fourth) {
  identity->id = id;
  identity->hash = me_hash_string(text);
  identity->third = third;
  identity->fourth = fourth;
}
