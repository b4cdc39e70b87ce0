/*
 * Sends queries through the interface's own table and reference changes to its owner, so all
 * interfaces of one object share one count.
 */
#include "sound/engine/framework/MeComponent.h"

#include "sound/engine/util/MeStatus.h"

int me_fourcc_is_valid(uint32_t code) {
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t byte = (code >> shift) & 0xFF;
    if (byte < 0x20 || byte > 0x7E) return 0;
  }
  return 1;
}

int me_interface_query(MeInterface* self, uint32_t iid, MeInterface** out) {
  if (!self || !out) return ME_E_NULL;
  return self->ops->query_interface(self, iid, out);
}

void me_interface_addref(MeInterface* self) {
  if (self) me_obj_addref(self->owner);
}

void me_interface_release(MeInterface* self) {
  if (self) me_obj_release(self->owner);
}

int me_interface_answer(MeInterface* self, uint32_t iid, uint32_t ownIid, MeInterface** out) {
  if (iid != ownIid && iid != ME_IID_COMPONENT) {
    *out = nullptr;
    return ME_E_NO_INTERFACE;
  }
  // The caller that gets ME_OK owes one me_interface_release; the refusal above adds no reference.
  me_obj_addref(self->owner);
  *out = self;
  return ME_OK;
}
