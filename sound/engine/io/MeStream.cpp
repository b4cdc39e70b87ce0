// The stream calls and the helpers shared by every stream kind.
#include "sound/engine/io/MeStream.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/util/MeText.h"

namespace {

// Each public call turns a null stream into a fixed answer, then dispatches through the stream's
// function table, so file, memory, window and buffered streams share one set of entry points. The
// table is found by casting the object's ops pointer, which works only while `object` stays the
// first member of `MeStreamOps`. Failures are kept in `state`, which `me_stream_error` turns into
// an engine status. The number readers at the end go through the same read call and assemble
// values byte by byte.
const MeStreamOps* OpsOf(MeStream* s) { return reinterpret_cast<const MeStreamOps*>(s->object.ops); }

}  // namespace

// The URL must start out null, because `me_stream_set_url` frees whatever pointer it finds there.
void me_stream_init(MeStream* s, const MeStreamOps* ops, uint8_t byteOrder, uint8_t isMemory, uint8_t state) {
  me_obj_init(&s->object, &ops->object);
  s->state = state;
  s->byteOrder = byteOrder;
  s->isMemory = isMemory;
  s->url = nullptr;
}

int32_t me_stream_read(MeStream* s, void* buffer, int32_t count) {
  if (!s) return -1;
  // A bad argument is recorded in the state, so a caller that only sees -1 can ask
  // `me_stream_error` for the reason.
  if (!buffer || count < 0) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  return OpsOf(s)->read(s, buffer, count);
}

int32_t me_stream_seek(MeStream* s, int32_t position) { return s ? OpsOf(s)->seek(s, position) : -1; }
int32_t me_stream_skip(MeStream* s, int32_t count) { return s ? OpsOf(s)->skip(s, count) : -1; }
int32_t me_stream_tell(MeStream* s) { return s ? OpsOf(s)->tell(s) : -1; }
uint8_t me_stream_byte_order(MeStream* s) { return s ? OpsOf(s)->byte_order(s) : 0; }

const uint8_t* me_stream_map(MeStream* s, int32_t count, int* status) {
  int ignored;
  // Gives the slots a status they can write without checking; `me_substream_map` relies on this.
  if (!status) status = &ignored;
  if (!s) {
    *status = ME_E_NULL;
    return nullptr;
  }
  return OpsOf(s)->map(s, count, status);
}

int me_stream_needs_swap(MeStream* s) { return s ? OpsOf(s)->needs_swap(s) : 0; }
int32_t me_stream_length(MeStream* s) { return s ? OpsOf(s)->length(s) : 0; }
const char* me_stream_url(MeStream* s) { return s ? OpsOf(s)->url(s) : ""; }

MeStream* me_stream_open_sub(MeStream* s, int32_t offset, int32_t length, uint8_t byteOrder) {
  return s ? OpsOf(s)->open_sub(s, offset, length, byteOrder) : nullptr;
}

int me_stream_close(MeStream* s) { return s ? OpsOf(s)->close(s) : ME_E_NULL; }

int me_stream_open(MeStream* s, const YWCHAR* path, int mode) {
  if (!s) return ME_E_NULL;
  // Streams other than file streams leave this slot null, so it must be tested before the call.
  if (!OpsOf(s)->open) return ME_E_UNSUPPORTED;
  return OpsOf(s)->open(s, path, mode);
}

void me_stream_addref(MeStream* s) { me_obj_addref(s ? &s->object : nullptr); }
void me_stream_release(MeStream* s) { me_obj_release(s ? &s->object : nullptr); }

// Reading the state does not clear it. Closed and failed streams share the default status.
int me_stream_error(MeStream* s) {
  if (!s) return ME_E_NULL;
  switch (s->state) {
    case ME_STREAM_OK: return ME_OK;
    case ME_STREAM_RESERVED_2: return ME_E_STREAM_STATE_2;
    case ME_STREAM_RESERVED_3: return ME_E_STREAM_STATE_3;
    case ME_STREAM_BAD_ARG: return ME_E_BAD_ARG;
    case ME_STREAM_NOT_OPEN: return ME_E_SEEK;
    case ME_STREAM_RESERVED_7: return ME_E_STREAM_STATE_7;
    case ME_STREAM_END: return ME_E_END;
    default: return ME_E_STREAM;
  }
}

namespace {

// Reads exactly `count` bytes; the number readers' fixed answer otherwise.
int ReadExact(MeStream* s, uint8_t* bytes, int32_t count) {
  if (!s) return ME_E_NULL;
  if (me_stream_read(s, bytes, count) == count) return ME_OK;
  // Bytes taken by a short read are not put back; only the end of the data is told apart from
  // other failures.
  return s->state == ME_STREAM_END ? ME_E_END : ME_E_READ;
}

}  // namespace

// The bytes 4D 54 68 64 ("MThd") give 0x4D546864.
int me_stream_read_fourcc(MeStream* s, uint32_t* out) {
  uint8_t b[4];
  int status = ReadExact(s, b, 4);
  if (status == ME_OK && out) {
    *out = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  }
  return status;
}

// The bytes 00 00 01 00 give 256 on a big-endian stream and 65536 on a little-endian one. A null
// `out` still consumes them.
int me_stream_read_u32(MeStream* s, uint32_t* out) {
  uint8_t b[4];
  int status = ReadExact(s, b, 4);
  if (status == ME_OK && out) {
    *out = me_stream_needs_swap(s) ? (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]
                                   : (uint32_t{b[3]} << 24) | (uint32_t{b[2]} << 16) | (uint32_t{b[1]} << 8) | b[0];
  }
  return status;
}

int me_stream_read_u16(MeStream* s, uint16_t* out) {
  uint8_t b[2];
  int status = ReadExact(s, b, 2);
  if (status == ME_OK && out) {
    *out =
        me_stream_needs_swap(s) ? static_cast<uint16_t>((b[0] << 8) | b[1]) : static_cast<uint16_t>((b[1] << 8) | b[0]);
  }
  return status;
}

int me_stream_set_url(MeStream* s, const char* text) {
  if (!s) return ME_E_NULL;
  char* copy = nullptr;
  if (text) {
    // Copying before freeing keeps the old URL when memory runs out, and lets `text` be the
    // stream's own URL. A null `text` clears it.
    copy = me_str_dup(text);
    if (!copy) return ME_E_NO_MEMORY;
  }
  me_free(s->url);
  s->url = copy;
  return ME_OK;
}

int32_t me_stream_generic_skip(MeStream* s, int32_t count) {
  // The sum is made in 64 bits so it cannot wrap: at position 100, a count of -150 gives -50 and
  // is refused.
  int64_t target = int64_t{me_stream_tell(s)} + count;
  if (target < 0 || target > INT32_MAX) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  int32_t result = me_stream_seek(s, static_cast<int32_t>(target));
  return s->state == ME_STREAM_OK ? result : -1;
}

uint8_t me_stream_generic_byte_order(MeStream* s) { return s->byteOrder; }
int me_stream_generic_needs_swap(MeStream* s) { return s->byteOrder != 0 ? 1 : 0; }
const char* me_stream_generic_url(MeStream* s) { return s->url ? s->url : ""; }
