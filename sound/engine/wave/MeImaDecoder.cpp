// The IMA ADPCM decoder component ('DCOD' class 'IMAD') over the decoding core.
#include <cstddef>

#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/wave/MeImaAdpcm.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"

namespace {

struct ImaDecoder {
  MeObject object;
  MeInterface decoder;
  MeImaState state;
};

ImaDecoder* Self(MeInterface* i) {
  return reinterpret_cast<ImaDecoder*>(reinterpret_cast<uint8_t*>(i) - offsetof(ImaDecoder, decoder));
}

int Query(MeInterface* self, uint32_t iid, MeInterface** out) {
  return me_interface_answer(self, iid, ME_IID_DECODER, out);
}

// Pairs are stored first and checked together at the end, so the order of different ids does not
// matter. Stereo 'imaW' with 2048-byte blocks gives 2048 / 2 * 2 - 7 = 2041 frames per block.
int SetParams(MeInterface* self, const uint32_t* params) {
  MeImaState& state = Self(self)->state;
  for (; params && params[0] != 0; params += 2) {
    const uint32_t value = params[1];
    switch (params[0]) {
      case ME_DECODER_OUTPUT_BITS: state.bits = static_cast<int>(value & 0xFF); break;
      // A count above 2 is stored without complaint here; decode is what refuses it.
      case ME_DECODER_CHANNELS: state.channels = static_cast<int>(value & 0xFF); break;
      case ME_DECODER_COMPRESSION: state.compression = value; break;
      case ME_DECODER_BLOCK_SIZE:
        // Capped so that the value cannot turn negative as int32_t; an 'imaW' block this large is
        // then refused with 4.
        state.blockBytes = value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(value);
        break;
      default: break;
    }
  }
  return me_ima_state_configure(&state);
}

int GetParams(MeInterface*, uint32_t*) { return ME_DEC_NOT_SUPPORTED; }

// Zeroes the predictor and step index of both channels but keeps the configured format. This
// matters for 'ima4', whose predictor runs on across packets; 'imaW' reloads both values from each
// block header.
int Reset(MeInterface* self) {
  me_ima_state_reset(&Self(self)->state);
  return ME_OK;
}

int Decode(MeInterface* self, const uint8_t* in, int32_t* inBytes, void* out, int32_t* outFrames) {
  return me_ima_decode(&Self(self)->state, in, inBytes, out, outFrames);
}

// Rounds up to whole blocks: 65 frames of mono 'ima4' need 2 packets, so 68 bytes.
int32_t InputBytes(MeInterface* self, int32_t frames) { return me_ima_input_bytes(&Self(self)->state, frames); }

const MeDecoderOps kOps = {
    .base = {.query_interface = Query},
    .set_params = SetParams,
    .get_params = GetParams,
    .reset = Reset,
    .decode = Decode,
    .input_bytes = InputBytes,
};

// The object is the first member of ImaDecoder, so its address is also that of the allocation.
void Destroy(MeObject* object) { me_free(object); }
const MeObjectOps kObjectOps = {Destroy};

}  // namespace

MeInterface* me_ima_decoder_new(MeEngine*) {
  auto* d = static_cast<ImaDecoder*>(me_alloc(sizeof(ImaDecoder), 1));
  if (!d) return nullptr;
  me_obj_init(&d->object, &kObjectOps);
  d->decoder = MeInterface{&kOps.base, &d->object};
  // These defaults leave the output bits at 0, so decode returns 6 until set_params gives them.
  me_ima_state_init(&d->state);
  return &d->decoder;
}

// Each step runs only if the one before succeeded, so no type is mapped to a class whose factory
// was refused.
int me_register_ima_decoder(MeEngine*, MeRegistry* registry, MeResTree*) {
  constexpr uint32_t kClass = me_fourcc("IMAD");
  int status = me_registry_add_factory(registry, ME_IID_DECODER_KIND, kClass, me_ima_decoder_new);
  if (status == ME_OK) status = me_registry_map_type(registry, me_fourcc("ima4"), ME_IID_DECODER_KIND, kClass);
  if (status == ME_OK) status = me_registry_map_type(registry, me_fourcc("imaW"), ME_IID_DECODER_KIND, kClass);
  return status;
}
