// The DLS file handler: a bank file holds one collection; the collection's directory lists its
// instruments (by instrument key), its waves (by pool index) and its program-alias table. Every
// count and offset the file gives is checked against the chunks that hold it.
#include <cstddef>

#include "sound/engine/bank/MeConditions.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/framework/MeFileHandler.h"
#include "sound/engine/framework/MeChunkTags.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// `object` comes first so that the pointer Destroy receives is also the start of the allocation.
// Callers hold the address of `handler`, which points back to `object`.
struct DlsHandler {
  MeObject object;
  MeInterface handler;
};

// A record at the start of the current chunk's data; 12 when the chunk is too short for it.
int ReadRecord(MeIffReader* r, void* record, const char* format) {
  return me_iff_read_record(r->stream, &r->current, 0, record, format);
}

// A false (or unreadable) condition at the collection level refuses the whole collection.
int CheckConditions(MeIffReader* r) {
  // The passes over a collection share one reader, so each starts by rewinding it.
  int status = me_iff_rewind(r);
  while (status == ME_OK) {
    status = me_iff_next(r, nullptr);
    if (status != ME_OK) break;
    // A copy of the header, used for both the seek and the program's size. The walk looks at
    // chunks of this level and does not descend into lists.
    MeChunkHeader h = r->current;
    if (h.id != ME_TAG_CDL) continue;
    status = me_iff_seek_data(r->stream, &h, 0);
    if (status != ME_OK || !me_dls_condition(r->stream, h.size)) return ME_E_UNSUPPORTED_DATA;
  }
  // Running off the end of the level is how the walk normally finishes, so it becomes success;
  // other errors pass through.
  return status == ME_E_LEVEL_END ? ME_OK : status;
}

// The last 'insh' of one LIST 'ins ' (the reader stands on the list).
int ReadInstrumentHeader(MeIffReader* r, uint32_t* bank, uint32_t* program) {
  // Descends into the list and comes back up at its end, so the caller's walk can go on with the
  // next list. If several headers are present the later one overwrites the earlier, and a list
  // with none is malformed.
  int status = me_iff_descend(r);
  bool found = false;
  while (status == ME_OK) {
    status = me_iff_next(r, nullptr);
    if (status != ME_OK || r->current.id != ME_TAG_INSH) continue;
    struct {
      uint32_t regions, bank, program;
    } insh;
    status = ReadRecord(r, &insh, "3i");
    *bank = insh.bank;
    *program = insh.program;
    found = true;
  }
  if (status != ME_E_LEVEL_END) return status;
  status = me_iff_ascend(r);
  if (status != ME_OK) return status;
  return found ? ME_OK : ME_E_MALFORMED;
}

int AddInstruments(MeIffReader* r, MeResDir* dir, uint32_t type) {
  int status = me_iff_rewind(r);
  if (status == ME_OK) status = me_iff_find(r, ME_TAG_COLH, nullptr);
  // A collection without this header chunk, or with a count of 0, simply has no instruments. Once
  // a count is promised, a missing instrument list is malformed.
  if (status == ME_E_CHUNK_NOT_FOUND) return ME_OK;
  uint32_t count = 0;
  if (status == ME_OK) status = ReadRecord(r, &count, "i");
  if (status != ME_OK || count == 0) return status;
  status = me_iff_rewind(r);
  if (status == ME_OK) status = me_iff_find_group(r, ME_TAG_LINS);
  if (status == ME_E_CHUNK_NOT_FOUND) return ME_E_MALFORMED;
  if (status == ME_OK) status = me_iff_descend(r);
  MeKeyScheme scheme{static_cast<uint8_t>(type == ME_TYPE_DLSM), 0};
  uint32_t found = 0;
  while (status == ME_OK) {
    status = me_iff_next(r, nullptr);
    if (status != ME_OK) break;
    // Copied because ReadInstrumentHeader moves r->current into the list, while the directory
    // needs the offset of the list itself.
    MeChunkHeader h = r->current;
    if (h.id != ME_TAG_LIST || h.formType != ME_TAG_INS) continue;
    uint32_t bank = 0, program = 0, key = 0;
    status = ReadInstrumentHeader(r, &bank, &program);
    if (status == ME_OK) status = me_instrument_key(&scheme, bank, program, &key);
    // The size is recorded as 0 because OpenEntry reads it from the chunk header when the
    // instrument is opened.
    if (status == ME_OK) status = me_resdir_add(dir, ME_KIND_INSTRUMENT, static_cast<int32_t>(key), 0, h.offset);
    ++found;
  }
  if (status != ME_E_LEVEL_END) return status;
  status = me_iff_ascend(r);
  if (status != ME_OK) return status;
  // The header's count must match the lists found: a count of 3 with two instruments refuses the
  // collection.
  return found == count ? ME_OK : ME_E_MALFORMED;
}

