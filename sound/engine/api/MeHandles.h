// The handles behind the public interface and their interface tables. A handle is read only after
// me_handle_check has found its header valid.
#pragma once

#include <cstdint>

#include "sound/engine/api/MeApi.h"
#include "sound/engine/output/MeDynamics.h"
#include "sound/engine/util/MeEvent.h"

struct MeEngine;
struct MeMixer;
struct MeSong;
struct MeVoiceManager;

// Set once per kind of handle, so me_handle_destroy and me_handle_get_interface work without
// knowing which kind they were given.
struct MeHandleOps {
  void (*destroy)(MeHandle* handle);
  int (*get_interface)(MeHandle* handle, uint32_t code, const void** out);  // internal status
};

struct MeHandle {
  uint32_t kind;
  uint32_t tag;
  MeHandle* owner;  // the mixer whose engine lock guards this handle
  const MeHandleOps* ops;
};

// One loaded bank file in a mixer's list. The node owns its copy of the path, and both are freed
// with the mixer. me_mixer_load_bank searches the list to refuse the same path twice.
struct MeBankPath {
  YWCHAR* path;
  MeBankPath* next;
};

// The header must stay the first member, because a MeHandle pointer is cast straight to this type
// and back.
struct MeMixerHandle {
  MeHandle header;
  // Created first and destroyed last, since the synthesizer and the output mixer are both built on
  // it.
  MeEngine* engine;
  MeMixer* output;
  MeVoiceManager* synth;
  MeBankPath* banks;
  // Handed to the engine when it is created and again when it is destroyed; the mixer does not
  // free it.
  void* host;
};

// The header comes first for the same cast as in the mixer handle. The interface slots take this
// type directly and read the song without a null check, so the song must be set before a slot is
// called.
struct MePlayerHandle {
  MeHandle header;
  MeMixerHandle* mixer;
  MeSong* song;
  MeSongEventCallback callback;
  void* callbackUser;
  void* loopUser;
  void* stopUser;
  void* markerUser;
  // The user pointer given with the position listener, kept so that it can be read back. It is
  // null again once the listener is removed with a null callback.
  void* positionUser;
  void* metaUser;
  uint8_t* copy;  // the song's bytes when loaded with the copy flag
  uint8_t resourceOption;
  char smpte;
};

// The header comes first here too, so that a port can be passed as a plain MeHandle.
struct MePortHandle {
  MeHandle header;
  MePlayerHandle* player;
  MeSong* song;  // one reference held
  MeSongPort* port;
};

// 5 for null or a bad header, 4 for another kind; the handle in *out only for 0.
int me_handle_check(MeHandle* handle, uint32_t kind, MeHandle** out);
// Expects a handle whose header has already been found valid, since it reads the owner field at
// once. Callers must allow for a null result.
MeEngine* me_handle_engine(MeHandle* checked);
// Zeroes kind and tag so that later header checks refuse the handle. It frees nothing.
void me_handle_clear(MeHandle* handle);
// The engine lock held for a scope (the owner's, null-safe).
struct MeApiScope {
  MeHandle* handle;
  // Entering and leaving both check the header again. If the handle were cleared inside the scope,
  // the destructor would skip the unlock and the lock would stay held, so a handle must not be
  // destroyed under its own scope.
  explicit MeApiScope(MeHandle* h) : handle(h) { me_api_enter(h); }
  ~MeApiScope() { me_api_leave(handle); }
  MeApiScope(const MeApiScope&) = delete;
  MeApiScope& operator=(const MeApiScope&) = delete;
};

// Interface tables. Slots return internal statuses; the wrappers translate them.
struct MeLoadTable {
  int (*load_file)(MePlayerHandle* p, const YWCHAR* path, int type, int32_t offset, int32_t length);
  int (*load_memory)(MePlayerHandle* p, const void* data, int type, int32_t length, int copy);
  int (*unload)(MePlayerHandle* p);
  int (*media_type)(MePlayerHandle* p, int* out);
};

using MeTimedFn = void (*)(void* user, int32_t ms, int32_t tick, int32_t unused);

