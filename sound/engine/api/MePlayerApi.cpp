// The MIDI player handle: a song player (MeSong) on a mixer, its port 0, the song callback, the
// listeners' user data and the SMPTE rate; its get-interface and the public player wrappers.
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/sequencer/MeSong.h"
#include "sound/engine/sequencer/MeSequencer.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Also serves as the cleanup of a half-built player in me_player_new, which is why song may be
// null. The song is unloaded before it is destroyed, and the copied bytes go after both because
// the loaded resource was opened over them.
void DestroyPlayer(MeHandle* h) {
  auto* p = reinterpret_cast<MePlayerHandle*>(h);
  if (p->song) {
    me_song_unload(p->song);
    me_song_destroy(p->song);
  }
  me_free(p->copy);
  // The header must be cleared while the memory is still owned, so it comes before the free.
  me_handle_clear(h);
  me_free(p);
}

// The tables are shared constants, so the handle itself is not needed. *out is left untouched for
// an unknown code.
int PlayerInterface(MeHandle*, uint32_t code, const void** out) {
  if (code == me_fourcc("load")) *out = &me_player_load_table;
  else if (code == me_fourcc("midi")) *out = &me_midi_table;
  else if (code == me_fourcc("play")) *out = &me_play_table;
  else if (code == me_fourcc("beat")) *out = &me_beat_table;
  else if (code == me_fourcc("rsrc")) *out = &me_rsrc_table;
  else if (code == me_fourcc("term")) *out = &me_term_table;
  else return ME_E_BAD_ARG;
  return ME_OK;
}

constexpr MeHandleOps kPlayerOps = {DestroyPlayer, PlayerInterface};

// The table of `code` on a checked player, or the public result in *result.
template <typename Table>
const Table* Lookup(MeHandle* h, const char (&code)[5], MePlayerHandle** player, int* result) {
  // Two kinds of failure end in null: a handle that is not a player, with the result of the check,
  // and a code the player does not offer, with ME_R_UNSUPPORTED. *player is written only on
  // success.
  MeHandle* checked = nullptr;
  *result = me_handle_check(h, ME_HANDLE_PLAYER, &checked);
  if (!checked) return nullptr;
  const void* table = nullptr;
  if (checked->ops->get_interface(checked, me_fourcc(code), &table) != ME_OK) {
    *result = ME_R_UNSUPPORTED;
    return nullptr;
  }
  *player = reinterpret_cast<MePlayerHandle*>(checked);
  // Nothing ties the template argument to the code, so each caller must name the table type that
  // belongs to its four letters.
  return static_cast<const Table*>(table);
}

}  // namespace

// Result may be null and is then redirected to a local. Otherwise it is set on each path, and a
// null return means no handle was made.
MeHandle* me_player_new(MeHandle* mixerHandle, int* result) {
  int ignored;
  if (!result) result = &ignored;
  // The comma expression stores the result first and then returns null.
  if (!mixerHandle) return *result = ME_R_NULL, nullptr;
  MeApiScope scope(mixerHandle);
  MeHandle* checked = nullptr;
  *result = me_handle_check(mixerHandle, ME_HANDLE_MIXER, &checked);
  if (!checked) return nullptr;
  auto* mixer = reinterpret_cast<MeMixerHandle*>(checked);
  auto* p = static_cast<MePlayerHandle*>(me_alloc(sizeof(MePlayerHandle), 1));
  if (!p) return *result = ME_R_NO_MEMORY, nullptr;
  // The zero fill makes song and copy null, which DestroyPlayer depends on if a later step fails.
  me_mem_fill(p, 0, sizeof *p);
  // The header's address doubles as the player's address in the casts of this interface, so it has
  // to stay the first member. From here on the handle is complete enough to be destroyed.
  p->header = {ME_HANDLE_PLAYER, ME_HANDLE_TAG, checked, &kPlayerOps};
  p->mixer = mixer;
  p->smpte = ME_SMPTE_30;
  p->song = me_song_new();
  int status = p->song ? me_song_bind(p->song, mixer->engine, mixer->synth, p) : ME_E_NO_MEMORY;
  // Covers both a song that could not be allocated and one that could not be bound. DestroyPlayer
  // frees whichever parts exist.
  if (status != ME_OK) {
    DestroyPlayer(&p->header);
    *result = status == ME_E_NO_MEMORY ? ME_R_NO_MEMORY : me_result_of_status(status);
    return nullptr;
  }
  *result = ME_R_OK;
  return &p->header;
}