int AddWaves(MeIffReader* r, MeResDir* dir) {
  int status = me_iff_rewind(r);
  if (status == ME_OK) status = me_iff_find(r, ME_TAG_PTBL, nullptr);
  if (status == ME_E_CHUNK_NOT_FOUND) return ME_E_MALFORMED;
  struct {
    uint32_t size, cues;
  } table;
  if (status == ME_OK) status = ReadRecord(r, &table, "2i");
  if (status != ME_OK) return status;
  // Copied because finding the wave pool below replaces r->current. In the test that follows,
  // table.size is compared with pool.size before the subtraction, which would otherwise wrap.
  const MeChunkHeader pool = r->current;
  // The offsets start after the table's own header, whose size the header gives; there are no
  // more of them than the chunk holds.
  if (table.size < 8 || table.size > pool.size || table.cues > (pool.size - table.size) / 4) return ME_E_MALFORMED;
  if (table.cues == 0) return ME_OK;
  status = me_iff_rewind(r);
  if (status == ME_OK) status = me_iff_find_group(r, ME_TAG_WVPL);
  if (status == ME_E_CHUNK_NOT_FOUND) return ME_E_MALFORMED;
  if (status != ME_OK) return status;
  const MeChunkHeader waves = r->current;
  // Room for the form type is needed, or the subtraction below would wrap to a huge pool size.
  if (waves.size < 4) return ME_E_MALFORMED;
  // Wave offsets count from after the list's 8-byte header and 4-byte form type. With the list at
  // 1000 and a size of 504, the data starts at 1012 and holds 500 bytes, so the largest offset
  // accepted is 492.
  const int64_t poolData = int64_t{waves.offset} + 12;
  const uint32_t poolBytes = waves.size - 4;
  for (uint32_t i = 0; i < table.cues && status == ME_OK; ++i) {
    uint32_t offset = 0;
    // Seeks anew for each entry. With the chunk at 400 and a table header of 8 bytes, entry 3 lies
    // at 400 + 8 + 8 + 12 = 428. The 64-bit terms keep the sum from wrapping.
    status = me_iff_seek(r->stream, int64_t{pool.offset} + 8 + table.size + int64_t{4} * i);
    if (status == ME_OK) status = me_stream_unpack(r->stream, &offset, "i");
    // Each wave must begin inside the pool, with room for its chunk header.
    if (status == ME_OK && (poolBytes < 8 || offset > poolBytes - 8)) status = ME_E_MALFORMED;
    if (status == ME_OK) {
      // The table index becomes the wave's id, so pool indices used elsewhere in the bank can be
      // looked up directly.
      status = me_resdir_add(dir, ME_KIND_WAVE, static_cast<int32_t>(i), 0, static_cast<uint32_t>(poolData + offset));
    }
  }
  return status;
}

int AddAliases(MeIffReader* r, MeResDir* dir) {
  uint32_t size = 0;
  int status = me_iff_rewind(r);
  if (status == ME_OK) status = me_iff_find(r, ME_TAG_PGAL, &size);
  // The alias table is optional. When present it is the single entry of its kind, with id 0.
  if (status == ME_E_CHUNK_NOT_FOUND) return ME_OK;
  if (status != ME_OK) return status;
  return me_resdir_add(dir, ME_KIND_ALIAS_TABLE, 0, size, static_cast<uint32_t>(r->current.offset));
}

