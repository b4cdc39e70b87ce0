/*
 * Narrows 24-bit mix words to 16-bit or 8-bit samples. me_converter_select picks one function for
 * a pair of formats, and the caller then runs it on successive pieces, passing the returned
 * pointer back in to continue where the last piece ended.
 */
#include "sound/engine/output/MeConverters.h"

#include <cstring>

#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Drops the low 8 bits, so 0x7FFFFF gives 32767 and -0x800000 gives -32768. A word beyond 24 bits
// would wrap in the cast.
inline int16_t S16(int32_t x) { return static_cast<int16_t>(x >> 8); }
inline uint8_t S8(int32_t x) { return static_cast<uint8_t>(static_cast<int8_t>(x >> 16)); }
// The offset moves the signed range to 0 .. 0xFFFFFF before the shift: -0x800000 gives 0, 0 gives
// 0x80 and 0x7FFFFF gives 255.
inline uint8_t U8(int32_t x) { return static_cast<uint8_t>((x + 0x800000) >> 16); }

}  // namespace

uint8_t* me_convert_s16(const int32_t* in, uint8_t* out, int32_t samples) {
  int16_t v[4];
  int32_t i = 0;
  for (; i + 4 <= samples; i += 4) {
    v[0] = S16(in[i]);
    v[1] = S16(in[i + 1]);
    v[2] = S16(in[i + 2]);
    v[3] = S16(in[i + 3]);
    std::memcpy(out, v, sizeof(v));  // the buffer need not be aligned
    out += sizeof(v);
  }
  // The last 0 to 3 samples; 10 samples take two rounds of four and two single steps.
  for (; i < samples; ++i) {
    v[0] = S16(in[i]);
    std::memcpy(out, v, 2);
    out += 2;
  }
  return out;
}

uint8_t* me_convert_s8(const int32_t* in, uint8_t* out, int32_t samples) {
  int32_t i = 0;
  for (; i + 4 <= samples; i += 4) {
    out[0] = S8(in[i]);
    out[1] = S8(in[i + 1]);
    out[2] = S8(in[i + 2]);
    out[3] = S8(in[i + 3]);
    out += 4;
  }
  for (; i < samples; ++i) *out++ = S8(in[i]);
  return out;
}

uint8_t* me_convert_u8(const int32_t* in, uint8_t* out, int32_t samples) {
  int32_t i = 0;
  for (; i + 4 <= samples; i += 4) {
    out[0] = U8(in[i]);
    out[1] = U8(in[i + 1]);
    out[2] = U8(in[i + 2]);
    out[3] = U8(in[i + 3]);
    out += 4;
  }
  for (; i < samples; ++i) *out++ = U8(in[i]);
  return out;
}

int me_converter_select(const MeSampleFormat* internal, const MeSampleFormat* output, MeConverter* out) {
  *out = nullptr;
  // Channels are never mixed up or down and rates are not compared, so both formats must already
  // agree on the channel count.
  if (!internal || !output || internal->encoding != ME_ENCODING_SIGNED || internal->bits != 24 ||
      internal->channels != output->channels || (output->channels != 1 && output->channels != 2)) {
    return ME_E_NO_CONVERTER;
  }
  if (output->bits == 16 && output->encoding == ME_ENCODING_SIGNED) *out = me_convert_s16;
  else if (output->bits == 8 && output->encoding == ME_ENCODING_SIGNED) *out = me_convert_s8;
  else if (output->bits == 8 && output->encoding == ME_ENCODING_UNSIGNED) *out = me_convert_u8;
  return *out ? ME_OK : ME_E_NO_CONVERTER;
}
