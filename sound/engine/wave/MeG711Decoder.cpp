// The G.711 decoder component ('DCOD' class 'ULWD') over the expansion functions.
#include <cstddef>

#include "sound/engine/wave/MeCodecStatus.h"
#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/wave/MeG711.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"

namespace {

struct G711Decoder {
  // Must stay the first member: Destroy hands its address to me_free as that of the whole
  // allocation.
  MeObject object;
  MeInterface decoder;
  MeG711State state;
};

// Steps back from the embedded interface to the struct around it, so it holds only for the decoder
// member of a G711Decoder.
G711Decoder* Self(MeInterface* i) {
  return reinterpret_cast<G711Decoder*>(reinterpret_cast<uint8_t*>(i) - offsetof(G711Decoder, decoder));
}

int Query(MeInterface* self, uint32_t iid, MeInterface** out) {
  return me_interface_answer(self, iid, ME_IID_DECODER, out);
}

// Channels and compression; the output is always 16-bit, so other ids are ignored.
int SetParams(MeInterface* self, const uint32_t* params) {
  MeG711State& state = Self(self)->state;
  // A bad compression is remembered while the remaining pairs are still applied. A valid one later
  // in the list sets the law, yet the call still returns 4.
  int status = ME_OK;
  for (; params && params[0] != 0; params += 2) {
    if (params[0] == ME_DECODER_CHANNELS) {
      // Only the low byte counts: 256 becomes 0, which decode answers with 6.
      state.channels = static_cast<int>(params[1] & 0xFF);
    } else if (params[0] == ME_DECODER_COMPRESSION) {
      if (me_g711_set_compression(&state, params[1]) != ME_OK) status = ME_DEC_BAD_PARAM;
    }
  }
  return status;
}

int GetParams(MeInterface*, uint32_t*) { return ME_DEC_NOT_SUPPORTED; }

// There is nothing to clear, as no code depends on the ones before it; law and channels stay set.
int Reset(MeInterface*) { return ME_OK; }

int Decode(MeInterface* self, const uint8_t* in, int32_t* inBytes, void* out, int32_t* outFrames) {
  return me_g711_decode(&Self(self)->state, in, inBytes, static_cast<int16_t*>(out), outFrames);
}

int32_t InputBytes(MeInterface* self, int32_t frames) { return me_g711_input_bytes(&Self(self)->state, frames); }

const MeDecoderOps kOps = {
    .base = {.query_interface = Query},
    .set_params = SetParams,
    .get_params = GetParams,
    .reset = Reset,
    .decode = Decode,
    .input_bytes = InputBytes,
};

void Destroy(MeObject* object) { me_free(object); }
const MeObjectOps kObjectOps = {Destroy};

}  // namespace

// Returns the inner interface, not the start of the allocation, or null when the allocation fails.
// Law and channels start at 0, so set_params must supply both before decode converts anything.
MeInterface* me_g711_decoder_new(MeEngine*) {
  auto* d = static_cast<G711Decoder*>(me_alloc(sizeof(G711Decoder), 1));
  if (!d) return nullptr;
  me_obj_init(&d->object, &kObjectOps);
  d->decoder = MeInterface{&kOps.base, &d->object};
  me_g711_state_init(&d->state);
  return &d->decoder;
}

// One class serves both types; the compression parameter picks the law later. The first failing
// step ends the chain and gives the returned status.
int me_register_g711_decoder(MeEngine*, MeRegistry* registry, MeResTree*) {
  constexpr uint32_t kClass = me_fourcc("ULWD");
  int status = me_registry_add_factory(registry, ME_IID_DECODER_KIND, kClass, me_g711_decoder_new);
  if (status == ME_OK) status = me_registry_map_type(registry, me_fourcc("ulaw"), ME_IID_DECODER_KIND, kClass);
  if (status == ME_OK) status = me_registry_map_type(registry, me_fourcc("alaw"), ME_IID_DECODER_KIND, kClass);
  return status;
}
