// The header that every engine object starts with: its operations table (slot 0 destroys the
// object) and a signed 16-bit reference count that is 0 after creation.
#pragma once

#include <cstdint>

struct MeObject;

// Every operations table begins with this slot.
struct MeObjectOps {
  void (*destroy)(MeObject* object);
};

struct MeObject {
  const MeObjectOps* ops;
  int16_t refs;
};

void me_obj_init(MeObject* object, const MeObjectOps* ops);
void me_obj_addref(MeObject* object);
// Null is ignored; the release that brings the count to 0 destroys the object.
void me_obj_release(MeObject* object);
