// The audio sink: the engine's side of the host's audio output. It learns the host's format
// through the port's audio callbacks, configures the mixer for it, opens and closes the host's
// stream, and is what the host's buffer fill renders through (me_render).
#pragma once

#include <cstdint>

#include "sound/engine/output/MeMixBuffers.h"

struct MeEngine;
struct MeMixer;

struct MeAudioSink {
  MeEngine* engine;
  void* port;  // the engine's host record (the port's audio callbacks take it)
  void* host;  // the host player the attach callback gave, or null
  MeMixer* mixer;
  int32_t outputCount;  // 1
  MeSampleFormat* formats;
  uint8_t open;
};

// Null when out of memory.
MeAudioSink* me_sink_new(MeEngine* engine, void* port);
// Stops, detaches from the host and frees.
void me_sink_free(MeAudioSink* sink);
// The host player and its format. 81 when the host has no audio output, 8 for a format it refuses.
int me_sink_attach(MeAudioSink* sink);
// Every format must pass the host's check (8); an open stream is closed and opened again; an
// attached mixer is configured again.
int me_sink_set_formats(MeAudioSink* sink, const MeSampleFormat* formats, int32_t count, int32_t* frames);
// 6 without host, 7 while the stream is open.
int me_sink_attach_mixer(MeAudioSink* sink, MeMixer* mixer);
void me_sink_detach_mixer(MeAudioSink* sink);
// 6 without host or mixer, 80 when open already; else the host's open, mapped.
int me_sink_start(MeAudioSink* sink);
int me_sink_stop(MeAudioSink* sink);
// 6 without host, 4 for an index out of range, 3 for a null output.
int me_sink_get_format(const MeAudioSink* sink, int32_t index, MeSampleFormat* out);
// One pull of the mixer into `buffers` (one per output).
int me_sink_render(MeAudioSink* sink, void** buffers, int32_t count, int32_t frames);
// The host's buffer fill: renders `frames` frames into `buffer` under the engine lock; when that
// fails the buffer is silence (0x80 bytes for 8-bit unsigned, else 0). The status of the render.
int me_render(MeAudioSink* sink, void* buffer, int32_t frames);
