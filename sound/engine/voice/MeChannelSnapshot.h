// What a voice reads of its channel and of the synthesizer once per block: the controller values
// (14-bit unless noted) and the synthesizer-wide values derived from the master settings.
#pragma once

#include <cstdint>

struct MeChannelSnapshot {
  uint16_t volume;        // controller 7 with 39
  uint16_t pan;           // 10 with 42
  uint16_t expression;    // 11 with 43
  uint16_t modWheel;      // 1 with 33
  uint16_t foot;          // 4 with 36
  uint8_t sustain;        // controller 64, 7-bit
  uint16_t bendRange;     // RPN 0
  uint16_t fineTuning;    // RPN 1
  uint16_t coarseTuning;  // RPN 2
  uint8_t pressure;       // channel pressure, 7-bit
  uint16_t pitchBend;     // centre 8192
  // Synthesizer-wide, from the master settings.
  int32_t masterFine;    // 16.16 semitones
  int32_t masterCoarse;  // whole semitones
  uint32_t masterGain;   // 16.16 linear
  int32_t panOffset;     // 16.16
};

// Controllers at rest (centres, full volume and expression, two-semitone bend range) and no master
// offsets.
void me_channel_snapshot_init(MeChannelSnapshot* snapshot);
