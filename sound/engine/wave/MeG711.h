// ITU-T G.711 expansion of A-law and mu-law codes to 16-bit linear samples, and the decoding state
// that the decoder component wraps.
#pragma once

#include <cstdint>

constexpr uint32_t ME_FOURCC_ALAW = 0x616C6177;  // 'alaw'
constexpr uint32_t ME_FOURCC_ULAW = 0x756C6177;  // 'ulaw'

// Peaks at +/-32256.
int16_t me_alaw_to_linear(uint8_t code);
// Peaks at +/-32124.
int16_t me_ulaw_to_linear(uint8_t code);

struct MeG711State {
  uint32_t compression;  // ME_FOURCC_ALAW or ME_FOURCC_ULAW, 0 while unset
  int channels;          // 0 while unset
};

void me_g711_state_init(MeG711State* state);
// 4 for a compression that is neither law (the state keeps no compression then).
int me_g711_set_compression(MeG711State* state, uint32_t compression);

// Every input byte gives one 16-bit sample: frames x channels bytes are converted while input
// (*inBytes) and output (*outFrames) last; both counts are updated. 6 when not set up.
int me_g711_decode(const MeG711State* state, const uint8_t* in, int32_t* inBytes, int16_t* out, int32_t* outFrames);

int32_t me_g711_input_bytes(const MeG711State* state, int32_t frames);
