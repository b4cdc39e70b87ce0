// The dynamics processor: a compressor for each synthesizer and the mixer's master limiter. Once
// per block it picks a target gain from the peak of the previous block (levels above the threshold
// are pulled down by the ratio, levels below get the gain the ratio gives the threshold), smooths
// towards it with the attack or release coefficient, and ramps the gain linearly across the block.
// All values 16.16; levels on the mix's 24-bit scale.
#pragma once

#include <cstdint>

#include "sound/engine/output/MeMixBuffers.h"

// Parameter ids of the id/value lists (a list ends with id 0).
constexpr uint32_t ME_DYN_THRESHOLD = 0x8108000;  // dB, -60.0 .. 0
constexpr uint32_t ME_DYN_RATIO = 0x8108001;      // 1.0 .. 10.0
constexpr uint32_t ME_DYN_ATTACK = 0x8108002;     // seconds, 0 .. 1.0
constexpr uint32_t ME_DYN_RELEASE = 0x8108003;    // seconds, 0 .. 10.0

struct MeDynParam {
  uint32_t id;
  int32_t value;
};

struct MeDynamics {
  uint8_t on;
  uint32_t outputGain;     // 16.16
  int32_t thresholdLevel;  // linear, 24-bit scale
  int32_t threshold;       // dB
  int32_t ratio;
  int32_t inverseRatio;
  int32_t belowDb;     // threshold x (1/ratio - 1)
  uint32_t belowGain;  // 10^(belowDb / 20)
  int32_t attack;      // seconds
  uint32_t attackCoef;
  int32_t release;  // seconds
  uint32_t releaseCoef;
  uint32_t gain;  // current
  int32_t peak;   // of the last block's source
};

// Threshold -20 dB, ratio 5, attack just under 0.15 s, release 1.5 s, gain 1.0, off. Null when
// out of memory.
MeDynamics* me_dyn_new();
void me_dyn_free(MeDynamics* dyn);
// Every value is checked before any is applied: 4 out of range, 3 for an unknown id.
int me_dyn_set_params(MeDynamics* dyn, const MeDynParam* list);
// Fills the values; 4 for an unknown id.
int me_dyn_get_params(const MeDynamics* dyn, MeDynParam* list);
// A change of the flag starts again from gain 1.0.
void me_dyn_set_on(MeDynamics* dyn, int on);
void me_dyn_set_gain(MeDynamics* dyn, uint32_t gain);
// One block of `source->frames` frames over every buffer. Adding mode adds into the destination
// (saturating); overwrite mode stores, clamped to the 24-bit scale. Source and destination may be
// the same buffers in overwrite mode.
void me_dyn_process(MeDynamics* dyn, const MeMixBuffers* source, const MeMixBuffers* destination, int add);
// The smoothing coefficient of a time: the distance to the target shrinks to 2^-16 over it, in
// blocks of 10 ms.
uint32_t me_dyn_coefficient(int32_t seconds);
