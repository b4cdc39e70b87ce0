// One voice: one region of one instrument playing one note. The synthesizer keeps a pool of them
// and, once per 10 ms block, runs each sounding voice's update, which steps its envelopes and LFOs,
// applies the articulation, works out pitch step, gains and filter, and renders the block into the
// mix buffer (32-bit words on a 24-bit scale).
//
// Life of a voice, as the synthesizer drives it:
//   me_voice_init once for the pool;
//   me_voice_start (deferred; then me_voice_begin at the next pass) or me_voice_start_now;
//   me_voice_prepare_render with the output format; state = ME_VOICE_SOUNDING, startTime = clock;
//   me_voice_update every block until it returns ME_VOICE_FINISHED;
//   note off / pedal: me_voice_release; cuts: me_voice_cut; me_voice_kill; back to the free list.
// Nothing on the update path allocates or locks.
#pragma once

#include <cstdint>

#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/voice/MeChannelSnapshot.h"
#include "sound/engine/voice/MeEnvelope.h"
#include "sound/engine/voice/MeFilter.h"
#include "sound/engine/voice/MeLfo.h"
#include "sound/engine/voice/MeRenderLoops.h"
#include "sound/engine/wave/MeWaveFormat.h"
#include "sound/engine/wave/MeWaveSample.h"

// Results of note start and render preparation.
constexpr int ME_E_VOICE_NO_WAVE = 6;         // the region's wave is not loaded
constexpr int ME_E_VOICE_SAMPLE_FORMAT = 58;  // neither 8-bit unsigned nor 16-bit signed
constexpr int ME_E_VOICE_CHANNELS = 59;       // a wave of more than one channel, or output not 1 or 2

enum MeVoiceState : uint8_t {
  ME_VOICE_IDLE = 0,
  ME_VOICE_STARTED = 1,   // allocated, not yet updated
  ME_VOICE_SOUNDING = 2,  // key held
  ME_VOICE_RELEASED = 3,  // note off seen
  ME_VOICE_CUT = 4,       // fast release: exclusive class or repeated note
  ME_VOICE_KILLED = 5,    // silent at the next update
  ME_VOICE_FINISHED = 6,
};

constexpr uint8_t ME_VOICE_KEY_HELD = 0x80;
constexpr uint8_t ME_VOICE_PEDAL = 0x01;  // in the channel byte; the MIDI channel sits in bits 1-4
constexpr uint32_t ME_VOICE_NO_START_TIME = 0xFFFFFFFFu;
constexpr int32_t ME_VOICE_FETCH_FRAMES = 512;
constexpr uint32_t ME_VOICE_MIN_STEP = 0x400;
constexpr uint32_t ME_VOICE_MAX_STEP = 0x200000;

// Voice flags.
constexpr uint8_t ME_VOICE_USES_VIBRATO = 0x01;
constexpr uint8_t ME_VOICE_LFO_TO_PITCH = 0x02;

// Sample cursor flags.
constexpr uint8_t ME_VOICE_SAMPLE_LOOPS = 0x01;
constexpr uint8_t ME_VOICE_SAMPLE_HELD_LOOP = 0x02;  // the loop plays only while the note is held

// Gain record flags.
constexpr uint8_t ME_VOICE_GAIN_NO_RAMP = 0x01;  // the next block starts at its gain

struct MeVoice;

// One block: `frames` output frames at `out` (one word per frame for mono, two for stereo).
struct MeVoiceBlock {
  int32_t frames;
  int32_t* out;
};

struct MeVoiceOps {
  int (*update)(MeVoice* voice, const MeChannelSnapshot* snapshot, const MeVoiceBlock* block);
  void (*kill)(MeVoice* voice);
  void (*reset)(MeVoice* voice);
};

// A driver returns ME_VOICE_FINISHED when the sample has no more data, else ME_VOICE_SOUNDING.
struct MeVoiceRenderOps {
  int (*driver)(MeVoice* voice, const MeVoiceBlock* block, int needData, int looping);
  MeRenderLoop plain;
  MeRenderLoop filtered;
};

struct MeVoiceSample {
  MeWaveSample* wave;  // the region's (not counted)
  int32_t frameCount;
  int32_t loopStart;
  int32_t loopLength;
  uint8_t flags;
  uint32_t gain;        // 16.16, the region's wave-sample attenuation
  uint32_t pitchRatio;  // 16.16: tuning ratio x sample rate / output rate
  int32_t position;     // frame of the wave
  uint16_t fraction;
  int32_t windowStart;  // the window holds frames windowStart .. windowEnd - 1; windowEnd is
  int32_t windowEnd;    // still readable as an interpolation partner
  const uint8_t* data;  // frame windowStart
  uint32_t step;        // 16.16, for the next block
};

