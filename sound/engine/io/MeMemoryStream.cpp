// Memory streams: a block in memory, read in place; named "mem://0x<address>".
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/util/MeText.h"

namespace {

MeMemoryStream* AsMemory(MeStream* s) { return reinterpret_cast<MeMemoryStream*>(s); }

// Bytes from the position to the end; 0 for a position past the end.
int32_t Remaining(const MeMemoryStream* m) { return m->position < m->size ? m->size - m->position : 0; }

int MemoryClose(MeStream* s) {
  MeMemoryStream* m = AsMemory(s);
  if (m->ownsData) me_free(m->data);
  m->data = nullptr;
  m->size = 0;
  s->state = ME_STREAM_CLOSED;
  return ME_OK;
}

void MemoryDestroy(MeObject* object) {
  auto* s = reinterpret_cast<MeStream*>(object);
  MemoryClose(s);
  me_free(s->url);
  me_free(s);
}

int32_t MemoryRead(MeStream* s, void* buffer, int32_t count) {
  MeMemoryStream* m = AsMemory(s);
  if (!buffer || count < 0) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  if (!m->data) {
    s->state = ME_STREAM_FAILED;
    return -1;
  }
  int32_t left = Remaining(m);
  int32_t n = count <= left ? count : left;
  // A position past the end is the end of data even for a read of nothing.
  s->state = n < count || m->position > m->size ? ME_STREAM_END : ME_STREAM_OK;
  if (n > 0) me_mem_copy(buffer, m->data + m->position, static_cast<size_t>(n));
  m->position += n;
  return n;
}

int32_t MemorySeek(MeStream* s, int32_t position) {
  MeMemoryStream* m = AsMemory(s);
  if (!m->data) {
    s->state = ME_STREAM_FAILED;
    return -1;
  }
  if (position < 0) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  m->position = position;  // past the end is allowed: the next read gives 0 bytes
  s->state = ME_STREAM_OK;
  return position;
}

int32_t MemoryTell(MeStream* s) {
  MeMemoryStream* m = AsMemory(s);
  return m->data ? m->position : -1;
}

const uint8_t* MemoryMap(MeStream* s, int32_t count, int* status) {
  MeMemoryStream* m = AsMemory(s);
  if (count < 0) {
    *status = ME_E_BAD_ARG;
    return nullptr;
  }
  if (!m->data) {
    *status = ME_E_STREAM;
    return nullptr;
  }
  // A position past the end maps nothing, not even 0 bytes: the pointer would lie outside.
  if (m->position > m->size || count > Remaining(m)) {
    *status = ME_E_END;
    return nullptr;
  }
  *status = ME_OK;
  return m->data + m->position;
}

int32_t MemoryLength(MeStream* s) { return AsMemory(s)->size; }

MeStream* MemoryOpenSub(MeStream* s, int32_t offset, int32_t length, uint8_t byteOrder) {
  return me_substream_new(s, offset, length, byteOrder);
}

const MeStreamOps kMemoryOps = {
    .object = {.destroy = MemoryDestroy},
    .read = MemoryRead,
    .seek = MemorySeek,
    .skip = me_stream_generic_skip,
    .tell = MemoryTell,
    .byte_order = me_stream_generic_byte_order,
    .map = MemoryMap,
    .needs_swap = me_stream_generic_needs_swap,
    .length = MemoryLength,
    .url = me_stream_generic_url,
    .open_sub = MemoryOpenSub,
    .close = MemoryClose,
    .open = nullptr,  // file streams only
};

}  // namespace

MeStream* me_stream_open_memory(const void* data, int32_t size, uint8_t byteOrder, uint8_t ownsData, int* status) {
  int ignored;
  if (!status) status = &ignored;
  if (!data) {
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  if (size < 0) {
    *status = ME_E_BAD_ARG;
    return nullptr;
  }
  auto* m = static_cast<MeMemoryStream*>(me_alloc(sizeof(MeMemoryStream), 1));
  if (!m) {
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  me_stream_init(&m->base, &kMemoryOps, byteOrder, 1, ME_STREAM_OK);
  m->data = static_cast<uint8_t*>(const_cast<void*>(data));
  m->size = size;
  m->position = 0;
  m->ownsData = ownsData;
  char url[8 + 2 * sizeof(void*) + 1] = "mem://0x";
  me_str_from_pointer(data, url + 8, sizeof(url) - 8);
  *status = me_stream_set_url(&m->base, url);
  if (*status != ME_OK) {
    m->ownsData = 0;  // the caller keeps its block when no stream was made
    MemoryDestroy(&m->base.object);
    return nullptr;
  }
  return &m->base;
}
