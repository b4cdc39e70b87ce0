// The handlers of single-resource files: a MIDI file holds one sequence, a WAVE file one wave.
// Their directory has one entry covering the whole source.
#include "sound/engine/framework/MeChunkTags.h"
#include "sound/engine/framework/MeFileHandler.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeSingleFileHandler.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// object must stay first: Destroy gets a pointer to it and frees that as the whole allocation.
struct SingleFileHandler {
  MeObject object;
  MeInterface handler;
  uint32_t kind;  // ME_KIND_SEQUENCE or ME_KIND_WAVE
};

// Callers hold a pointer to the handler member, which lies behind object, so its offset is
// subtracted to reach the start of the struct.
SingleFileHandler* Self(MeInterface* i) {
  return reinterpret_cast<SingleFileHandler*>(reinterpret_cast<uint8_t*>(i) - offsetof(SingleFileHandler, handler));
}

int Query(MeInterface* self, uint32_t iid, MeInterface** out) {
  return me_interface_answer(self, iid, ME_IID_FILE_HANDLER, out);
}

int OpenObject(MeInterface* self, MeResDir** out, MeResource* resource) {
  *out = nullptr;
  // Only the file itself has a directory. The sequence or wave opened from it keeps the file's
  // type and so comes back to this handler, and this answer gives it a node without a directory.
  if (resource->kind != ME_KIND_FILE) return ME_E_NO_DIRECTORY;
  MeResDir* dir = me_resdir_new();
  if (!dir) return ME_E_NO_MEMORY;
  auto length = static_cast<uint32_t>(me_stream_length(resource->stream));
  // One entry with id 0 and offset 0, as long as the stream.
  int status = me_resdir_add(dir, Self(self)->kind, 0, length, 0);
  if (status != ME_OK) {
    me_resdir_free(dir);
    return status;
  }
  *out = dir;
  return ME_OK;
}

// Ids are not served; the sequence or wave is reached through index 0.
int OpenById(MeInterface*, MeResource** out, MeResource*, uint32_t, int32_t, MeResDir*, const MeLoadOptions*) {
  *out = nullptr;
  return ME_E_CANNOT_OPEN_SUB;
}

int OpenByIndex(MeInterface* self, MeResource** out, MeResource* parent, uint32_t kind, int32_t index, MeResDir*,
                const MeLoadOptions*) {
  *out = nullptr;
  if (kind != Self(self)->kind || index != 0) return ME_E_CANNOT_OPEN_SUB;
  MeStream* s = parent->stream;
  MeIdentity identity{0, me_hash_string(me_stream_url(s)), 0, 0};
  *out = me_resource_new(s, 0, me_stream_length(s), kind, kind, parent->byteOrder, &identity, 0);
  // The call above passes kind as the type as well, and the next line puts the parent's type in
  // its place. The tree looks up the handler by that type when it attaches the resource, so it has
  // to be a registered one.
  if (!*out) return ME_E_NO_MEMORY;
  (*out)->type = parent->type;
  return ME_OK;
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

// Both factories share one implementation; the stored kind is what tells a MIDI handler from a
// WAVE handler.
MeInterface* Make(uint32_t kind) {
  auto* h = static_cast<SingleFileHandler*>(me_alloc(sizeof(SingleFileHandler), 1));
  if (!h) return nullptr;
  me_obj_init(&h->object, &kObjectOps);
  h->handler = MeInterface{&kOps.base, &h->object};
  h->kind = kind;
  return &h->handler;
}

MeInterface* MakeMidiHandler(MeEngine*) { return Make(ME_KIND_SEQUENCE); }
MeInterface* MakeWaveHandler(MeEngine*) { return Make(ME_KIND_WAVE); }

bool ReadsAs(MeStream* s, const char* expected, int count) {
  uint8_t bytes[12];
  if (me_stream_read(s, bytes, count) != count) return false;
  for (int i = 0; i < count; ++i) {
    if (expected[i] != '?' && bytes[i] != static_cast<uint8_t>(expected[i])) return false;
  }
  return true;
}

// "RIFF" + 4 bytes + "WAVE", or "LIST" + 4 bytes + "wave"; the stream is left at 0.
int ProbeWave(MeStream* s) {
  bool ok = ReadsAs(s, "RIFF????WAVE", 12);
  if (!ok) {
    // The first attempt has moved the stream, and the second must compare from byte 0 again.
    me_stream_seek(s, 0);
    ok = ReadsAs(s, "LIST????wave", 12);
  }
  me_stream_seek(s, 0);
  return ok ? 1 : 0;
}

int ProbeMidi(MeStream* s) {
  bool ok = ReadsAs(s, "MThd", 4);
  me_stream_seek(s, 0);
  return ok ? 1 : 0;
}

}  // namespace

int me_file_handler_answer_yes(MeInterface*) { return 1; }
int me_file_handler_answer_no(MeInterface*) { return 0; }

// The type given to the probe must equal the one mapped to the handler: me_resource_open takes the
// type from the probe, then the tree looks up the handler by it. The first failure ends the
// sequence, and steps already done stay registered.
int me_register_wave_file_handler(MeEngine*, MeRegistry* registry, MeResTree* tree) {
  int status = me_registry_add_factory(registry, ME_IID_FILE_HANDLER, me_fourcc("WRFH"), MakeWaveHandler);
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TAG_AIFF, ME_IID_FILE_HANDLER, me_fourcc("WRFH"));
  if (status == ME_OK) status = me_register_probe(tree, ME_TAG_AIFF, ME_LITTLE_ENDIAN, ProbeWave);
  return status;
}

int me_register_midi_file_handler(MeEngine*, MeRegistry* registry, MeResTree* tree) {
  int status = me_registry_add_factory(registry, ME_IID_FILE_HANDLER, me_fourcc("MRFH"), MakeMidiHandler);
  if (status == ME_OK)
    status = me_registry_map_type(registry, me_fourcc("MThd"), ME_IID_FILE_HANDLER, me_fourcc("MRFH"));
  // MIDI files store their numbers big-endian, RIFF files little-endian. The order given here
  // passes to the opened source and from there to its sequence.
  if (status == ME_OK) status = me_register_probe(tree, me_fourcc("MThd"), ME_BIG_ENDIAN, ProbeMidi);
  return status;
}
