// Sub-streams: a window [offset, offset + length) of a parent stream. Windows keep their own
// position and leave the parent's position where it was.
#include "sound/engine/io/MeSubStream.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Presents part of a parent stream as a stream of its own, without copying data. Reading and
// mapping both save the parent's position, seek it to offset plus window position, do the work and
// seek it back, so several windows can share one parent in turn. That sequence takes no lock, so
// windows of one parent must not be used from several threads at once. Each window holds a
// reference on its parent from `me_substream_init` until `SubDestroy`.
MeSubStream* AsSub(MeStream* s) { return reinterpret_cast<MeSubStream*>(s); }

// Checked on each read and map because the state is not enough: a window made with bad bounds
// starts in the bad-argument state, but a seek sets it back to OK.
bool WindowIsValid(const MeSubStream* sub) { return sub->offset >= 0 && sub->length >= 0; }

void SubDestroy(MeObject* object) {
  auto* sub = reinterpret_cast<MeSubStream*>(object);
  me_stream_release(sub->parent);
  me_free(sub->base.url);
  me_free(sub);
}

int32_t SubRead(MeStream* s, void* buffer, int32_t count) {
  MeSubStream* sub = AsSub(s);
  if (!buffer || count < 0) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  uint8_t parentState = ME_STREAM_OK;
  // Cuts the request at the window's end: with length 100 and position 90, a count of 20 reads 10
  // bytes and then reports the end.
  int32_t want = count <= sub->length - sub->position ? count : sub->length - sub->position;
  int32_t got = me_substream_read_at(sub, sub->position, buffer, want, &parentState);
  if (got < 0) return -1;
  sub->position += got;
  // A parent that ran short explains the result better than the window does, so its state comes
  // first.
  if (got < want) s->state = parentState;
  else if (want < count) s->state = ME_STREAM_END;
  else s->state = parentState;
  return got;
}

int32_t SubSkip(MeStream* s, int32_t count) {
  int64_t target = int64_t{AsSub(s)->position} + count;
  if (target < 0 || target > INT32_MAX) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  return me_stream_seek(s, static_cast<int32_t>(target));
}

int32_t SubTell(MeStream* s) {
  MeSubStream* sub = AsSub(s);
  // With offset 900 and a parent of 1000 bytes, window position 150 would be parent position 1050,
  // so the answer is -1.
  return int64_t{sub->offset} + sub->position > sub->parentLength ? -1 : sub->position;
}

uint8_t SubByteOrder(MeStream* s) { return s->byteOrder; }
int SubNeedsSwap(MeStream* s) { return s->byteOrder != 0 ? 1 : 0; }

const MeStreamOps kSubOps = {
    .object = {.destroy = SubDestroy},
    .read = SubRead,
    .seek = me_substream_seek,
    .skip = SubSkip,
    .tell = SubTell,
    .byte_order = SubByteOrder,
    .map = me_substream_map,
    .needs_swap = SubNeedsSwap,
    .length = me_substream_length,
    .url = me_substream_url,
    .open_sub = me_substream_open_sub,
    .close = me_substream_close,
    .open = nullptr,  // file streams only
};

}  // namespace

int32_t me_substream_read_at(MeSubStream* sub, int32_t position, void* buffer, int32_t count, uint8_t* parentState) {
  MeStream* parent = sub->parent;
  if (!WindowIsValid(sub) || position < 0) return -1;
  // A parent at its end is still usable, since the seek below moves it; any other error state
  // refuses the read.
  if (parent->state != ME_STREAM_OK && parent->state != ME_STREAM_END) return -1;
  int64_t target = int64_t{sub->offset} + position;
  if (target > INT32_MAX) return -1;
  int32_t saved = me_stream_tell(parent);
  if (me_stream_seek(parent, static_cast<int32_t>(target)) != target) return -1;
  int32_t got = me_stream_read(parent, buffer, count);
  *parentState = parent->state;
  // The parent's state is taken before this seek, because seeking can set it back to OK and hide
  // the end of the data.
  if (saved >= 0) me_stream_seek(parent, saved);
  return got;
}

