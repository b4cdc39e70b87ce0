/*
 * Expands 8-bit A-law and mu-law codes to 16-bit samples, one byte at a time. The state holds just
 * the law and the channel count, and both must be set before decoding; until then decode returns 6
 * and writes no samples. No sample depends on an earlier one, so decoding can resume at any frame
 * boundary.
 */
#include "sound/engine/wave/MeG711.h"

#include <climits>

#include "sound/engine/wave/MeCodecStatus.h"

int16_t me_alaw_to_linear(uint8_t code) {
  // Even bits are stored inverted; the sign bit set means a positive sample.
  const int value = code ^ 0x55;
  const int segment = (value & 0x70) >> 4;
  int magnitude = (value & 0x0F) << 4;
  if (segment == 0) {
    magnitude += 8;
  } else {
    // Segments above 0 add the implied leading bit 0x100 and half a step, 8. Code 0xAA gives value
    // 0xFF, segment 7: (240 + 264) << 6 = 32256.
    magnitude = (magnitude + 0x108) << (segment - 1);
  }
  return static_cast<int16_t>((value & 0x80) ? magnitude : -magnitude);
}

int16_t me_ulaw_to_linear(uint8_t code) {
  // Codes are stored inverted; the bias of 132 keeps the segments contiguous.
  const int value = ~code & 0xFF;
  // Code 0x80 inverts to 0x7F: (120 + 132) << 7 = 32256, and taking off the bias leaves 32124.
  const int magnitude = (((value & 0x0F) << 3) + 0x84) << ((value & 0x70) >> 4);
  return static_cast<int16_t>((value & 0x80) ? (0x84 - magnitude) : (magnitude - 0x84));
}

void me_g711_state_init(MeG711State* state) {
  state->compression = 0;
  state->channels = 0;
}

int me_g711_set_compression(MeG711State* state, uint32_t compression) {
  if (compression != ME_FOURCC_ALAW && compression != ME_FOURCC_ULAW) {
    // A refused code also drops the law set earlier, so a later decode returns 6.
    state->compression = 0;
    return ME_DEC_BAD_PARAM;
  }
  state->compression = compression;
  return 0;
}

int me_g711_decode(const MeG711State* state, const uint8_t* in, int32_t* inBytes, int16_t* out, int32_t* outFrames) {
  const int32_t inAvailable = *inBytes > 0 ? *inBytes : 0;
  const int32_t framesWanted = *outFrames > 0 ? *outFrames : 0;
  *inBytes = 0;
  *outFrames = 0;
  if (state->channels <= 0 || state->compression == 0) return ME_DEC_NOT_READY;
  // Rounds down to whole frames: 7 bytes of stereo hold 3 frames, and *inBytes comes back as 6.
  const int32_t framesIn = inAvailable / state->channels;
  const int32_t frames = framesIn < framesWanted ? framesIn : framesWanted;
  const int32_t samples = frames * state->channels;
  const bool alaw = state->compression == ME_FOURCC_ALAW;
  for (int32_t i = 0; i < samples; ++i) {
    out[i] = alaw ? me_alaw_to_linear(in[i]) : me_ulaw_to_linear(in[i]);
  }
  *inBytes = samples;
  *outFrames = frames;
  return 0;
}

int32_t me_g711_input_bytes(const MeG711State* state, int32_t frames) {
  if (frames <= 0 || state->channels <= 0) return 0;
  const int64_t bytes = static_cast<int64_t>(frames) * state->channels;
  return bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}
