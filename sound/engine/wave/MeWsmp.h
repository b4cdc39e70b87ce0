// The 'wsmp' chunk, which says how a wave plays: its unity note, fine tune, gain, options and at
// most one loop. Waves of a pool carry one, and so may each region of a DLS instrument.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeIff.h"

constexpr uint32_t ME_WSMP_NO_TRUNCATION = 1;
constexpr uint32_t ME_WSMP_NO_COMPRESSION = 2;

struct MeWsmp {
  uint16_t unityNote;
  int16_t fineTune;     // cents
  uint32_t gain;        // 16.16 linear
  uint32_t options;     // ME_WSMP_NO_TRUNCATION | ME_WSMP_NO_COMPRESSION
  uint8_t loopKind;     // ME_LOOP_NONE or ME_LOOP_FORWARD
  uint8_t releaseLoop;  // 1: the loop is left when the note is released
  uint32_t loopStart;   // frames
  uint32_t loopEnd;     // frames, inclusive
};

// Reads the chunk: 12 when its header's size or loop count does not fit the chunk. A loop whose
// end lies past the last frame a 32-bit count can name is no loop.
int me_wsmp_read(MeStream* stream, const MeChunkHeader* chunk, MeWsmp* out);
