// The chunk reader. Every position is computed in 64 bits, so no stored size can wrap the walk
// back to an earlier chunk or outside its parent.
#include "sound/engine/framework/MeIff.h"

#include "sound/engine/framework/MeChunkTags.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// The current chunk when no header has been read. Its offset of -1 makes me_iff_descend refuse it.
constexpr MeChunkHeader kEmpty = {0, 0xFFFFFFFFu, 0, -1};

// A group's data begins after its form type, 12 bytes in; another chunk's begins right after the
// 8-byte header.
int64_t DataStart(const MeChunkHeader& h) { return int64_t{h.offset} + (me_iff_is_group(h.id) ? 12 : 8); }
// The end as stored, without the pad byte; me_iff_next adds that.
int64_t End(const MeChunkHeader& h) { return int64_t{h.offset} + 8 + h.size; }

void FreeLevels(MeIffLevel* level) {
  while (level) {
    MeIffLevel* next = level->next;
    me_free(level);
    level = next;
  }
}

// Moves every open level to the free list.
void DropLevels(MeIffReader* r) {
  // Levels are kept for reuse by Push, so reopening a reader on many files needs few allocations.
  while (MeIffLevel* level = r->top) {
    r->top = level->next;
    level->next = r->freeLevels;
    r->freeLevels = level;
  }
}

int Push(MeIffReader* r, const MeChunkHeader& h) {
  MeIffLevel* level = r->freeLevels;
  if (level) {
    r->freeLevels = level->next;
  } else {
    level = static_cast<MeIffLevel*>(me_alloc(sizeof(MeIffLevel), 1));
    if (!level) return ME_E_NO_MEMORY;
  }
  level->header = h;
  level->next = r->top;
  r->top = level;
  return ME_OK;
}

}  // namespace

// The range is checked before the cast, which would otherwise turn a large position into a
// different, valid-looking one.
int me_iff_seek(MeStream* s, int64_t position) {
  if (position < 0 || position > INT32_MAX) return ME_E_MALFORMED;
  return me_stream_seek(s, static_cast<int32_t>(position)) == position ? ME_OK : ME_E_READ;
}

// Counts from the end of the 8-byte header even for a group, so byte 0 of a group's data is its
// form type.
int me_iff_seek_data(MeStream* s, const MeChunkHeader* chunk, uint32_t at) {
  return me_iff_seek(s, int64_t{chunk->offset} + 8 + at);
}

int me_iff_read_record(MeStream* s, const MeChunkHeader* chunk, uint32_t at, void* record, const char* format) {
  const int32_t size = me_unpack_size(format);
  if (size < 0) return ME_E_BAD_FORMAT;
  // Added in 64 bits, so a large `at` can't wrap. In a 16-byte chunk a 14-byte record fits at 2,
  // but at 3 it would need 17 bytes.
  if (int64_t{at} + size > int64_t{chunk->size}) return ME_E_MALFORMED;
  int status = me_iff_seek_data(s, chunk, at);
  return status == ME_OK ? me_stream_unpack(s, record, format) : status;
}

int me_iff_is_group(uint32_t id) {
  return id == ME_TAG_FORM || id == ME_TAG_AIFF || id == ME_TAG_LIST || id == ME_TAG_CAT;
}

MeIffReader* me_iff_reader_new(MeStream* stream) {
  auto* r = static_cast<MeIffReader*>(me_alloc(sizeof(MeIffReader), 1));
  if (!r) return nullptr;
  r->stream = stream;
  r->top = nullptr;
  r->freeLevels = nullptr;
  r->current = kEmpty;
  me_stream_addref(stream);
  return r;
}

void me_iff_reader_free(MeIffReader* r) {
  if (!r) return;
  FreeLevels(r->top);
  FreeLevels(r->freeLevels);
  me_stream_release(r->stream);
  me_free(r);
}

// Starts at the stream's present position, which must be the first byte of a group. The old levels
// are dropped first, so after a failed open me_iff_next answers ME_E_NO_LEVEL instead of walking
// the former file.
int me_iff_open(MeIffReader* r, MeStream* stream) {
  if (!r || !stream) return ME_E_NULL;
  DropLevels(r);
  if (stream != r->stream) {
    // The new stream is held before the old one is let go.
    me_stream_addref(stream);
    me_stream_release(r->stream);
    r->stream = stream;
  }
  MeChunkHeader h = kEmpty;
  h.offset = me_stream_tell(stream);
  if (h.offset < 0) return ME_E_READ;
  struct {
    uint32_t id, size, formType;
  } stored;
  int status = me_stream_unpack(stream, &stored, "tit");
  h.id = stored.id;
  h.size = stored.size;
  h.formType = stored.formType;
  r->current = h;
  if (status != ME_OK) return status;
  if (!me_iff_is_group(h.id)) return ME_E_UNKNOWN_TYPE;
  return Push(r, h);
}