void me_substream_init(MeSubStream* sub, const MeStreamOps* ops, MeStream* parent, int32_t offset, int32_t length,
                       uint8_t byteOrder) {
  bool bad = offset < 0 || length < 0;
  me_stream_init(&sub->base, ops, byteOrder, parent->isMemory, bad ? ME_STREAM_BAD_ARG : ME_STREAM_OK);
  me_stream_addref(parent);
  sub->parent = parent;
  sub->offset = offset;
  sub->length = length;
  sub->position = 0;
  // A snapshot used by `SubTell`; `me_substream_length` asks the parent again each time.
  sub->parentLength = me_stream_length(parent);
}

int32_t me_substream_seek(MeStream* s, int32_t position) {
  MeSubStream* sub = AsSub(s);
  if (position < 0) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  // The position stops at the window's end but the answer is the requested one: seeking to 150 in
  // a window of 100 stores 100 and returns 150. Callers compare the answer with their target, so
  // it must not be the clamped value.
  sub->position = position < sub->length ? position : sub->length;
  s->state = ME_STREAM_OK;
  return position;
}

const uint8_t* me_substream_map(MeStream* s, int32_t count, int* status) {
  MeSubStream* sub = AsSub(s);
  if (count < 0 || !WindowIsValid(sub)) {
    *status = ME_E_BAD_ARG;
    return nullptr;
  }
  if (count > sub->length - sub->position) {
    // Too few bytes in the window; the parent tells whether mapping works at all.
    me_stream_map(sub->parent, 1, status);
    // When the parent can map, it is the window that ran out, so even a successful status is
    // replaced.
    if (*status != ME_E_UNSUPPORTED) *status = ME_E_END;
    return nullptr;
  }
  int64_t target = int64_t{sub->offset} + sub->position;
  if (target > INT32_MAX) {
    *status = ME_E_END;
    return nullptr;
  }
  MeStream* parent = sub->parent;
  int32_t saved = me_stream_tell(parent);
  if (me_stream_seek(parent, static_cast<int32_t>(target)) != target) {
    *status = me_stream_error(parent);
    if (saved >= 0) me_stream_seek(parent, saved);
    return nullptr;
  }
  const uint8_t* p = me_stream_map(parent, count, status);
  if (saved >= 0) me_stream_seek(parent, saved);
  return p;
}

int32_t me_substream_length(MeStream* s) {
  MeSubStream* sub = AsSub(s);
  int32_t parentLength = me_stream_length(sub->parent);
  return parentLength < sub->length ? parentLength : sub->length;
}

const char* me_substream_url(MeStream* s) { return me_stream_url(AsSub(s)->parent); }

MeStream* me_substream_open_sub(MeStream* s, int32_t offset, int32_t length, uint8_t byteOrder) {
  MeSubStream* sub = AsSub(s);
  // A window of a window is made on the grandparent, and must lie inside this window; its
  // offset there must still be a 32-bit position.
  if (offset < 0 || length < 0 || int64_t{offset} + length > sub->length || int64_t{sub->offset} + offset > INT32_MAX) {
    s->state = ME_STREAM_BAD_ARG;
    return nullptr;
  }
  // A window at 20 inside a window at 100 becomes one at 120 on the shared parent, so nesting adds
  // no extra layer to each read.
  return me_substream_new(sub->parent, sub->offset + offset, length, byteOrder);
}

// Nothing to close here: the parent may serve other windows, and the reference to it is dropped
// only on destruction.
int me_substream_close(MeStream*) { return ME_OK; }

// Null means no parent or no memory. Bad bounds still give a stream, whose state reports them.
MeStream* me_substream_new(MeStream* parent, int32_t offset, int32_t length, uint8_t byteOrder) {
  if (!parent) return nullptr;
  auto* sub = static_cast<MeSubStream*>(me_alloc(sizeof(MeSubStream), 1));
  if (!sub) return nullptr;
  me_substream_init(sub, &kSubOps, parent, offset, length, byteOrder);
  return &sub->base;
}
