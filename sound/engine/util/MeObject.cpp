#include "sound/engine/util/MeObject.h"

void me_obj_init(MeObject* object, const MeObjectOps* ops) {
  object->ops = ops;
  object->refs = 0;
}

void me_obj_addref(MeObject* object) {
  if (object) object->refs = static_cast<int16_t>(object->refs + 1);
}

void me_obj_release(MeObject* object) {
  if (!object) return;
  object->refs = static_cast<int16_t>(object->refs - 1);
  if (object->refs == 0) object->ops->destroy(object);
}
