// The sample decoder interface 'ADEC' of the 'DCOD' components: turns compressed sample data into
// PCM. Parameters are id/value pairs ending with id 0.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"

struct MeEngine;
struct MeRegistry;
struct MeResTree;

constexpr uint32_t ME_IID_DECODER_KIND = me_fourcc("DCOD");  // the registry's interface
constexpr uint32_t ME_IID_DECODER = me_fourcc("ADEC");

// Parameter ids.
constexpr uint32_t ME_DECODER_OUTPUT_BITS = 0x31FF003;  // 8 or 16
constexpr uint32_t ME_DECODER_CHANNELS = 0x41FF002;
constexpr uint32_t ME_DECODER_COMPRESSION = 0x7101000;  // four-character code
constexpr uint32_t ME_DECODER_BLOCK_SIZE = 0x7101001;   // bytes

struct MeDecoderOps {
  MeInterfaceOps base;  // 'ADEC' and 'icmp' answer the decoder, anything else 35
  int (*set_params)(MeInterface* self, const uint32_t* params);
  int (*get_params)(MeInterface* self, uint32_t* params);  // not supported: 3
  int (*reset)(MeInterface* self);
  // Consumes up to *inBytes, writes up to *outFrames frames; both updated to what was done.
  int (*decode)(MeInterface* self, const uint8_t* in, int32_t* inBytes, void* out, int32_t* outFrames);
  int32_t (*input_bytes)(MeInterface* self, int32_t frames);
};

inline const MeDecoderOps* me_decoder_ops(MeInterface* decoder) {
  return reinterpret_cast<const MeDecoderOps*>(decoder->ops);
}
inline int me_decoder_set_params(MeInterface* d, const uint32_t* params) {
  return me_decoder_ops(d)->set_params(d, params);
}
inline int me_decoder_reset(MeInterface* d) { return me_decoder_ops(d)->reset(d); }
inline int me_decoder_decode(MeInterface* d, const uint8_t* in, int32_t* inBytes, void* out, int32_t* outFrames) {
  return me_decoder_ops(d)->decode(d, in, inBytes, out, outFrames);
}
inline int32_t me_decoder_input_bytes(MeInterface* d, int32_t frames) {
  return me_decoder_ops(d)->input_bytes(d, frames);
}

// Registration of the two decoder components: the IMA ADPCM decoder ('IMAD', for 'ima4' and
// 'imaW') and the G.711 decoder ('ULWD', for 'ulaw' and 'alaw').
int me_register_ima_decoder(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
int me_register_g711_decoder(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
// The factories, for callers that make a decoder without a registry.
MeInterface* me_ima_decoder_new(MeEngine* engine);
MeInterface* me_g711_decoder_new(MeEngine* engine);