int BuildCollection(MeResource* resource, MeResDir* dir) {
  MeStream* s = resource->stream;
  if (me_stream_seek(s, 0) != 0) return ME_E_UNKNOWN_TYPE;
  MeIffReader* r = me_iff_reader_new(s);
  if (!r) return ME_E_NO_MEMORY;
  // Whatever makes the open fail is reported as an unknown type, meaning the stream does not hold
  // this format.
  int status = me_iff_open(r, s) == ME_OK ? ME_OK : ME_E_UNKNOWN_TYPE;
  // Conditions run first, so a refused collection adds nothing to the directory. On a later error
  // the directory may be partly filled; OpenObject frees it.
  if (status == ME_OK) status = CheckConditions(r);
  if (status == ME_OK) status = AddInstruments(r, dir, resource->type);
  if (status == ME_OK) status = AddWaves(r, dir);
  if (status == ME_OK) status = AddAliases(r, dir);
  me_iff_reader_free(r);
  return status;
}

int Query(MeInterface* self, uint32_t iid, MeInterface** out) {
  return me_interface_answer(self, iid, ME_IID_FILE_HANDLER, out);
}

int OpenObject(MeInterface*, MeResDir** out, MeResource* resource) {
  *out = nullptr;
  // Other kinds have no directory, which is not an error here. If that null directory is later
  // passed to OpenById or OpenByIndex with an openable kind, they return ME_E_UNSUPPORTED.
  if (resource->kind != ME_KIND_FILE && resource->kind != ME_KIND_COLLECTION) return ME_OK;
  MeResDir* dir = me_resdir_new();
  if (!dir) return ME_E_NO_MEMORY;
  int status = ME_OK;
  if (resource->kind == ME_KIND_FILE) {
    auto length = static_cast<uint32_t>(me_stream_length(resource->stream));
    // The whole file is its one collection, entered with id 0 at offset 0.
    status = me_resdir_add(dir, ME_KIND_COLLECTION, 0, length, 0);
  } else {
    status = BuildCollection(resource, dir);
  }
  if (status != ME_OK) {
    me_resdir_free(dir);
    return status;
  }
  *out = dir;
  return ME_OK;
}

// A descriptor over the chunk of one directory entry, which must lie inside the parent.
int OpenEntry(MeResource** out, MeResource* parent, uint32_t kind, const MeResDirInfo& info) {
  // Offsets in the directory are relative to the parent's stream, so it must be the stream the
  // directory was built from.
  MeStream* s = parent->stream;
  uint32_t id = 0, size = 0;
  int status = me_iff_seek(s, info.offset);
  if (status == ME_OK) status = me_stream_read_fourcc(s, &id);
  if (status == ME_OK) status = me_stream_read_u32(s, &size);
  if (status != ME_OK) return ME_E_MALFORMED;
  // An alias table must be the expected chunk, while the other kinds must be group chunks. The two
  // failures give different codes.
  if (kind == ME_KIND_ALIAS_TABLE ? id != ME_TAG_PGAL : !me_iff_is_group(id)) {
    return kind == ME_KIND_ALIAS_TABLE ? ME_E_MALFORMED : ME_E_UNKNOWN_TYPE;
  }
  // Adds the 8-byte chunk header in 64 bits: a stored size of 0xFFFFFFFF would wrap to a window of
  // 7 in 32 bits and pass the check below.
  const int64_t window = int64_t{size} + 8;
  if (int64_t{info.offset} + window > me_stream_length(s)) return ME_E_MALFORMED;
  MeIdentity identity{info.id, me_hash_string(me_stream_url(s)), info.offset, 0};
  // A wave gets its own type because me_bank_read_wave_part picks the parser by part->type. The
  // other kinds inherit the parent's type, which keeps DLS and DLSM apart.
  uint32_t type = kind == ME_KIND_WAVE ? ME_TYPE_WAVE : parent->type;
  *out = me_resource_new(s, static_cast<int32_t>(info.offset), static_cast<int32_t>(window), type, kind,
                         parent->byteOrder, &identity, static_cast<int16_t>(info.index));
  return *out ? ME_OK : ME_E_NO_MEMORY;
}

