// A song port: one MIDI port of a player. Every event of its song, and every event the host
// sends, passes through here on its way to the synthesizer: a time-ordered queue, the controller
// state of the 16 channels, the mute, solo and scalable-polyphony masks, the output level with
// its fades, and the sink mode that decides whether events sound (1), are scanned for the
// instruments they need (2) or are applied silently (3).
//
// The port is what the synthesizer knows as its MeSynthPort: after each 10 ms render pass the
// synthesizer calls its step with the clock (microseconds, wrapping), and the step runs the
// attached sequencer and the queue up to that time.
//
// Locks, always in this order: the engine lock, the port lock, the sequencer lock, the queue
// lock. The calls below take the engine lock themselves, so they may come from any thread.
#pragma once

#include <cstdint>

#include "sound/engine/midi/MeMidiEvent.h"
#include "sound/engine/songport/MeChannel.h"
#include "sound/engine/songport/MeMidiQueue.h"
#include "sound/engine/synth/MeSynthPort.h"

struct MeBankMap;
struct MeEngine;
struct MeListener;
struct MeReceiver;
struct MeSequencer;
struct MeVoiceManager;

enum MeSinkMode : uint8_t {
  ME_SINK_NONE = 0,
  ME_SINK_SOUNDING = 1,
  ME_SINK_PRESCAN = 2,
  ME_SINK_SILENT = 3,
};

constexpr int32_t ME_LEVEL_UNITY = 0x10000;
constexpr int32_t ME_FADE_MAX_RATE = 0xA0000;  // per second
constexpr int32_t ME_FADE_MIN_TIME = 656;      // 0.01 s in 16.16
constexpr uint16_t ME_TAG_HOST = 0xFFFF;       // events from the host's interface
constexpr uint16_t ME_ALL_CHANNELS = 0xFFFF;
constexpr uint16_t ME_BANK_FEATURE_2 = 121 << 7 | 6;
constexpr uint8_t ME_PROGRAM_FEATURE_2 = 124;

// Events the port posts for its feature channels (kind: 2 or 4 for the masks, else the mask
// bits of a manufacturer message).
enum MeFeatureCode : uint8_t { ME_FEATURE_DATA = 0, ME_FEATURE_ON = 2, ME_FEATURE_OFF = 3, ME_FEATURE_VALUE = 4 };

// A program a song uses, found by the prescan, with the notes played on it.
struct MeProgramRecord {
  uint16_t bank;
  uint8_t program;
  uint32_t notes[4];
  MeProgramRecord* next;
};

struct MeSpMidiEntry {
  uint8_t channel;
  uint8_t voices;  // cumulative
};

struct MeSongPort {
  MeSynthPort synthPort;  // first: the synthesizer holds the port through it
  int16_t refs;
  MeEngine* engine;
  MeVoiceManager* manager;  // the synthesizer's voice manager; null for none
  MeBankMap* bankMap;       // the instruments of the port's songs
  MeSequencer* sequencer;   // attached, not held
  MeSongPort* next;         // in its song's port list
  uint32_t clock;           // of the last step
  uint8_t active;           // sink mode 1
  uint8_t chase;            // while the start chase runs
  uint8_t contentKind;
  uint8_t defaultGmMode;
  // Output level, all 16.16.
  int32_t level;
  int32_t rate;  // per second
  int32_t target;
  int32_t pausedRate;
  int32_t savedLevel;  // before a stop fade
  uint8_t stopAfterFade;
  // Scalable polyphony.
  uint8_t spMidiOn;
  uint8_t spCount;
  MeSpMidiEntry spTable[ME_CHANNELS];
  uint16_t playable;
  uint16_t muteMask;
  uint16_t soloMask;
  uint16_t featureMask[2];  // features 2 and 3
  uint8_t featureSwitch[3];
  uint8_t usesFeature[3];
  // Sink.
  uint8_t sinkMode;
  uint8_t measurePolyphony;
  MeReceiver* sink;
  int32_t peak;  // measured peak polyphony level, -1 none
  MeMidiQueue queue;
  uint32_t watched[4];  // controllers with a listener
  MeListener* controllerListeners[128];
  MeListener* sysexListener;
  MeListener* featureListener;
  MeChannelState channels;
  MeProgramRecord* records;
  MeProgramRecord* channelRecord[ME_CHANNELS];
  MeMutexHandle lock;
};