// The tables are filled by position, so the order of the slots here must match the order in each
// table's definition. Two neighbours with the same signature can be swapped without a compile
// error.
struct MePlayTable {
  int (*is_prepared)(MePlayerHandle* p);
  int (*start)(MePlayerHandle* p);
  int (*stop)(MePlayerHandle* p, int32_t fadeMs);
  int (*is_active)(MePlayerHandle* p, int* out);
  int (*is_stopped)(MePlayerHandle* p, int* out);
  int (*is_paused)(MePlayerHandle* p, int* out);
  int (*pause)(MePlayerHandle* p);
  int (*resume)(MePlayerHandle* p);
  int (*fade)(MePlayerHandle* p, int32_t perMille, int32_t ms);
  int (*set_loop)(MePlayerHandle* p, int on);
  int (*get_loop)(MePlayerHandle* p, int* out);
  int (*loops_played)(MePlayerHandle* p, int32_t* out);
  int (*set_loop_count)(MePlayerHandle* p, int32_t count);
  int (*get_loop_count)(MePlayerHandle* p, int32_t* out);
  int (*duration)(MePlayerHandle* p, uint32_t* ms);
  int (*set_position)(MePlayerHandle* p, uint32_t ms);
  int (*position)(MePlayerHandle* p, uint32_t* ms);
  int (*set_smpte_rate)(MePlayerHandle* p, char code);
  int (*get_smpte_rate)(MePlayerHandle* p, char* out);
  int (*smpte_position)(MePlayerHandle* p, MeSmpteTime* out);
  int (*set_loop_listener)(MePlayerHandle* p, MeResultFn callback, void* user);
  int (*loop_user)(MePlayerHandle* p, void** out);
  int (*add_timed)(MePlayerHandle* p, uint32_t ms, MeTimedFn callback, void* user);
  int (*remove_timed)(MePlayerHandle* p, uint32_t ms);
  int (*set_stop_listener)(MePlayerHandle* p, MeNoticeFn callback, void* user);
  int (*stop_user)(MePlayerHandle* p, void** out);
  int (*marker_count)(MePlayerHandle* p, int32_t* out);
  int (*marker_id)(MePlayerHandle* p, int32_t index, int32_t* out);
  int (*marker_text)(MePlayerHandle* p, int32_t id, char** out);  // free with me_free
  int (*marker_time)(MePlayerHandle* p, int32_t id, uint32_t* ms);
  int (*seek_marker)(MePlayerHandle* p, int32_t id);
  int (*set_marker_listener)(MePlayerHandle* p, MePairFn callback, void* user);
  int (*marker_user)(MePlayerHandle* p, void** out);
};

struct MeMidiTable {
  int (*track_count)(MePlayerHandle* p, int32_t* out);
  int (*port_count)(MePlayerHandle* p, int32_t* out);
  int (*open_port)(MePlayerHandle* p, int32_t number, MeHandle** out);
  // Tracks with bit 15 set are refused by both setters, for mute and for solo.
  int (*set_mute)(MePlayerHandle* p, uint32_t track, int on);
  int (*is_muted)(MePlayerHandle* p, uint32_t track, int* out);
  int (*set_solo)(MePlayerHandle* p, uint32_t track, int on);
  int (*is_soloed)(MePlayerHandle* p, uint32_t track, int* out);
  int (*tick_length)(MePlayerHandle* p, uint32_t* out);
  // Accepts 0 up to and including the song's tick length, so seeking to the very end is allowed.
  int (*seek_tick)(MePlayerHandle* p, uint32_t tick);
  int (*tick)(MePlayerHandle* p, uint32_t* out);
  int (*ticks_per_quarter)(MePlayerHandle* p, int32_t* out);
  int (*set_sp_midi)(MePlayerHandle* p, int on);
  int (*sp_midi)(MePlayerHandle* p, int* out);
  int (*set_position_listener)(MePlayerHandle* p, MePairFn callback, void* user);
  int (*position_user)(MePlayerHandle* p, void** out);
  int (*set_meta_listener)(MePlayerHandle* p, MeMetaFn callback, void* user);
  int (*meta_user)(MePlayerHandle* p, void** out);
};

