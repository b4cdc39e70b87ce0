// The DLS instrument parser component: holds the stream of one instrument (set through 'IPAR')
// and reads it into an instrument record (through 'DIPR').
#include <cstddef>

#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// One object with two interfaces that share a single reference count. The object must stay the
// first member, because Destroy casts its address straight to the parser.
struct DlsParser {
  MeObject object;
  MeInterface source;
  MeStream* stream;  // one reference held
  MeInterface reader;
  int32_t levelMajor;
  int32_t levelMinor;
};

// Steps back from the embedded member to the parser around it. This holds only for a pointer to
// source; the reader interface lies at another offset and needs FromReader.
DlsParser* FromSource(MeInterface* i) {
  return reinterpret_cast<DlsParser*>(reinterpret_cast<uint8_t*>(i) - offsetof(DlsParser, source));
}
DlsParser* FromReader(MeInterface* i) {
  return reinterpret_cast<DlsParser*>(reinterpret_cast<uint8_t*>(i) - offsetof(DlsParser, reader));
}

// A reference is added only when an interface is found; otherwise out is set to null. Asking for
// the plain component returns the same interface that was asked.
int Answer(DlsParser* p, MeInterface* asked, uint32_t iid, MeInterface** out) {
  MeInterface* found = iid == ME_IID_DLS_INSTRUMENT ? &p->reader
                       : iid == ME_IID_PARSER       ? &p->source
                       : iid == ME_IID_COMPONENT    ? asked
                                                    : nullptr;
  *out = found;
  if (!found) return ME_E_NO_INTERFACE;
  me_obj_addref(&p->object);
  return ME_OK;
}

int QuerySource(MeInterface* self, uint32_t iid, MeInterface** out) { return Answer(FromSource(self), self, iid, out); }
int QueryReader(MeInterface* self, uint32_t iid, MeInterface** out) { return Answer(FromReader(self), self, iid, out); }

int SetSource(MeInterface* self, MeStream* stream) {
  if (!stream) return ME_E_NULL;
  DlsParser* p = FromSource(self);
  // The new stream is referenced before the old one is released, so setting the same stream again
  // cannot drop its last reference.
  me_stream_addref(stream);
  me_stream_release(p->stream);
  p->stream = stream;
  return ME_OK;
}

// Needs a stream from SetSource first. The stream is kept afterwards, so the instrument can be
// read again with another key mask.
int ReadInstrument(MeInterface* self, MeInstrument* instrument, const uint32_t* keyMask, int full) {
  DlsParser* p = FromReader(self);
  if (!p->stream) return ME_E_NULL;
  p->levelMinor = 0;
  return me_dls_read_instrument_from(p->stream, instrument, keyMask, full, &p->levelMajor);
}

const MeParserOps kSourceOps = {.base = {.query_interface = QuerySource}, .set_source = SetSource};
const MeDlsInstrumentOps kReaderOps = {.base = {.query_interface = QueryReader}, .read_instrument = ReadInstrument};

void Destroy(MeObject* object) {
  auto* p = reinterpret_cast<DlsParser*>(object);
  me_stream_release(p->stream);
  me_free(p);
}
const MeObjectOps kObjectOps = {Destroy};

}  // namespace

// Returns the source interface; the caller sets the stream there, then queries it for the
// instrument reader.
MeInterface* me_dls_parser_new(MeEngine*) {
  auto* p = static_cast<DlsParser*>(me_alloc(sizeof(DlsParser), 1));
  if (!p) return nullptr;
  me_obj_init(&p->object, &kObjectOps);
  p->source = MeInterface{&kSourceOps.base, &p->object};
  p->stream = nullptr;
  p->reader = MeInterface{&kReaderOps.base, &p->object};
  p->levelMajor = 1;
  p->levelMinor = 0;
  return &p->source;
}

// One factory serves both resource types. The first step that fails stops the rest and its status
// is returned.
int me_register_dls_parser(MeEngine*, MeRegistry* registry, MeResTree*) {
  const uint32_t cls = me_fourcc("DLSP");
  int status = me_registry_add_factory(registry, ME_IID_PARSER_KIND, cls, me_dls_parser_new);
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TYPE_DLS, ME_IID_PARSER_KIND, cls);
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TYPE_DLSM, ME_IID_PARSER_KIND, cls);
  return status;
}
