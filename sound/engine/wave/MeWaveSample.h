// Wave samples: the PCM data of one wave with its playback parameters, always followed by one
// guard frame so that interpolation may read one frame past the end.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeIdentity.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/wave/MeWaveFormat.h"

struct MeInterface;

// Statuses of wave loading and frame access.
constexpr int ME_E_WAVE_UNDECODABLE = 52;  // the compression cannot be turned into PCM
constexpr int ME_E_WAVE_LAST_FRAMES = 54;  // no PCM data, or the frames reach the last one
constexpr int ME_E_WAVE_NO_FRAMES = 55;    // no data, or the first frame is past the end

// How a region or a sample plays its frames.
struct MeSampleParams {
  uint8_t loopKind;     // MeLoopKind
  uint8_t releaseLoop;  // 1: the loop is left when the note is released
  int16_t fineTune;     // cents
  uint16_t unityNote;
  uint32_t gain;      // 16.16
  int32_t loopStart;  // frames
  int32_t loopEnd;    // frames, inclusive
  int32_t loopPlayCount;
};

void me_sample_params_init(MeSampleParams* params);
// A loop fits a sample of `frames` frames when 0 <= start < end <= frames - 1.
int me_sample_loop_fits(const MeSampleParams* params, int32_t frames);
// Bytes of one frame: channels up to 8 bits, 4 x channels above 16 bits, else 2 x channels.
int32_t me_sample_bytes_per_frame(const MeSampleFormat* format);

enum MeWaveStorage : uint8_t { ME_WAVE_STORAGE_NONE = 0, ME_WAVE_STORAGE_COPY = 1, ME_WAVE_STORAGE_MAPPED = 2 };

struct MeWaveSample;

struct MeWaveSampleOps {
  void (*destroy)(MeWaveSample* sample);
  int (*get_frames)(MeWaveSample* sample, int32_t first, int32_t last, const uint8_t** out, int32_t* count);
};

struct MeWaveSample {
  const MeWaveSampleOps* ops;
  MeIdentity identity;
  MeSampleParams params;
  MeCuePoint* cues;  // owned
  int32_t cueCount;
  MeSampleFormat format;
  uint32_t compression;
  MeInterface* decoder;  // one reference held, or null
  int32_t frameCount;
  int32_t byteCount;
  uint8_t storage;   // MeWaveStorage
  MeStream* source;  // held while the data is mapped from it
  uint8_t* data;
};

MeWaveSample* me_wave_sample_new();
void me_wave_sample_free(MeWaveSample* sample);
// Takes over the description in `format` (its cue points and decoder move to the sample) and
// loads the data from `source`, decoding compressed data to PCM (52 when nothing decodes).
int me_wave_load(MeWaveSample* sample, MeWaveFormat* format, MeStream* source, const MeIdentity* identity);
// Frames first..last: a pointer to frame `first` and the number of frames that may be read there.
// 0 while `last` lies before the last frame; from the last frame on 54, and the count runs to the
// guard frame; 55 when `first` is past the end; 54 when the sample holds no PCM data.
int me_wave_get_frames(MeWaveSample* sample, int32_t first, int32_t last, const uint8_t** out, int32_t* count);

using MeGetFramesFn = int (*)(MeWaveSample* sample, int32_t first, int32_t last, const uint8_t** out, int32_t* count);
// The engine's frame access of PCM samples, as their operations tables hold it.
MeGetFramesFn me_wave_sample_get_frames_entry();
