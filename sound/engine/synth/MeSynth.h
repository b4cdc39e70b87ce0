// The synthesizer of one song port: 16 channels with their instruments and voice lists, the
// synthesizer-wide MIDI state (General MIDI 2 mode, master volume and tuning, the scalable
// polyphony channel priority), the polyphony limits, the note-on budget of a render pass, and a
// compressor. The song port's receiver calls the operations below; every one of them looks the
// port's synthesizer up in the voice manager (70 when the port is not attached).
//
// Use by a song port: embed a MeSynthPort (MeSynthPort.h) and attach it with
// me_voice_manager_add; before each program change send the channel's 14-bit bank as controller
// ME_SYNTH_CTRL_BANK; send notes, controllers 64 and up and 120-127, data entry for NRPN through
// me_synth_nrpn and system exclusive data after its 0xF0. Controller values that voices follow
// (volume, pan, expression, modulation, foot, sustain, bend, pressure, RPN 0-2) are read back
// through the port's read_channel at every note start and render pass; the port's step runs after
// each pass with the voice manager's clock.
//
// Values: keys and velocities 0..127, channels 0..15 (else 4); 14-bit values 0..0x3FFF; gains and
// pan 16.16. Voices reach a channel's controllers only through the port's channel state, read
// into a snapshot for each note start and each render pass.
#pragma once

#include <cstdint>

#include "sound/engine/output/MeDynamics.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "sound/engine/voice/MeChannelSnapshot.h"

struct MeInstrument;
struct MeSynthPort;

constexpr int ME_SYNTH_CHANNELS = 16;
constexpr int ME_SYNTH_DRUM_CHANNEL = 9;

// Mode byte.
constexpr uint8_t ME_SYNTH_GM_MASK = 0x0C;
constexpr uint8_t ME_SYNTH_GM2 = 0x0C;
constexpr uint8_t ME_SYNTH_SP_MIDI = 0x10;

// Channel flags.
constexpr uint8_t ME_SYNTH_CHANNEL_DRUM = 0x01;
constexpr uint8_t ME_SYNTH_CHANNEL_MONO = 0x04;

// Controller ids beyond the MIDI numbers.
constexpr int ME_SYNTH_CTRL_BANK = 256;         // the channel's 14-bit bank, before a program change
constexpr int ME_SYNTH_NRPN_VOICE_LIMIT = 128;  // NRPN 1/0: the channel's voice limit

constexpr uint16_t ME_SYNTH_DRUM_BANK = 0x3C00;     // 120/0
constexpr uint16_t ME_SYNTH_MELODIC_BANK = 0x3C80;  // 121/0
constexpr int32_t ME_SYNTH_MAX_GAIN = 5 << 16;
constexpr int16_t ME_SYNTH_OPEN_BUDGET = 0x4000;

struct MeSynthChannel {
  uint8_t flags;
  uint8_t program;
  uint16_t bank;             // MSB << 7 | LSB
  MeInstrument* instrument;  // one use held (through the collection set), or null
  MeVoice* voices;           // newest first
  int16_t voiceCount;
  int16_t voiceLimit;  // 0: none
};

struct MeSynth {
  MeSynthPort* port;  // one reference held
  MeVoiceManager* manager;
  MeSynth* next;  // in the manager's list
  uint8_t removing;
  uint8_t mode;
  uint16_t masterVolume;  // 14-bit
  uint16_t masterFine;    // 14-bit, centre 8192
  uint16_t masterCoarse;  // 14-bit, centre 8192
  int16_t activeVoices;
  int16_t noteOnBudget;  // per render pass
  int16_t noteOnsTaken;
  uint8_t drumKeys[128];       // the note a drum-channel note plays
  MeChannelSnapshot snapshot;  // of the channel being worked on; its master fields are derived
  uint8_t derivedValid;
  MeSynthChannel channels[ME_SYNTH_CHANNELS];
  uint32_t gain;      // 16.16, at most 5.0
  int32_t panOffset;  // 16.16
  uint16_t stealPriority;
  int16_t polyphonyLimit;
  int16_t voiceBudget;  // the manager's
  int32_t normCount;
  uint32_t normGain;                    // 1 / sqrt(normCount)
  uint8_t priority[ME_SYNTH_CHANNELS];  // highest first
  MeDynamics* dynamics;
};

