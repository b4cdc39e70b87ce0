// The voice manager of a mixer: the pool of voices and its free list, the clock (microseconds,
// +10000 per render pass), the output format, the scratch buffer the synthesizers render into,
// and the list of synthesizers (one per song port) that share the pool. Its render pass runs
// once per 10 ms quantum from the mixer's pull.
//
// Locking: every call comes under the engine lock (the public entry points and the pull render
// take it), which serialises notes from the UI thread with rendering on the wave thread.
#pragma once

#include <cstdint>

#include "sound/engine/output/MeMixBuffers.h"
#include "sound/engine/voice/MeVoice.h"

struct MeEngine;
struct MeSynth;
struct MeSynthPort;

constexpr uint32_t ME_SYNTH_CLOCK_START = 10000;
constexpr uint32_t ME_SYNTH_PASS_US = 10000;
constexpr int32_t ME_SYNTH_MIN_FRAMES = 32;  // per 10 ms
constexpr int32_t ME_SYNTH_MAX_FRAMES = 560;

struct MeVoiceManager {
  MeEngine* engine;
  MeSynth* synths;          // attached, in attach order
  MeSampleFormat* formats;  // a copy of the output formats
  int32_t formatCount;
  int32_t frames;  // per 10 ms; 0 before a format is set
  uint32_t clock;  // microseconds, wraps
  MeVoice* pool;
  MeVoice* freeList;
  int32_t poolSize;
  int32_t budget;  // voices the synthesizers may use together
  int32_t inUse;
  int32_t* scratch;  // frames x channels words of the first format
};

// 5 no memory in *status.
MeVoiceManager* me_voice_manager_new(MeEngine* engine, int* status);
// Removes every synthesizer, frees the pool.
void me_voice_manager_free(MeVoiceManager* manager);
// The pool: `count` idle voices, all free; the budget becomes count. 4 for count <= 0, 7 when a
// pool exists already.
int me_voice_manager_create_voices(MeVoiceManager* manager, int32_t count);
// Attaches a song port: its synthesizer is made (reset, gain 1.0, normalisation count = pool
// size). 71 when attached already, 5 no memory.
int me_voice_manager_add(MeVoiceManager* manager, MeSynthPort* port);
// Kills and frees the port's voices and its synthesizer. 70 when not attached.
int me_voice_manager_remove(MeVoiceManager* manager, MeSynthPort* port);
// The synthesizer of a port, or null.
MeSynth* me_voice_manager_find(MeVoiceManager* manager, const MeSynthPort* port);

// The output formats: frames per 10 ms (rate / 100) must be 32..560, else 8; the scratch buffer
// is made and every voice prepared for the first format. The frame count in *frames.
int me_synth_set_format(MeVoiceManager* manager, const MeSampleFormat* formats, int32_t count, int32_t* frames);
// One 10 ms pass: clears `mix`, renders every synthesizer through its compressor into it, steps
// the song ports to the clock, then advances the clock.
void me_voice_manager_render(MeVoiceManager* manager, const MeMixBuffers* mix);

// Resets a voice and puts it back on the free list.
void me_voice_manager_give_back(MeVoiceManager* manager, MeVoice* voice);

// Wrap-safe age of a start time at `clock` (larger is older).
inline uint32_t me_voice_age(uint32_t clock, uint32_t startTime) { return clock - startTime; }