// Only stores the pair in the handle. LoadStream passes it to me_song_load, so set it before
// loading the song that should use it.
int me_set_event_callback(MeHandle* h, MeSongEventCallback callback, void* user) {
  MeApiScope scope(h);
  MeHandle* checked = nullptr;
  const int result = me_handle_check(h, ME_HANDLE_PLAYER, &checked);
  if (!checked) return result;
  auto* p = reinterpret_cast<MePlayerHandle*>(checked);
  p->callback = callback;
  p->callbackUser = user;
  return ME_R_OK;
}

int me_load_memory(MeHandle* h, const void* data, int type, int32_t length, int copy) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MeLoadTable* t = Lookup<MeLoadTable>(h, "load", &p, &result);
  if (!t) return result;
  // Arguments are tested only after the handle, so a bad handle is reported first. LoadMemory
  // repeats these tests because it can also be reached through the table.
  if (!data) return ME_R_NULL;
  if (length <= 0) return ME_R_RANGE;
  return me_result_of_status(t->load_memory(p, data, type, length, copy));
}

int me_load_unload(MeHandle* h) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MeLoadTable* t = Lookup<MeLoadTable>(h, "load", &p, &result);
  return t ? me_result_of_status(t->unload(p)) : result;
}

int me_play_start(MeHandle* h) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MePlayTable* t = Lookup<MePlayTable>(h, "play", &p, &result);
  return t ? me_result_of_status(t->start(p)) : result;
}

int me_play_stop(MeHandle* h, int32_t fadeMs) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MePlayTable* t = Lookup<MePlayTable>(h, "play", &p, &result);
  if (!t) return result;
  // The upper limit of 6000 ms exists only in this wrapper, as Stop itself takes longer fades.
  // 6000 ms reaches the song as 393216, which is 6.0 in 16.16.
  if (fadeMs < 0 || fadeMs > 6000) return ME_R_RANGE;
  return me_result_of_status(t->stop(p, fadeMs));
}

int me_play_get_duration(MeHandle* h, uint32_t* ms) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MePlayTable* t = Lookup<MePlayTable>(h, "play", &p, &result);
  if (!t) return result;
  if (!ms) return ME_R_NULL;
  return me_result_of_status(t->duration(p, ms));
}

int me_play_set_position(MeHandle* h, uint32_t ms) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MePlayTable* t = Lookup<MePlayTable>(h, "play", &p, &result);
  if (!t) return result;
  // 65535999 ms is one millisecond short of 65536 seconds, so the whole seconds always fit in 16
  // bits.
  if (ms > 65535999u) return ME_R_RANGE;
  uint32_t duration = 0;
  // A position equal to the duration is refused too: for a 5000 ms song the last valid value is
  // 4999. If the duration is unavailable or saturated the test is skipped, and set_position
  // decides, giving the "no song" result when nothing is loaded.
  if (t->duration(p, &duration) == ME_OK && ms >= duration) return ME_R_RANGE;
  return me_result_of_status(t->set_position(p, ms));
}

int me_play_get_position(MeHandle* h, uint32_t* ms) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MePlayTable* t = Lookup<MePlayTable>(h, "play", &p, &result);
  if (!t) return result;
  if (!ms) return ME_R_NULL;
  return me_result_of_status(t->position(p, ms));
}

// Lookup fills *result when the handle or table is refused. Otherwise it holds the translated
// status of open_port, and port stays null unless that call sets it.
MeHandle* me_midi_open_port(MeHandle* h, int32_t number, int* result) {
  int ignored;
  if (!result) result = &ignored;
  MeApiScope scope(h);
  MePlayerHandle* p = nullptr;
  const MeMidiTable* t = Lookup<MeMidiTable>(h, "midi", &p, result);
  if (!t) return nullptr;
  MeHandle* port = nullptr;
  *result = me_result_of_status(t->open_port(p, number, &port));
  return port;
}

int me_midi_get_tick_length(MeHandle* h, uint32_t* ticks) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MeMidiTable* t = Lookup<MeMidiTable>(h, "midi", &p, &result);
  if (!t) return result;
  if (!ticks) return ME_R_NULL;
  return me_result_of_status(t->tick_length(p, ticks));
}

int me_midi_seek_tick(MeHandle* h, uint32_t tick) {
  MeApiScope scope(h);
  int result;
  MePlayerHandle* p = nullptr;
  const MeMidiTable* t = Lookup<MeMidiTable>(h, "midi", &p, &result);
  // The tick goes to the table without a range test of its own, unlike the millisecond seek above.
  return t ? me_result_of_status(t->seek_tick(p, tick)) : result;
}
