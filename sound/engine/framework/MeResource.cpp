/*
 * Makes and frees the descriptor that puts a stream window over part of a parent stream.
 * me_resource_new allocates it and me_resource_init chooses the window by kind, takes a reference
 * on it and fills the other fields. me_resource_free drops that reference and frees the struct
 * too, so it does not fit a descriptor that me_resource_init filled in the caller's own storage.
 */
#include "sound/engine/framework/MeResource.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Sequences, collections and alias tables are read in place from memory sources and through a
// read buffer from files; some sample kinds always take the buffer; everything else a window.
MeStream* MakeWindow(MeStream* parent, int32_t offset, int32_t size, uint32_t kind, uint8_t byteOrder) {
  if (kind == 0x800004 || kind == 0x800084 || kind == 132) {
    return me_bufstream_new(parent, offset, size, byteOrder);
  }
  if (kind == ME_KIND_SEQUENCE || kind == ME_KIND_COLLECTION || kind == ME_KIND_ALIAS_TABLE) {
    bool mappable = false;
    if (parent->isMemory && offset >= 0) {
      int32_t saved = me_stream_tell(parent);
      int status = ME_OK;
      // Reading in place needs an exact seek and a successful map of all size bytes; if either
      // fails, the read buffer is used instead.
      mappable = me_stream_seek(parent, offset) == offset && me_stream_map(parent, size, &status) != nullptr;
      // The parent may be in use elsewhere, so the trial seek must not move it.
      if (saved >= 0) me_stream_seek(parent, saved);
    }
    return mappable ? me_substream_new(parent, offset, size, byteOrder)
                    : me_bufstream_new(parent, offset, size, byteOrder);
  }
  return me_substream_new(parent, offset, size, byteOrder);
}

}  // namespace

int me_resource_init(MeResource* r, MeStream* parent, int32_t offset, int32_t size, uint32_t type, uint32_t kind,
                     uint8_t byteOrder, const MeIdentity* identity, int16_t index) {
  if (!r || !parent) return ME_E_NULL;
  MeStream* window = MakeWindow(parent, offset, size, kind, byteOrder);
  if (!window) return ME_E_NO_MEMORY;
  // The descriptor's own reference, given back in me_resource_free.
  me_stream_addref(window);
  r->stream = window;
  r->type = type;
  r->kind = kind;
  r->byteOrder = byteOrder;
  r->index = index;
  if (identity) me_identity_copy(&r->identity, identity);
  else me_identity_clear(&r->identity);
  return ME_OK;
}

MeResource* me_resource_new(MeStream* parent, int32_t offset, int32_t size, uint32_t type, uint32_t kind,
                            uint8_t byteOrder, const MeIdentity* identity, int16_t index) {
  auto* r = static_cast<MeResource*>(me_alloc(sizeof(MeResource), 1));
  if (!r) return nullptr;
  if (me_resource_init(r, parent, offset, size, type, kind, byteOrder, identity, index) != ME_OK) {
    me_free(r);
    return nullptr;
  }
  return r;
}

void me_resource_free(MeResource* r) {
  if (!r) return;
  me_stream_release(r->stream);
  me_free(r);
}