// Messages. `tag` names the source of a note (note off matches it).
int me_synth_note_on(MeVoiceManager* manager, MeSynthPort* port, int16_t tag, int channel, int note, int velocity);
int me_synth_note_off(MeVoiceManager* manager, MeSynthPort* port, int16_t tag, int channel, int note);
// MIDI controllers 0..127 and ME_SYNTH_CTRL_BANK; ids the synthesizer takes through the snapshot
// answer 0 without effect.
int me_synth_controller(MeVoiceManager* manager, MeSynthPort* port, int channel, int controller, int value);
// Data entry for a non-registered parameter (only ME_SYNTH_NRPN_VOICE_LIMIT has an effect).
int me_synth_nrpn(MeVoiceManager* manager, MeSynthPort* port, int channel, int parameter, int value);
// 4 for a program with bit 7 set.
int me_synth_program_change(MeVoiceManager* manager, MeSynthPort* port, int channel, int program);
// Data after the leading 0xF0.
int me_synth_sysex(MeVoiceManager* manager, MeSynthPort* port, const uint8_t* data, int32_t length);

int me_synth_kill_channel(MeVoiceManager* manager, MeSynthPort* port, int channel);
int me_synth_release_channel(MeVoiceManager* manager, MeSynthPort* port, int channel);
int me_synth_kill_all(MeVoiceManager* manager, MeSynthPort* port);
int me_synth_release_all(MeVoiceManager* manager, MeSynthPort* port);
int me_synth_kill_tag(MeVoiceManager* manager, MeSynthPort* port, int16_t tag);

// GM2 mode, master values, priority order, channel 9 a drum channel on bank 120/0, no voice limits.
int me_synth_reset(MeVoiceManager* manager, MeSynthPort* port);
// Every channel back to program 0 without an instrument.
int me_synth_drop_instruments(MeVoiceManager* manager, MeSynthPort* port);
int me_synth_set_polyphony(MeVoiceManager* manager, MeSynthPort* port, int32_t limit);
int me_synth_get_polyphony(MeVoiceManager* manager, MeSynthPort* port, int32_t* out);
int me_synth_set_gain(MeVoiceManager* manager, MeSynthPort* port, uint32_t gain);
int me_synth_set_pan_offset(MeVoiceManager* manager, MeSynthPort* port, int32_t pan);
int me_synth_get_pan_offset(MeVoiceManager* manager, MeSynthPort* port, int32_t* out);
int me_synth_set_steal_priority(MeVoiceManager* manager, MeSynthPort* port, uint16_t priority);
int me_synth_get_steal_priority(MeVoiceManager* manager, MeSynthPort* port, uint16_t* out);
int me_synth_set_norm_count(MeVoiceManager* manager, MeSynthPort* port, int32_t count);
int me_synth_set_dyn_params(MeVoiceManager* manager, MeSynthPort* port, const MeDynParam* list);
int me_synth_get_dyn_params(MeVoiceManager* manager, MeSynthPort* port, MeDynParam* list);
int me_synth_set_dyn_on(MeVoiceManager* manager, MeSynthPort* port, int on);
int me_synth_dyn_on(MeVoiceManager* manager, MeSynthPort* port, int* out);

// Inside the synthesizer (used by the voice manager and the tests).
MeSynth* me_synth_new(MeVoiceManager* manager, MeSynthPort* port);
void me_synth_free(MeSynth* synth);
void me_synth_reset_state(MeSynth* synth);
// A voice for a note on `channel`: from the free list, by stealing, or null. *stolenHere tells a
// victim of this synthesizer reused (it starts deferred).
MeVoice* me_synth_alloc_voice(MeSynth* synth, int channel, int* stolenHere);
// The voice to steal for a request on `channel`, or null; the voice stays where it is.
MeVoice* me_synth_pick_victim(MeSynth* synth, int channel);
// The render pass of one synthesizer into the manager's scratch buffer.
void me_synth_render(MeSynth* synth);
// The snapshot of `channel` with the derived master values.
void me_synth_fill_snapshot(MeSynth* synth, int channel);
void me_synth_kill_voices(MeSynth* synth, int channel);      // channel -1: all
void me_synth_unlink_voice(MeSynth* synth, MeVoice* voice);  // from its channel; counts down
