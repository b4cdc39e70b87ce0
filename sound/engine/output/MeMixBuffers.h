// Mix buffers: one buffer of 32-bit words on a 24-bit scale per output (channels interleaved), and
// the sample formats they are mixed for. The same record carries a pull request: its frame count
// and the destination buffers.
#pragma once

#include <cstdint>

#include "sound/engine/wave/MeWaveFormat.h"

constexpr int32_t ME_MIX_MAX = 0x7FFFFF;
constexpr int32_t ME_MIX_MIN = -0x800000;

struct MeMixBuffers {
  const MeSampleFormat* formats;  // one per output
  int32_t count;                  // outputs
  int32_t frames;                 // frames per buffer
  void** buffers;                 // count pointers: int32_t words for mixing, the output format for a request
};

// Bytes of one frame: channels for 8 bits or less, channels x 2 up to 16 bits, channels x 4 above.
int32_t me_format_frame_bytes(const MeSampleFormat* format);

inline int32_t me_mix_saturate(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
inline int32_t me_mix_clamp24(int64_t v) {
  return v > ME_MIX_MAX ? ME_MIX_MAX : v < ME_MIX_MIN ? ME_MIX_MIN : static_cast<int32_t>(v);
}
