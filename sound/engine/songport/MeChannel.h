// The controller state of a song port's 16 channels and its General MIDI mode. Controllers pass
// through here before the receiver sees them; the synthesizer reads volume, pan, expression,
// modulation, foot, sustain, the tuning parameters, pressure and bend from here.
#pragma once

#include <cstdint>

struct MeChannelSnapshot;

constexpr int ME_CHANNELS = 16;
constexpr int ME_DRUM_CHANNEL = 9;
constexpr uint8_t ME_PARAM_NULL = 127;
constexpr uint8_t ME_BANK_NONE = 255;

// General MIDI modes.
enum MeGmMode : uint8_t { ME_GM_NONE = 0, ME_GM1 = 1, ME_GM2 = 2, ME_GM_GS = 3, ME_GM_XG = 4 };
// Parameter kinds.
enum MeParamKind : uint8_t { ME_PARAM_NONE = 0, ME_PARAM_RPN = 1, ME_PARAM_NRPN = 2 };
// Registered parameters kept: bend range, fine tuning, coarse tuning, tuning program and bank.
constexpr int ME_RPN_COUNT = 5;
// Pseudo-controllers that set the one-shot bank override.
constexpr int ME_CTRL_OVERRIDE_MSB = 128;
constexpr int ME_CTRL_OVERRIDE_LSB = 160;

struct MeChannel {
  uint16_t rpn[ME_RPN_COUNT];  // 14-bit; the bend range is 7.7 semitones
  uint16_t nrpn128;            // the value of NRPN 128 (MSB 1, LSB 0)
  uint8_t bankMsb;
  uint8_t bankLsb;
  uint8_t overrideMsb;  // ME_BANK_NONE = none
  uint8_t overrideLsb;
  // 14-bit: MSB << 7 | LSB.
  uint16_t modulation;
  uint16_t foot;
  uint16_t volume;
  uint16_t pan;
  uint16_t expression;
  uint8_t sustain;
  uint8_t soft;
  uint8_t sound[8];  // controllers 71 to 78
  uint8_t reverb;
  uint8_t chorus;
  uint8_t nrpnMsb;
  uint8_t nrpnLsb;
  uint8_t rpnMsb;
  uint8_t rpnLsb;
  uint8_t paramKind;
  uint8_t program;
  uint8_t pressure;
  uint16_t bend;  // 14-bit, centre 8192
};

struct MeChannelState {
  uint8_t gmMode;
  MeChannel channels[ME_CHANNELS];
};

// What a reset of all controllers (121) does to a channel.
void me_channel_reset_controllers(MeChannel* channel);
// Every controller back to the mode's defaults.
void me_channel_full_reset(MeChannelState* state, int channel);
// Sets the mode and fully resets every channel, clearing program, pressure and parameter kind.
void me_channel_set_gm_mode(MeChannelState* state, uint8_t mode);
// Applies a controller (0..127, or a pseudo-controller) to the state.
void me_channel_controller(MeChannelState* state, int channel, int number, int value);
// The 14-bit bank (MSB << 7 | LSB) that instruments are looked up in.
uint16_t me_channel_bank(const MeChannelState* state, int channel);
// The stored 7-bit value of a controller number; 0 for numbers that are not kept.
int me_channel_controller_value(const MeChannelState* state, int channel, int number);
// Registered parameter 0..4, or -1.
int me_channel_rpn(const MeChannelState* state, int channel, int parameter);
// The controller fields of a snapshot (volume .. pitchBend).
void me_channel_read_snapshot(const MeChannelState* state, int channel, MeChannelSnapshot* snapshot);
