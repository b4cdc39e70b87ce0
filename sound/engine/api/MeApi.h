// The media engine's public interface: the only header the MIDI players include. Three kinds of
// opaque handle (a mixer with its banks, synthesizer and output; a MIDI player on a mixer; a MIDI
// port of a player) and free functions on them. Every function takes the engine lock of the
// handle's mixer for its whole duration, so the UI thread and the wave threads may call in at
// once; a caller holding a wave player's lock may call in, never the other way round.
//
// Results: 0 for success or one of the MeResult codes below. Functions that make a handle or read
// a value give their result through `result` or an out-parameter.
//
// Opening: me_mixer_open_with_bank (29: me_dispatch_events once) -> me_player_new ->
// me_midi_open_port(0) -> me_output_start. Closing: destroy the port, the player, then
// me_output_stop and destroy the mixer. A port goes before its player, a player before its mixer.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"

struct MeHandle;  // any of the three kinds
struct MeSongPort;
struct MeMidiEvent;
struct MeAudioSink;

enum MeHandleKind : uint32_t { ME_HANDLE_PLAYER = 5, ME_HANDLE_PORT = 6, ME_HANDLE_MIXER = 8 };
constexpr uint32_t ME_HANDLE_TAG = 0x7D3C51;

enum MeResult : int {
  ME_R_OK = 0,
  ME_R_FAILED = 1,
  ME_R_UNSUPPORTED = 2,
  ME_R_WRONG_KIND = 4,
  ME_R_BAD_HANDLE = 5,
  ME_R_NULL = 6,
  ME_R_RANGE = 7,
  ME_R_NOT_FOUND = 8,
  ME_R_NOT_READY = 9,
  ME_R_BUSY = 10,
  ME_R_NO_MEMORY = 11,
  ME_R_MALFORMED = 16,
  ME_R_TYPE_REFUSED = 23,
  ME_R_NO_SONG = 24,
  ME_R_WRONG_STATE = 25,
  ME_R_NO_OUTPUT = 28,
  ME_R_NO_WORKER = 29,  // not a failure: the host dispatches engine events itself
  ME_R_BANK_LOADED = 32,
  ME_R_SATURATED = 37,
};

// Media type numbers (the engine's four-character codes by number).
enum MeMediaType : int {
  ME_MEDIA_AAC = 50,
  ME_MEDIA_AIFF,
  ME_MEDIA_SND,
  ME_MEDIA_BBI,
  ME_MEDIA_BSB,
  ME_MEDIA_DLS,
  ME_MEDIA_DLSM,
  ME_MEDIA_BEGI,
  ME_MEDIA_JTS,
  ME_MEDIA_MPG4,
  ME_MEDIA_MPG3,
  ME_MEDIA_IREZ,
  ME_MEDIA_RTX,
  ME_MEDIA_MMMD,
  ME_MEDIA_MIDI,
  ME_MEDIA_SMS,
  ME_MEDIA_AIFF_LOWER,
  ME_MEDIA_XMF,
};
// 0 for an unknown code or type.
int me_media_type_of_code(uint32_t code);
uint32_t me_media_code_of_type(int type);
// The public result for an internal engine status.
int me_result_of_status(int status);

// Time conversions: ms and 16.16 seconds.
int32_t me_ms_to_fixed_seconds(uint32_t ms);
int32_t me_signed_ms_to_fixed_seconds(int32_t ms);
uint32_t me_fixed_seconds_to_ms(int32_t seconds);
// SMPTE frame-rate codes.
constexpr char ME_SMPTE_24 = '<';
constexpr char ME_SMPTE_25 = '=';
constexpr char ME_SMPTE_30 = '>';
struct MeSmpteTime {
  uint32_t hours;
  uint8_t minutes;
  uint8_t seconds;
  uint8_t frames;
  uint8_t hundredths;
};
// 7 for an unknown rate code.
int me_smpte_from_ms(uint32_t ms, char rateCode, MeSmpteTime* out);

// Handles.
int me_handle_destroy(MeHandle* handle);
// The interface table of a four-character code ("play", "load", "midi", "beat", "rsrc", "term" on a
// player; "hear", "drcc" on a port; "drcc" on a mixer).
int me_handle_get_interface(MeHandle* handle, uint32_t code, const void** out);
void me_api_enter(MeHandle* handle);
void me_api_leave(MeHandle* handle);

// Mixer. `host` is the host player: it starts with a MePortAudioHost record (io/MePort.h).
MeHandle* me_mixer_open_with_bank(void* host, const YWCHAR* bankPath, int mediaType, int* result);
MeHandle* me_mixer_new(int32_t voices, int32_t reserved, int attachOutput, void* host, int* result);
constexpr int32_t ME_BANK_APPEND = 0xFFFF;
int me_mixer_load_bank(MeHandle* mixer, const YWCHAR* path, int mediaType, int32_t index);
int me_dispatch_events(MeHandle* mixer);
int me_output_start(MeHandle* mixer);
int me_output_stop(MeHandle* mixer);

// Player.
// Called while a song is prepared with the song's port (route events with me_route_event) and the
// stage: 2 after the tick-0 non-note events, 3 after the tick-0 notes, -1 after the whole scan.
using MeSongEventCallback = void (*)(void* user, MeSongPort* port, int stage);
MeHandle* me_player_new(MeHandle* mixer, int* result);
int me_set_event_callback(MeHandle* player, MeSongEventCallback callback, void* user);
// Without `copy` the bytes are read in place and must outlive the song. Type 0: any.
int me_load_memory(MeHandle* player, const void* data, int mediaType, int32_t length, int copy);
int me_load_unload(MeHandle* player);
int me_play_start(MeHandle* player);
int me_play_stop(MeHandle* player, int32_t fadeMs);  // 0..6000, 0 at once
int me_play_get_duration(MeHandle* player, uint32_t* ms);
int me_play_set_position(MeHandle* player, uint32_t ms);
int me_play_get_position(MeHandle* player, uint32_t* ms);
MeHandle* me_midi_open_port(MeHandle* player, int32_t number, int* result);
int me_midi_get_tick_length(MeHandle* player, uint32_t* ticks);
int me_midi_seek_tick(MeHandle* player, uint32_t tick);

// Port sends: times are ms from now, 0 at once.
int me_note_on(MeHandle* port, int channel, int key, int velocity, uint32_t timeMs);
int me_note_off(MeHandle* port, int channel, int key, int velocity, uint32_t timeMs);
int me_controller(MeHandle* port, int channel, int controller, int value, uint32_t timeMs);
int me_program_change(MeHandle* port, int channel, int program, uint32_t timeMs);
int me_pitch_bend(MeHandle* port, int channel, int value14, uint32_t timeMs);
// `data` from its 0xF0 to its closing 0xF7, `length` bytes in all.
int me_system_exclusive(MeHandle* port, const uint8_t* data, int32_t length, uint32_t timeMs);
int me_all_notes_off(MeHandle* port, uint32_t timeMs);
// One MIDI message; a system exclusive message (status 0xF0) comes in `sysex`, `sysexLength`
// bytes from its 0xF0 to its 0xF7.
int me_midi_send(MeHandle* port, int status, int data1, int data2, const uint8_t* sysex, int32_t sysexLength,
                 uint32_t timeMs);
// Routes one event through a song port at once (from the song callback).
int me_route_event(MeSongPort* port, const MeMidiEvent* event);
// The host's buffer fill (declared with the output stage).
int me_render(MeAudioSink* sink, void* buffer, int32_t frames);
