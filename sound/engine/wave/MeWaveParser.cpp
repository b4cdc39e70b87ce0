/*
 * Puts two interfaces on one object: a parser side that takes a stream, and a sample source side
 * that reads a wave description from it. The methods receive only the address of an embedded
 * interface and step back from it to the owning object. A stream has to be set before a read, and
 * both read entries end in me_wave_read, differing only in where the chunk walk stops.
 */
#include "sound/engine/wave/MeWaveParser.h"

#include <cstddef>

#include "sound/engine/framework/MeChunkTags.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveReader.h"

namespace {

struct WaveParser {
  // Has to stay the first member, because Destroy casts the MeObject pointer straight to
  // WaveParser.
  MeObject object;
  MeInterface parser;  // 'IPAR'
  MeInterface source;  // 'SPsr'
  // Stored without taking a reference and used again at each read, so the engine has to outlive
  // those reads.
  MeEngine* engine;
  MeStream* stream;  // one reference held
};

WaveParser* FromParser(MeInterface* i) {
  return reinterpret_cast<WaveParser*>(reinterpret_cast<uint8_t*>(i) - offsetof(WaveParser, parser));
}
WaveParser* FromSource(MeInterface* i) {
  return reinterpret_cast<WaveParser*>(reinterpret_cast<uint8_t*>(i) - offsetof(WaveParser, source));
}

// Both query functions end here, so either interface can be asked for the other.
int Answer(WaveParser* p, uint32_t iid, MeInterface** out) {
  if (iid == ME_IID_PARSER || iid == ME_IID_COMPONENT) return me_interface_answer(&p->parser, iid, iid, out);
  if (iid == ME_IID_SAMPLE_SOURCE) return me_interface_answer(&p->source, iid, iid, out);
  *out = nullptr;
  return ME_E_NO_INTERFACE;
}

int QueryParser(MeInterface* self, uint32_t iid, MeInterface** out) { return Answer(FromParser(self), iid, out); }
int QuerySource(MeInterface* self, uint32_t iid, MeInterface** out) { return Answer(FromSource(self), iid, out); }

int SetSource(MeInterface* self, MeStream* stream) {
  if (!stream) return ME_E_NULL;
  WaveParser* p = FromParser(self);
  // The new reference is taken before the old one is dropped, so setting the stream already held
  // cannot destroy it in between.
  me_stream_addref(stream);
  me_stream_release(p->stream);
  p->stream = stream;
  return ME_OK;
}

int ReadWith(MeInterface* self, MeWaveFormat* format, int headersOnly) {
  WaveParser* p = FromSource(self);
  if (!p->stream) return ME_E_NULL;
  // Without an engine the registry is null, which still reads PCM, while compressed data ends in
  // ME_E_UNSUPPORTED_COMPRESSION.
  return me_wave_read(p->engine ? p->engine->registry : nullptr, p->stream, format, headersOnly);
}
int ReadHeaders(MeInterface* self, MeWaveFormat* format) { return ReadWith(self, format, 1); }
int ReadAll(MeInterface* self, MeWaveFormat* format) { return ReadWith(self, format, 0); }

const MeParserOps kParserOps = {.base = {.query_interface = QueryParser}, .set_source = SetSource};
const MeSampleSourceOps kSourceOps = {
    .base = {.query_interface = QuerySource}, .read_headers = ReadHeaders, .read = ReadAll};

void Destroy(MeObject* object) {
  auto* p = reinterpret_cast<WaveParser*>(object);
  me_stream_release(p->stream);
  me_free(p);
}
const MeObjectOps kObjectOps = {Destroy};

}  // namespace

MeInterface* me_wave_parser_new(MeEngine* engine) {
  auto* p = static_cast<WaveParser*>(me_alloc(sizeof(WaveParser), 1));
  if (!p) return nullptr;
  me_obj_init(&p->object, &kObjectOps);
  p->parser = MeInterface{&kParserOps.base, &p->object};
  p->source = MeInterface{&kSourceOps.base, &p->object};
  p->engine = engine;
  p->stream = nullptr;
  return &p->parser;
}

int me_register_wave_parser(MeEngine*, MeRegistry* registry, MeResTree*) {
  constexpr uint32_t kClass = me_fourcc("WAVP");
  int status = me_registry_add_factory(registry, ME_IID_PARSER_KIND, kClass, me_wave_parser_new);
  // The type is mapped only once the factory has been added; the first failing step decides the
  // status.
  if (status == ME_OK) status = me_registry_map_type(registry, ME_TAG_AIFF, ME_IID_PARSER_KIND, kClass);
  return status;
}