// A port over the engine's banks, attached to the voice manager when one is given. 5 no memory.
MeSongPort* me_port_new(MeEngine* engine, MeVoiceManager* manager, int* status);
void me_port_addref(MeSongPort* port);
// The last release frees the port.
void me_port_release(MeSongPort* port);
// The creator's release: detaches the port from the synthesizer (which drops its reference).
void me_port_close(MeSongPort* port);

// After a render pass: the sequencer and the queue up to `clock`, then the fade.
void me_port_step(MeSongPort* port, uint32_t clock);
// Queues a copy of the event (time 0: immediate, else a synthesizer clock time). 75 when the
// queue cannot take it.
int me_port_queue_event(MeSongPort* port, const MeMidiEvent* event);
// Routes one event at once through the channel state to the sink.
int me_route_event(MeSongPort* port, const MeMidiEvent* event);
// 4 for an unknown mode; on failure the mode is 0 and the port has no sink.
int me_port_set_sink_mode(MeSongPort* port, int mode);
// Whether a note tracker measures the next prescan's loudness (on at creation).
void me_port_set_measure_polyphony(MeSongPort* port, int on);

// Fades: `time` in 16.16 seconds; below 0.01 s the level is set at once. 10 while a stop fade
// runs, unless this one is an immediate stop.
int me_port_set_fade(MeSongPort* port, int32_t target, int32_t time, int stopAfter);
void me_port_set_level(MeSongPort* port, int32_t level);
void me_port_pause_fade(MeSongPort* port);
void me_port_resume_fade(MeSongPort* port);
void me_port_cancel_fade(MeSongPort* port);

// Releases (notes off) or kills (sound off) every voice of the port, after the feature events.
int me_port_notes_off(MeSongPort* port);
int me_port_all_sound_off(MeSongPort* port);
// One channel, as controllers 123 and 120 do.
int me_port_channel_notes_off(MeSongPort* port, int channel);
int me_port_channel_sound_off(MeSongPort* port, int channel);
// The voices started by one track (mute and solo), after the off event of every feature.
int me_port_release_track(MeSongPort* port, uint16_t track);
// Channel state to the default mode, SP-MIDI table cleared, feature masks 0, synthesizer reset.
int me_port_reset(MeSongPort* port);
// Sets the GM mode and fully resets the channels (from the receivers' system exclusive).
void me_port_set_gm_mode(MeSongPort* port, uint8_t mode);
void me_port_set_content_kind(MeSongPort* port, uint8_t kind);

// Scalable polyphony: the switch, and a table message (pairs {channel, cumulative voices}, at
// most 32 bytes; 12 and the table cleared when malformed).
int me_port_set_sp_midi(MeSongPort* port, int on);
int me_port_apply_sp_midi_table(MeSongPort* port, const uint8_t* pairs, int32_t length);

// Listeners (the port takes ownership; null removes): a controller's values (channel, track,
// controller, value), system exclusive messages, feature events (kind, code << 24 | value).
int me_port_set_controller_listener(MeSongPort* port, int controller, MeListener* listener);
void me_port_set_sysex_listener(MeSongPort* port, MeListener* listener);
void me_port_set_feature_listener(MeSongPort* port, MeListener* listener);
// Posts a feature event for the mask bits the port's switches let through.
void me_port_post_feature(MeSongPort* port, int kind, int code, int32_t value);

// Channel state.
int me_port_controller_value(MeSongPort* port, int channel, int number);
int me_port_rpn_value(MeSongPort* port, int channel, int parameter);
// Whether notes of the channel reach the sink.
int me_port_channel_playable(const MeSongPort* port, int channel);
// The song time of the attached sequencer in milliseconds (0 without one).
uint32_t me_port_song_ms(const MeSongPort* port);

// Prescan records.
MeProgramRecord* me_port_find_record(MeSongPort* port, uint16_t bank, uint8_t program, int add);
void me_port_free_records(MeSongPort* port);