bool Openable(uint32_t kind) {
  return kind == ME_KIND_INSTRUMENT || kind == ME_KIND_WAVE || kind == ME_KIND_COLLECTION ||
         kind == ME_KIND_ALIAS_TABLE;
}

int OpenById(MeInterface*, MeResource** out, MeResource* parent, uint32_t kind, int32_t id, MeResDir* dir,
             const MeLoadOptions*) {
  *out = nullptr;
  // The kind is tested before the directory, so an unknown kind gives ME_E_CANNOT_OPEN_SUB even
  // when `dir` is null.
  if (!Openable(kind)) return ME_E_CANNOT_OPEN_SUB;
  if (!dir) return ME_E_UNSUPPORTED;
  MeResDirInfo info{};
  if (me_resdir_find_id(dir, &info, kind, id) != ME_OK) return ME_E_CANNOT_OPEN_SUB;
  return OpenEntry(out, parent, kind, info);
}

int OpenByIndex(MeInterface*, MeResource** out, MeResource* parent, uint32_t kind, int32_t index, MeResDir* dir,
                const MeLoadOptions*) {
  *out = nullptr;
  if (!Openable(kind)) return ME_E_CANNOT_OPEN_SUB;
  if (!dir) return ME_E_UNSUPPORTED;
  MeResDirInfo info{};
  // Looks up by position among entries of the kind, whereas OpenById matches the stored id, which
  // for an instrument is its key.
  if (me_resdir_find_index(dir, &info, kind, index) != ME_OK) return ME_E_CANNOT_OPEN_SUB;
  return OpenEntry(out, parent, kind, info);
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

// "aiff" + 4 size bytes + four spaces; the stream is left at 0.
int Probe(MeStream* s) {
  uint8_t bytes[12];
  // The length test comes first, so a short stream fails before the unread bytes are compared. The
  // position is restored for a match and a mismatch alike.
  bool ok = me_stream_read(s, bytes, 12) == 12 && me_mem_compare(bytes, "aiff", 4) == 0 &&
            me_mem_compare(bytes + 8, "    ", 4) == 0;
  me_stream_seek(s, 0);
  return ok ? 1 : 0;
}

}  // namespace

MeInterface* me_dls_file_handler_new(MeEngine*) {
  auto* h = static_cast<DlsHandler*>(me_alloc(sizeof(DlsHandler), 1));
  if (!h) return nullptr;
  // The object is initialised before the interface that refers to it is handed out; the count
  // starts at 0, so the caller takes the first reference.
  me_obj_init(&h->object, &kObjectOps);
  h->handler = MeInterface{&kOps.base, &h->object};
  return &h->handler;
}

// Both types share one factory and one probe. The first error stops the sequence, and
// registrations already made are not undone here.
int me_register_dls_file_handler(MeEngine*, MeRegistry* registry, MeResTree* tree) {
  const uint32_t cls = me_fourcc("DRFH");
  int status = me_registry_add_factory(registry, ME_IID_FILE_HANDLER, cls, me_dls_file_handler_new);
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TYPE_DLS, ME_IID_FILE_HANDLER, cls);
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TYPE_DLSM, ME_IID_FILE_HANDLER, cls);
  if (status == ME_OK) status = me_register_probe(tree, ME_TYPE_DLS, ME_LITTLE_ENDIAN, Probe);
  if (status == ME_OK) status = me_register_probe(tree, ME_TYPE_DLSM, ME_LITTLE_ENDIAN, Probe);
  return status;
}
