// The output mixer: renders whole 10 ms quanta (the voice manager's pass, then the master limiter)
// into its mix buffers and converts them out in whatever pieces the host pulls. A pull of 500
// frames at 44100 Hz renders one quantum, delivers 441 frames, renders a second and delivers 59;
// the next pull starts with the 382 frames left of it.
#pragma once

#include <cstdint>

#include "sound/engine/io/MePort.h"
#include "sound/engine/output/MeConverters.h"
#include "sound/engine/output/MeDynamics.h"
#include "sound/engine/output/MeMixBuffers.h"

struct MeEngine;
struct MeVoiceManager;

// Called after each pull with the first output's buffer, its format and the frames pulled.
using MeMixerListener = void (*)(void* user, const void* buffer, const MeSampleFormat* format, int32_t frames);
// Called after each pull, directly or as a posted notice.
using MeMixerTick = void (*)(void* user);

struct MeMixerOutput {
  MeSampleFormat format;
  int32_t* mix;
  MeConverter convert;
  const int32_t* read;
  uint8_t* write;
};

struct MeMixer {
  MeEngine* engine;
  int32_t quantum;  // frames
  int32_t outputCount;
  MeMixerOutput* outputs;
  void** mixPointers;
  int32_t delivered;  // frames of the current quantum already converted out
  MeVoiceManager* manager;
  MeMixBuffers mix;
  MeSampleFormat* mixFormats;  // the internal formats (24-bit signed)
  MeMutexHandle tickLock;
  MeMixerTick tick;
  void* tickUser;
  uint8_t tickPosted;
  MeMutexHandle listenerLock;
  MeMixerListener listener;
  void* listenerUser;
  MeDynamics* master;
  uint8_t ready;
};

// Master limiter on: gain 1.0, ratio 10, threshold 0 dB, attack and release 0.05 s. Null with 5
// or 2 (no lock) in *status.
MeMixer* me_output_mixer_new(MeEngine* engine, int* status);
void me_output_mixer_free(MeMixer* mixer);
// Outputs in `formats`; with a voice manager the quantum is its frames per 10 ms and *frames gets
// it, without one the caller's *frames is the quantum and the mixer stays not ready. 8 when a
// format has no converter.
int me_mixer_configure(MeMixer* mixer, const MeSampleFormat* formats, int32_t count, int32_t* frames);
void me_mixer_set_voice_manager(MeMixer* mixer, MeVoiceManager* manager);
// 72 when `manager` is not the attached one.
int me_mixer_clear_voice_manager(MeMixer* mixer, MeVoiceManager* manager);
void me_mixer_set_listener(MeMixer* mixer, MeMixerListener listener, void* user);
void me_mixer_set_tick(MeMixer* mixer, MeMixerTick tick, void* user, int posted);
int me_mixer_set_dyn_params(MeMixer* mixer, const MeDynParam* list);
int me_mixer_get_dyn_params(MeMixer* mixer, MeDynParam* list);
void me_mixer_set_dyn_on(MeMixer* mixer, int on);
int me_mixer_dyn_on(const MeMixer* mixer);
// Fills request->buffers[i] (output i's format) with request->frames frames. 6 when not ready.
int me_mixer_pull(MeMixer* mixer, const MeMixBuffers* request);