struct MeBeatTable {
  // The rate is 0 to 10000 per mille, where 1000 becomes 0x10000, the value 1.0 in 16.16.
  int (*set_rate)(MePlayerHandle* p, int32_t perMille);
  int (*get_rate)(MePlayerHandle* p, int32_t* out);
  int (*tempo)(MePlayerHandle* p, uint32_t* usPerQuarter);
  int (*set_bpm)(MePlayerHandle* p, uint32_t bpm);
  int (*bpm)(MePlayerHandle* p, uint32_t* out);
};

struct MeRsrcTable {
  // Gives the song's resource object itself, not its bytes, along with the length of its stream.
  // No reference is added, so the pointer must not be used after the song lets the resource go.
  int (*resource)(MePlayerHandle* p, const void** data, int32_t* size);
  int (*set_option)(MePlayerHandle* p, uint8_t value);
  int (*get_option)(MePlayerHandle* p, uint8_t* out);
};

// `which` runs from 1 to 3 and selects entry `which - 1` of the port's arrays. Other numbers
// return status 1.
struct MeTermTable {
  int (*set_switch)(MePlayerHandle* p, int which, int on);
  int (*get_switch)(MePlayerHandle* p, int which, int* out);
  int (*uses_feature)(MePlayerHandle* p, int which, int* out);
};

struct MeHearTable {
  int (*set_level)(MePortHandle* p, int32_t perMille);
  int (*get_level)(MePortHandle* p, int32_t* out);
  int (*set_pan)(MePortHandle* p, int32_t perMille);
  int (*get_pan)(MePortHandle* p, int32_t* out);
  int (*set_priority)(MePortHandle* p, int32_t priority);
  int (*get_priority)(MePortHandle* p, int32_t* out);
};

// On a port the synthesizer's compressor; on a mixer the master limiter.
struct MeDrccTable {
  // These slots take a plain MeHandle because ports and mixers share the table type. Each
  // implementation casts to its own handle type, so a table must only be used with the kind of
  // handle that returned it.
  int (*set)(MeHandle* h, uint32_t id, int32_t value);
  int (*get)(MeHandle* h, uint32_t id, int32_t* out);
  // The list has no count; an entry with id 0 closes it, as the single-value slots of the mixer
  // table show.
  int (*set_list)(MeHandle* h, const MeDynParam* list);
  int (*get_list)(MeHandle* h, MeDynParam* list);
};

extern const MeLoadTable me_player_load_table;  // the player's own: unload detaches the meta listener
extern const MeLoadTable me_common_load_table;
extern const MePlayTable me_play_table;
extern const MeMidiTable me_midi_table;
extern const MeBeatTable me_beat_table;
extern const MeRsrcTable me_rsrc_table;
extern const MeTermTable me_term_table;
extern const MeHearTable me_hear_table;
extern const MeDrccTable me_port_drcc_table;
extern const MeDrccTable me_mixer_drcc_table;

// The parameter is a reference to exactly five chars, four letters and the terminator, so a
// literal of another length does not compile.
uint32_t me_code(const char (&text)[5]);

// The slot counts of the tables, as their four-character codes define them.
static_assert(sizeof(MeLoadTable) == 4 * sizeof(void (*)()));
// A slot is one function pointer and the structs hold nothing else, so size divided by pointer
// size is the slot count. Adding or removing a slot breaks the build until the number here is
// changed as well. A changed order is not caught.
static_assert(sizeof(MePlayTable) == 33 * sizeof(void (*)()));
static_assert(sizeof(MeMidiTable) == 17 * sizeof(void (*)()));
static_assert(sizeof(MeBeatTable) == 5 * sizeof(void (*)()));
static_assert(sizeof(MeRsrcTable) == 3 * sizeof(void (*)()));
static_assert(sizeof(MeTermTable) == 3 * sizeof(void (*)()));
static_assert(sizeof(MeHearTable) == 6 * sizeof(void (*)()));
static_assert(sizeof(MeDrccTable) == 4 * sizeof(void (*)()));
