// The bank image handler ('BBIH'): validates a 'BROI' or 'BRWI' source when it is opened and
// makes no directory; the whole source is its one sub-resource (kind 8192, index 0).
#include "sound/engine/bankimage/MeBankImageHandler.h"

#include <cstddef>

#include "sound/engine/bankimage/MeBankImage.h"
#include "sound/engine/framework/MeFileHandler.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// The object header comes first, so the MeObject pointer that Destroy receives is also the address
// of the block MakeHandler allocated.
struct BankImageHandler {
  MeObject object;
  MeInterface handler;
};

int Query(MeInterface* self, uint32_t iid, MeInterface** out) {
  return me_interface_answer(self, iid, ME_IID_FILE_HANDLER, out);
}

// Success still leaves *out null: ME_OK here means that the image passed me_bbi_validate, not that
// a directory exists. A resource of another kind or type gets ME_E_NO_DIRECTORY before its stream
// is touched.
int OpenObject(MeInterface*, MeResDir** out, MeResource* resource) {
  *out = nullptr;
  if (resource->kind != ME_KIND_FILE) return ME_E_NO_DIRECTORY;
  if (resource->type != ME_TYPE_BROI && resource->type != ME_TYPE_BRWI) return ME_E_NO_DIRECTORY;
  return me_bbi_validate(resource->stream, resource->type);
}

int OpenById(MeInterface*, MeResource** out, MeResource*, uint32_t, int32_t, MeResDir*, const MeLoadOptions*) {
  *out = nullptr;
  return ME_E_CANNOT_OPEN_SUB;
}

int OpenByIndex(MeInterface*, MeResource** out, MeResource* parent, uint32_t kind, int32_t index, MeResDir*,
                const MeLoadOptions*) {
  *out = nullptr;
  if (kind != ME_KIND_BANK_IMAGE || index != 0) return ME_E_CANNOT_OPEN_SUB;
  MeStream* s = parent->stream;
  // The identity carries the hash of the stream's URL, so the same URL gives the same value. The
  // new resource covers offset 0 to the stream's length and takes the parent's type and byte
  // order; only its kind differs.
  MeIdentity identity{0, me_hash_string(me_stream_url(s)), 0, 0};
  *out = me_resource_new(s, 0, me_stream_length(s), parent->type, kind, parent->byteOrder, &identity, 0);
  return *out ? ME_OK : ME_E_NO_MEMORY;
}

const MeFileHandlerOps kOps = {
    .base = {.query_interface = Query},
    .open_object = OpenObject,
    .open_by_id = OpenById,
    .open_by_index = OpenByIndex,
    .answers = ME_FILE_HANDLER_HOST_ANSWERS,
};

void Destroy(MeObject* object) { me_free(object); }
const MeObjectOps kObjectOps = {Destroy};

MeInterface* MakeHandler(MeEngine*) {
  auto* h = static_cast<BankImageHandler*>(me_alloc(sizeof(BankImageHandler), 1));
  if (!h) return nullptr;
  me_obj_init(&h->object, &kObjectOps);
  // The owner is the header in the same block, so references taken through the interface count on
  // the record that contains it.
  h->handler = MeInterface{&kOps.base, &h->object};
  return &h->handler;
}

// "BBI_" then the kind, as big-endian tags; the stream is left at 0.
bool HasTags(MeStream* s, uint32_t kind) {
  uint32_t magic = 0, found = 0;
  // The && chain stops at the first failed read, so a source shorter than eight bytes is simply no
  // match.
  bool ok = me_stream_read_fourcc(s, &magic) == ME_OK && me_stream_read_fourcc(s, &found) == ME_OK &&
            magic == ME_TYPE_BBI && found == kind;
  // Rewinds after a mismatch or a failed read too, so that the next reader finds the tags at the
  // start again.
  me_stream_seek(s, 0);
  return ok;
}

int ProbeReadOnly(MeStream* s) { return HasTags(s, ME_TYPE_BROI) ? 1 : 0; }
int ProbeRelocatable(MeStream* s) { return HasTags(s, ME_TYPE_BRWI) ? 1 : 0; }

}  // namespace

int me_register_bank_image_handler(MeEngine*, MeRegistry* registry, MeResTree* tree) {
  const uint32_t cls = me_fourcc("BBIH");
  // Both types lead to this one class, which tells them apart by resource->type. Each later step
  // runs only while status is ME_OK, so the caller gets the first error.
  int status = me_registry_add_factory(registry, ME_IID_FILE_HANDLER, cls, MakeHandler);
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TYPE_BROI, ME_IID_FILE_HANDLER, cls);
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TYPE_BRWI, ME_IID_FILE_HANDLER, cls);
  // The newest probe runs first: 'BRWI' before 'BROI'.
  if (status == ME_OK) status = me_register_probe(tree, ME_TYPE_BROI, ME_LITTLE_ENDIAN, ProbeReadOnly);
  if (status == ME_OK) status = me_register_probe(tree, ME_TYPE_BRWI, ME_LITTLE_ENDIAN, ProbeRelocatable);
  return status;
}
