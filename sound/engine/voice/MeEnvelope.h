// The two envelopes of a voice, stepped once per 10 ms block. The volume envelope falls
// exponentially (a level multiplier per step); the modulation envelope is made of linear segments.
#pragma once

#include <cstdint>

enum MeEgStage : uint8_t {
  ME_EG_DELAY = 0,
  ME_EG_ATTACK = 1,
  ME_EG_HOLD = 2,
  ME_EG_DECAY = 3,
  ME_EG_SUSTAIN = 4,
  ME_EG_RELEASE = 5,
  ME_EG_OFF = 6,
  ME_EG_FAST_RELEASE = 7,
};

constexpr int ME_EG_STAGE_COUNT = 8;
constexpr uint16_t ME_EG_STEP_MS = 10;
constexpr uint16_t ME_EG_MAX_MS = 40000;
constexpr uint16_t ME_EG_FAST_RELEASE_MS = 15;
constexpr uint32_t ME_EG_FULL_LEVEL = 0xFFFF0000u;

// Levels are 32-bit words whose high half is the output (0..0xFFFF).
struct MeVolumeEnvelope {
  uint8_t stage;  // MeEgStage
  uint16_t time;  // ms in the stage
  uint32_t level;
  uint16_t times[ME_EG_STAGE_COUNT];  // ms by stage; sustain and off never end by time
  uint32_t sustainLevel;
  uint32_t output;     // 0..0xFFFF
  uint32_t decayRate;  // 16.16 level multipliers per step
  uint32_t releaseRate;
  uint32_t fastReleaseRate;
};

struct MeModEnvelope {
  uint8_t stage;
  uint16_t time;
  uint32_t level;                     // the output in the high half; fast release keeps its starting output here
  uint16_t times[ME_EG_STAGE_COUNT];  // the fast-release slot holds the shutdown time
  uint32_t sustainLevel;              // 0..0xFFFF
  uint32_t output;                    // 0..0xFFFF
};

// The level multiplier per 10 ms step that brings a level down by about 96 to 110 dB in `ms`.
uint32_t me_eg_rate(uint32_t ms);

// Idle envelopes: off, all times 0, sustain full, fast release 15 ms.
void me_eg_volume_reset(MeVolumeEnvelope* env);
void me_eg_mod_reset(MeModEnvelope* env);
// Sustain as a fraction 0..1.0 (16.16): 0.188 dB per step of 1/511 for the volume envelope, linear
// for the modulation envelope.
void me_eg_set_sustain(MeVolumeEnvelope* env, int32_t fraction);
void me_eg_mod_set_sustain(MeModEnvelope* env, int32_t fraction);
// Setting a decay or release time also sets its multiplier.
void me_eg_set_decay(MeVolumeEnvelope* env, uint32_t ms);
void me_eg_set_release(MeVolumeEnvelope* env, uint32_t ms);
// Starting: the stage is attack at full level when delay and attack are 0, else delay at silence.
// 1 when the envelope starts at full level.
int me_eg_volume_begin(MeVolumeEnvelope* env);
int me_eg_mod_begin(MeModEnvelope* env);
// Cut short: into fast release (time 0), or off.
void me_eg_volume_cut(MeVolumeEnvelope* env);
void me_eg_mod_cut(MeModEnvelope* env);
void me_eg_volume_silence(MeVolumeEnvelope* env);
void me_eg_mod_silence(MeModEnvelope* env);

// One 10 ms step; `held` tells whether the note is still held (key or pedal). Returns the stage.
uint8_t me_eg_volume_step(MeVolumeEnvelope* env, int held);
uint8_t me_eg_mod_step(MeModEnvelope* env, int held);
