// Fuzzes bank images: opens the input through an engine (the probes and the handler), then loads
// a copy whose length word and digest are made good, so that mutations reach the relocation and
// the structure check, loads it again (the relocated path) and reads every wave of every
// instrument the check let through. Seeds are images of the tests' producer.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/bankimage/MeBankImage.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/util/MeSha1.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

void OpenThroughEngine(const uint8_t* data, size_t size) {
  int status = 0;
  MeEngine* engine = me_engine_create(nullptr, &status);
  if (!engine) return;
  MeStream* stream = me_stream_open_memory(data, static_cast<int32_t>(size), ME_LITTLE_ENDIAN, 0, &status);
  me_stream_addref(stream);
  MeResource* file = nullptr;
  if (me_resource_open(engine->resources, &file, stream, 0) == ME_OK) {
    MeResource* whole = nullptr;
    if (me_resource_load_by_index(engine->resources, &whole, ME_KIND_BANK_IMAGE, 0, file, nullptr) == ME_OK) {
      me_resource_release(engine->resources, whole);
    }
    me_resource_release(engine->resources, file);
  }
  me_stream_release(stream);
  me_engine_destroy(engine, nullptr);
}

uint32_t Touch(const MeArticulation* a) {
  uint32_t sum = 0;
  for (uint32_t n = 0; n < a->connectionCount; ++n) sum += static_cast<uint32_t>(a->connections[n].scale);
  return sum;
}

// Everything the check accepted must be readable.
uint32_t Walk(const MeBankImage& image) {
  uint32_t at = 0;
  std::memcpy(&at, image.bytes + ME_BBI_AT_COLLECTION, 4);
  const auto* c = reinterpret_cast<const MeCollection*>(image.bytes + at);
  uint32_t sum = c->keyTable ? c->keyTable[127] : 0;
  for (const MeInstrumentNode* node = c->nodes; node; node = node->next) {
    const MeInstrument* i = node->count == ME_NODE_ALIAS ? node->target->instrument : node->instrument;
    sum += Touch(&i->articulation);
    for (uint32_t n = 0; n < i->regionCount; ++n) {
      const MeRegion* r = i->regions[n];
      if (r->articulation) sum += Touch(r->articulation);
      MeWaveSample* w = r->wave;
      const uint8_t* frames = nullptr;
      int32_t count = 0;
      if (w->frameCount > 0 && me_wave_get_frames(w, 0, w->frameCount - 1, &frames, &count) >= 0) {
        const int32_t bytes = count * me_sample_bytes_per_frame(&w->format);
        for (int32_t b = 0; b < bytes; ++b) sum += frames[b];
      }
    }
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x100000) return 0;
  OpenThroughEngine(data, size);
  if (size < static_cast<size_t>(ME_BBI_MIN_LENGTH)) return 0;
  MeBankImage image{};
  if (me_bbi_image_copy(&image, data, static_cast<int32_t>(size)) != ME_OK) return 0;
  const auto length = static_cast<uint32_t>(size);
  std::memcpy(image.bytes + ME_BBI_AT_LENGTH, &length, 4);
  me_sha1_digest(image.bytes, size - ME_BBI_DIGEST_BYTES, image.bytes + size - ME_BBI_DIGEST_BYTES);
  if (me_bbi_load(&image) == ME_OK) {
    volatile uint32_t sum = Walk(image);
    (void)sum;
    me_bbi_load(&image);
  }
  me_bbi_image_free(&image);
  return 0;
}