struct MeVoiceGain {
  uint8_t flags;
  int32_t panBase;         // 16.16
  uint32_t baseGain;       // 16.16: articulation, region and note-start connections
  int32_t attenuationAcc;  // 16.16 dB; only values below 0 count
  int32_t panAcc;
  int32_t pan;           // 16.16
  uint32_t gain;         // 16.16
  int32_t previousLeft;  // 0..0xFFFF, where the next ramp starts
  int32_t previousRight;
};

struct MeVoice {
  const MeVoiceOps* ops;
  MeVoice* next;
  uint8_t state;    // MeVoiceState
  uint8_t key;      // ME_VOICE_KEY_HELD | the note as received
  uint8_t channel;  // ME_VOICE_PEDAL | channel << 1
  uint8_t exclusiveClass;
  int16_t tag;
  int16_t regionIndex;
  uint32_t startTime;   // the manager's clock (us) when the voice began sounding
  uint32_t outputRate;  // 16.16 Hz, last used for the pitch ratio; 0 before any preparation
  const MeVoiceRenderOps* render;
  MeVolumeEnvelope volumeEg;
  MeModEnvelope modEg;
  MeLfo vibrato;
  MeLfo lfo;
  MeVoiceSample sample;
  int32_t pitchAcc;        // 16.16 semitones, cleared by each step computation
  int16_t framesEstimate;  // source frames the next block consumes
  MeFilter filter;
  MeVoiceGain gain;
  MeInstrument* instrument;            // counted
  const MeArticulation* articulation;  // the region's; its connections run every block
  uint8_t effectiveKey;
  uint8_t velocity;
  int32_t coarseTuning;  // master coarse tuning (semitones) at note start
  uint8_t flags;
};

// Idle, with the voice operations in place (once, for a new pool entry).
void me_voice_init(MeVoice* voice);
// Silent and idle: envelopes, LFOs, cursor and accumulators cleared, instrument released.
void me_voice_reset(MeVoice* voice);
// Marks the voice for silence at its next update (ME_VOICE_KILLED).
void me_voice_kill(MeVoice* voice);
// Note off: the voice enters release unless the pedal holds it.
void me_voice_release(MeVoice* voice);
// Fast release (exclusive classes, repeated notes).
void me_voice_cut(MeVoice* voice);

// Deferred start: set-up only, state ME_VOICE_STARTED; me_voice_begin runs the note-start
// connections at the next pass. 0, or 6 when the region (or its wave) is missing; the voice is
// then reset.
int me_voice_start(MeVoice* voice, int channel, int16_t tag, int note, int velocity, MeInstrument* instrument,
                   int16_t regionIndex, const MeChannelSnapshot* snapshot);
// Set-up and note-start connections at once.
int me_voice_start_now(MeVoice* voice, int channel, int16_t tag, int note, int velocity, MeInstrument* instrument,
                       int16_t regionIndex, const MeChannelSnapshot* snapshot);
// The note-start connections of a deferred voice.
void me_voice_begin(MeVoice* voice, const MeChannelSnapshot* snapshot);

// Chooses the render operations for the wave and output format and brings the pitch ratio and the
// filter to the output rate. 0, 58 or 59.
int me_voice_prepare_render(MeVoice* voice, const MeSampleFormat* output);
// The table for a wave format and an output channel count, or null.
const MeVoiceRenderOps* me_voice_select_render(const MeSampleFormat* wave, int outputChannels);

// The per-block operation; returns the voice's state (ME_VOICE_FINISHED once it has ended).
int me_voice_update(MeVoice* voice, const MeChannelSnapshot* snapshot, const MeVoiceBlock* block);

// Drivers: render one block of the voice's sample at its step, gains and filter.
int me_voice_render_mono(MeVoice* voice, const MeVoiceBlock* block, int needData, int looping);
int me_voice_render_stereo(MeVoice* voice, const MeVoiceBlock* block, int needData, int looping);
// Asks the wave for frames [first, first + count); the window then holds what it gave (the last
// given frame kept back as the interpolation partner at the wave's end). Frames usable.
int32_t me_voice_fetch(MeVoice* voice, int32_t first, int32_t count);

// Articulation (MeVoiceArticulation.cpp).
// Connections from velocity and key, once at note start.
void me_voice_eval_velocity_key(MeVoice* voice, const MeArticulation* articulation, int unityNote,
                                const MeChannelSnapshot* snapshot);
// Connections from controllers, LFOs and EG2, once per block, into the accumulators.
void me_voice_apply_connections(MeVoice* voice, const MeArticulation* articulation, const MeChannelSnapshot* snapshot);
// Equal-power pan law: the factor (0..0xFFFF) of the right side for pan x (16.16, -1.0..1.0).
uint32_t me_voice_pan_factor(int32_t pan);
