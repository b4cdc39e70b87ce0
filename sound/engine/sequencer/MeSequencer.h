// The sequencer: reads the tracks of a loaded song through the engine's MIDI file feeder and
// sends their events to its song port on time. Time comes from the synthesizer: the port's step
// calls me_seq_render_step with the synthesizer's clock after every 10 ms render pass.
//
// Positions are ticks x 256; the song time is kept in microseconds and reported in ms. The tick
// rate (ticks x 256 per microsecond, 32.32) follows every tempo change.
//
// Every call below takes the engine lock and then the sequencer lock, so the host may call them
// from any thread while another renders.
#pragma once

#include <cstdint>

#include "sound/engine/sequencer/MeTempoMap.h"
#include "sound/engine/io/MePort.h"
#include "sound/engine/util/MeListener.h"

struct MeEngine;
struct MeInterface;
struct MeResource;
struct MeSongPort;

// The host's song callback, called while a song is prepared with its event sink (route events
// with me_route_event) and the stage: 2 after the tick-0 non-note events, 3 after the tick-0 note
// events, -1 after the whole song was scanned.
using MeSongCallback = void (*)(void* user, MeSongPort* sink, int stage);

// Track flags.
constexpr uint8_t ME_TRACK_MUTED = 1;
constexpr uint8_t ME_TRACK_SOLOED = 2;
constexpr uint8_t ME_TRACK_SILENCED = 4;  // its voices were released for a mute or solo change
constexpr uint8_t ME_TRACK_ENDED = 8;
constexpr uint8_t ME_TRACK_SKIP_NOTES = 16;  // at the next step: it became audible again

// States and pending actions.
enum MeSeqState : uint8_t { ME_SEQ_STOPPED = 0, ME_SEQ_PLAYING = 1, ME_SEQ_PAUSED = 2 };
enum MeSeqPending : uint8_t { ME_PENDING_NONE = 0, ME_PENDING_CHASE = 1, ME_PENDING_REWIND = 2 };

constexpr uint32_t ME_SEQ_PLAY_RATE_UNITY = 0x10000;

struct MeSeqTrack {
  MeSeqTrack* next;
  uint32_t endTick;
  uint16_t index;
  uint8_t flags;
};

struct MeSeqOutput {
  MeSeqTrack* tracks;
  MeSongPort* port;
  uint8_t started;  // the first step after a start or seek has remembered its clock
  uint32_t firstClock;
  uint32_t lastClock;
  uint64_t position;  // ticks x 256
  uint32_t fraction;  // below the position's last bit, 32 bits
  uint64_t songUs;    // song time
};

struct MeSeqMarker {
  uint32_t tick;
  const uint8_t* text;  // in the song's bytes
  uint32_t length;
};

struct MeTimedCallback {
  uint32_t ms;
  MeHolderFn callback;  // (user, ms, tick, 0)
  void* user;
  MeTimedCallback* next;  // by time
};

struct MeSequencer {
  MeEngine* engine;
  MeInterface* reader;
  MeSeqTrack* tracks;  // trackCount entries, linked in order
  uint16_t trackCount;
  uint16_t running;
  int16_t soloCount;
  MeSeqOutput output;  // one port is driven
  uint16_t division;
  uint32_t tempo;
  uint64_t tickRate;  // ticks x 256 per microsecond, 32.32
  uint32_t playRate;  // 16.16
  MeTempoMap tempoMap;
  uint8_t loaded;
  uint8_t loop;
  uint8_t pending;
  uint8_t state;
  MeMutexHandle lock;
  int32_t loopCount;  // 0: endless
  int32_t loopsPlayed;
  uint32_t duration;  // ms
  uint32_t tickLength;
  MeSeqMarker* markers;
  int32_t markerCount;
  int32_t markerCapacity;
  // Listeners (owned): position (ms, tick), loop (loops played; answer 1 to loop), marker (ms,
  // marker index), stop, meta (type, length, data, track).
  MeListener* positionListener;
  MeListener* loopListener;
  MeListener* markerListener;
  MeListener* stopListener;
  MeListener* metaListener;
  MeTimedCallback* timed;
};

// 5 no memory.
MeSequencer* me_seq_new(MeEngine* engine, int* status);
void me_seq_free(MeSequencer* seq);

// Opens a feeder for the song and attaches the sequencer to the port. 7 when loaded already.
int me_seq_load(MeSequencer* seq, MeResource* song, MeSongPort* port);
void me_seq_unload(MeSequencer* seq);
// The twelve steps that load a song's instruments and apply its tick-0 state. 12 for a bad tempo
// event.
int me_seq_prepare(MeSequencer* seq, MeSongCallback callback, void* user);

void me_seq_start(MeSequencer* seq);
// With `rewind` the rewind waits for the next render step.
void me_seq_stop(MeSequencer* seq, int rewind);
void me_seq_pause(MeSequencer* seq);
void me_seq_resume(MeSequencer* seq);
// A silent chase to the position: controllers, programs and tempo brought up to date, no notes.
int me_seq_seek(MeSequencer* seq, uint32_t ms, uint32_t tick);
int me_seq_seek_ms(MeSequencer* seq, uint32_t ms);
int me_seq_seek_tick(MeSequencer* seq, uint32_t tick);
// 7 for a BPM of 0.
int me_seq_set_bpm(MeSequencer* seq, uint32_t bpm);
void me_seq_set_tempo(MeSequencer* seq, uint32_t tempo);
void me_seq_set_play_rate(MeSequencer* seq, uint32_t rate);

void me_seq_render_step(MeSequencer* seq, MeSongPort* port, uint32_t clock);

// 4 for a track index at or beyond the track count.
int me_seq_mute(MeSequencer* seq, uint32_t track, int on);
int me_seq_solo(MeSequencer* seq, uint32_t track, int on);
int me_seq_is_muted(MeSequencer* seq, uint32_t track, int* out);
int me_seq_is_soloed(MeSequencer* seq, uint32_t track, int* out);

void me_seq_set_loop(MeSequencer* seq, int on, int32_t count);
// Listeners: the sequencer owns what it is given (null removes).
void me_seq_set_position_listener(MeSequencer* seq, MeListener* listener);
void me_seq_set_loop_listener(MeSequencer* seq, MeListener* listener);
void me_seq_set_marker_listener(MeSequencer* seq, MeListener* listener);
void me_seq_set_stop_listener(MeSequencer* seq, MeListener* listener);
void me_seq_set_meta_listener(MeSequencer* seq, MeListener* listener);
// Timed callbacks keyed by their song time: 10 when one is set at that time already; removing
// at a time without one gives 8.
int me_seq_add_timed(MeSequencer* seq, uint32_t ms, MeHolderFn callback, void* user);
int me_seq_remove_timed(MeSequencer* seq, uint32_t ms);

// Read without a lock: call under the engine lock.
uint32_t me_seq_song_ms(const MeSequencer* seq);
uint32_t me_seq_tick(const MeSequencer* seq);

// Meta events: flags bit 0 scan, bit 1 notify, bit 2 apply tempo.
constexpr int ME_META_SCAN = 1;
constexpr int ME_META_NOTIFY = 2;
constexpr int ME_META_APPLY = 4;
int me_seq_handle_meta(MeSequencer* seq, MeSeqTrack* track, uint32_t tick, const uint8_t* meta, int flags);