int me_iff_next(MeIffReader* r, MeChunkHeader* out) {
  if (!r || !r->top) return ME_E_NO_LEVEL;
  const MeChunkHeader& level = r->top->header;
  const MeChunkHeader& h = r->current;
  // Right after open, descend or rewind the current chunk is the level's own group, so the walk
  // enters it; otherwise it steps over the current chunk, undescended groups included. With a
  // group at 0 the first child is at 12; if that has 5 data bytes it ends at 25, and the next is
  // sought at 26, since chunks start on even positions.
  int64_t a = me_iff_is_group(h.id) && h.offset == level.offset ? int64_t{h.offset} + 12 : End(h);
  a += a & 1;
  if (a >= int64_t{level.offset} + level.size) return ME_E_LEVEL_END;
  // Cleared before reading, so a failed header read doesn't leave the previous chunk looking
  // current.
  r->current = kEmpty;
  if (a > INT32_MAX) return ME_E_READ;  // a declared size beyond what a stream can address
  r->current.offset = static_cast<int32_t>(a);
  if (me_iff_seek(r->stream, a) != ME_OK) return ME_E_READ;
  uint32_t id = 0, size = 0;
  int status = me_stream_read_fourcc(r->stream, &id);
  if (status == ME_OK) status = me_stream_read_u32(r->stream, &size);
  if (status != ME_OK) return status;
  MeChunkHeader read{id, size, 0, static_cast<int32_t>(a)};
  if (me_iff_is_group(id) && me_stream_read_fourcc(r->stream, &read.formType) != ME_OK) read.formType = 0;
  r->current = read;
  // A child never reaches past its parent.
  if (End(read) > End(level)) return ME_E_MALFORMED;
  if (out) *out = read;
  return ME_OK;
}

// Only opens the level. The stream isn't moved, as me_iff_next works out the first child's
// position itself.
int me_iff_descend(MeIffReader* r) {
  if (!r) return ME_E_NULL;
  if (!me_iff_is_group(r->current.id) || r->current.offset < 0) return ME_E_NOT_GROUP;
  return Push(r, r->current);
}

int me_iff_ascend(MeIffReader* r) {
  if (!r || !r->top) return ME_E_NO_LEVEL;
  if (!r->top->next) return ME_E_OUTERMOST;  // the outermost group stays
  MeIffLevel* level = r->top;
  r->top = level->next;
  // The group just left becomes current, so the next me_iff_next goes on with its following
  // sibling.
  r->current = level->header;
  level->next = r->freeLevels;
  r->freeLevels = level;
  return me_iff_seek(r->stream, DataStart(r->current));
}

int me_iff_rewind(MeIffReader* r) {
  if (!r || !r->top) return ME_E_READ;
  r->current = r->top->header;
  return me_iff_seek(r->stream, DataStart(r->current));
}

int me_iff_current(MeIffReader* r, MeChunkHeader* out) {
  if (!r || !out) return ME_E_NULL;
  *out = r->current;
  return ME_OK;
}

int me_iff_find_group(MeIffReader* r, uint32_t formType) {
  for (;;) {
    int status = me_iff_next(r, nullptr);
    if (status == ME_E_LEVEL_END) return ME_E_CHUNK_NOT_FOUND;
    if (status != ME_OK) return status;
    if (me_iff_is_group(r->current.id) && r->current.formType == formType) return ME_OK;
  }
}

// Searches forward from the current chunk and not from the level's start. Repeated calls give
// successive matches, and finding an earlier chunk needs me_iff_rewind first.
int me_iff_find(MeIffReader* r, uint32_t id, uint32_t* size) {
  for (;;) {
    int status = me_iff_next(r, nullptr);
    if (status == ME_E_LEVEL_END) return ME_E_CHUNK_NOT_FOUND;
    if (status != ME_OK) return status;
    if (r->current.id == id) {
      if (size) *size = r->current.size;
      return ME_OK;
    }
  }
}

int me_iff_read_struct(MeIffReader* r, uint32_t id, void* record, const char* format) {
  uint32_t size = 0;
  int status = me_iff_find(r, id, &size);
  if (status != ME_OK) return status;
  int32_t needed = me_unpack_size(format);
  // Must come before the unsigned comparison, where -1 would become a huge size and be reported as
  // a short chunk.
  if (needed < 0) return ME_E_BAD_FORMAT;
  if (static_cast<uint32_t>(needed) > size) return ME_E_MALFORMED;  // the chunk is shorter than its record
  status = me_stream_unpack(r->stream, record, format);
  if (status != ME_OK) return status;
  // Steps over the pad byte after an odd-sized record, for callers that go on reading the stream
  // directly.
  if (me_stream_tell(r->stream) & 1) me_stream_skip(r->stream, 1);
  return ME_OK;
}

int me_iff_read(MeIffReader* r, void* buffer, int32_t count) {
  if (!r || !r->stream) return ME_E_NULL;
  if (me_stream_read(r->stream, buffer, count) == count) return ME_OK;
  // A short read with no stream error means the data simply ran out.
  int status = me_stream_error(r->stream);
  return status != ME_OK ? status : ME_E_END;
}
