// The player's "load" and "play" interface tables.
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/framework/MeResource.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/sequencer/MeSong.h"
#include "sound/engine/sequencer/MeSequencer.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeListener.h"
#include "sound/engine/util/MeStatus.h"

namespace {

constexpr int kNoSong = 60;      // translates to 24
constexpr int kWrongState = 61;  // translates to 25
constexpr int kSaturated = 15;   // translates to 37
constexpr int kTimedTaken = 7;   // translates to 10

MeSequencer* Seq(MePlayerHandle* p) { return p->song->sequencer; }
bool Loaded(MePlayerHandle* p) { return p->song->loaded && Seq(p); }

// Loads the stream's resource (the stream's reference is the caller's) and prepares it.
int LoadStream(MePlayerHandle* p, MeStream* stream, int type) {
  MeEngine* engine = p->mixer->engine;
  // An unlisted type gives code 0. The check after the open is then skipped, and the resource is
  // taken as whatever type the open reported.
  const uint32_t code = me_media_code_of_type(type);
  MeResource* res = nullptr;
  int status = me_resource_open(engine->resources, &res, stream, code);
  if (status != ME_OK) return status;
  if (code && res->type != code) status = ME_E_MALFORMED;
  // The callback pair is read from the handle at this moment, so a load only passes on what
  // me_set_event_callback stored before it.
  if (status == ME_OK) status = me_song_load(p->song, res, p->callback, p->callbackUser);
  // Reached on success and failure alike once the open has worked, so this function's reference to
  // the resource ends here in both cases.
  me_resource_release(engine->resources, res);
  return status;
}

// Offset and length both 0 mean the whole file. Any other pair wraps the file in a substream, so a
// resource embedded at, say, offset 4096 is read as if it were a file of its own.
int LoadFile(MePlayerHandle* p, const YWCHAR* path, int type, int32_t offset, int32_t length) {
  if (!path) return ME_E_NULL;
  if (offset < 0 || length < 0) return ME_E_BAD_ARG;
  int status = ME_OK;
  MeStream* file = me_file_stream_open(path, ME_BIG_ENDIAN, ME_STREAM_MODE_READ, &status);
  if (!file) return status;
  // This function holds its own reference for the length of the load and gives it back on each
  // path below.
  me_stream_addref(file);
  MeStream* source = file;
  if (offset > 0 || length > 0) {
    source = me_substream_new(file, offset, length, ME_BIG_ENDIAN);
    if (!source) {
      me_stream_release(file);
      return ME_E_NO_MEMORY;
    }
    me_stream_addref(source);
  }
  status = LoadStream(p, source, type);
  // Without a window, source and file are the same stream with a single reference taken here, so
  // it must not be released twice. The substream goes first because it reads through the file.
  if (source != file) me_stream_release(source);
  me_stream_release(file);
  return status;
}

// With copy set, the bytes are duplicated and the handle owns the duplicate while the song is
// loaded. With copy 0 the stream is opened directly over the caller's memory and the handle ends
// up owning nothing.
int LoadMemory(MePlayerHandle* p, const void* data, int type, int32_t length, int copy) {
  if (!data) return ME_E_NULL;
  if (length <= 0) return ME_E_BAD_ARG;
  const void* bytes = data;
  uint8_t* owned = nullptr;
  if (copy) {
    owned = static_cast<uint8_t*>(me_alloc(size_t(length), 1));
    if (!owned) return ME_E_NO_MEMORY;
    me_mem_copy(owned, data, size_t(length));
    bytes = owned;
  }
  int status = ME_OK;
  MeStream* s = me_stream_open_memory(bytes, length, ME_BIG_ENDIAN, 0, &status);
  if (!s) {
    me_free(owned);
    return status;
  }
  me_stream_addref(s);
  status = LoadStream(p, s, type);
  me_stream_release(s);
  // The duplicate has not been handed to the handle yet, so a failed load must free it here.
  // p->copy still holds the previous block.
  if (status != ME_OK) {
    me_free(owned);
    return status;
  }
  // The previous duplicate is freed only after the new load has succeeded. When copy was 0, owned
  // is null, which also clears the old pointer so that unload and destroy do not free it again.
  me_free(p->copy);
  p->copy = owned;
  return ME_OK;
}

// The song is unloaded before the copied bytes are freed, because its resource was opened over
// them. Clearing the pointer makes a second unload harmless to the copy.
int UnloadCommon(MePlayerHandle* p) {
  me_song_unload(p->song);
  me_free(p->copy);
  p->copy = nullptr;
  return ME_OK;
}

// Drops the meta listener and its user data while the sequencer is still attached, then unloads
// like UnloadCommon.
int UnloadPlayer(MePlayerHandle* p) {
  if (Seq(p)) me_seq_set_meta_listener(Seq(p), nullptr);
  p->metaUser = nullptr;
  return UnloadCommon(p);
}

// A loaded resource whose code is not in the media table yields ME_OK with type 0, since that is
// what me_media_type_of_code returns for it.
int MediaType(MePlayerHandle* p, int* out) {
  if (!out) return ME_E_NULL;
  if (!p->song->loaded || !p->song->resource) return kNoSong;
  *out = me_media_type_of_code(p->song->resource->type);
  return ME_OK;
}

// "play"
int IsPrepared(MePlayerHandle* p) { return Loaded(p) ? ME_OK : kNoSong; }

int Start(MePlayerHandle* p) {
  if (!Loaded(p)) return kNoSong;
  me_seq_start(Seq(p));
  return ME_OK;
}

// The fade is converted to 16.16 seconds: 1000 ms becomes 65536. A fade of 0 is passed on as 0.
int Stop(MePlayerHandle* p, int32_t fadeMs) {
  if (!Loaded(p)) return kNoSong;
  return me_song_stop(p->song, fadeMs ? me_ms_to_fixed_seconds(uint32_t(fadeMs)) : 0);
}

// Paused counts as active, since only the stopped state is excluded. A player without a song
// reports 0 with ME_OK rather than an error.
int IsActive(MePlayerHandle* p, int* out) {
  if (!out) return ME_E_NULL;
  *out = Loaded(p) && Seq(p)->state != ME_SEQ_STOPPED;
  return ME_OK;
}
// The exact opposite of IsActive, so a player without a song counts as stopped.
int IsStopped(MePlayerHandle* p, int* out) {
  if (!out) return ME_E_NULL;
  *out = !Loaded(p) || Seq(p)->state == ME_SEQ_STOPPED;
  return ME_OK;
}
int IsPaused(MePlayerHandle* p, int* out) {
  if (!out) return ME_E_NULL;
  *out = Loaded(p) && Seq(p)->state == ME_SEQ_PAUSED;
  return ME_OK;
}

// Pausing twice succeeds without touching the ports again, while a stopped song gives kWrongState.
// The sequencer is paused first, then the pause fade is started on each port in the song's list.
int Pause(MePlayerHandle* p) {
  if (!Loaded(p)) return kNoSong;
  if (Seq(p)->state == ME_SEQ_PAUSED) return ME_OK;
  if (Seq(p)->state == ME_SEQ_STOPPED) return kWrongState;
  me_seq_pause(Seq(p));
  for (MeSongPort* port = p->song->ports; port; port = port->next) me_port_pause_fade(port);
  return ME_OK;
}

// Mirrors Pause: a playing song is left alone with ME_OK, and a stopped one must go through Start
// instead.
int Resume(MePlayerHandle* p) {
  if (!Loaded(p)) return kNoSong;
  if (Seq(p)->state == ME_SEQ_PLAYING) return ME_OK;
  if (Seq(p)->state == ME_SEQ_STOPPED) return kWrongState;
  me_seq_resume(Seq(p));
  for (MeSongPort* port = p->song->ports; port; port = port->next) me_port_resume_fade(port);
  return ME_OK;
}

// Needs a playing song. Both a paused song and a missing one give kWrongState here, not kNoSong.
int Fade(MePlayerHandle* p, int32_t perMille, int32_t ms) {
  if (!Loaded(p) || Seq(p)->state != ME_SEQ_PLAYING) return kWrongState;
  if (perMille < 0 || ms < 0) return ME_E_BAD_ARG;
  // Per mille to 16.16: 500 becomes 32768 and 1000 becomes 65536. The shift is done in 64 bits
  // because 32768 << 16 already exceeds int32_t.
  const int32_t level = int32_t((int64_t(perMille) << 16) / 1000);
  return me_song_fade(p->song, level, me_ms_to_fixed_seconds(uint32_t(ms)));
}

int SetLoop(MePlayerHandle* p, int on) {
  if (!Seq(p)) return kNoSong;
  // The sequencer takes flag and count together, so the current count is passed back unchanged.
  // SetLoopCount does the same with the flag.
  me_seq_set_loop(Seq(p), on ? 1 : 0, Seq(p)->loopCount);
  return ME_OK;
}
int GetLoop(MePlayerHandle* p, int* out) {
  if (!out) return ME_E_NULL;
  *out = Seq(p) && Seq(p)->loop;
  return ME_OK;
}
int LoopsPlayed(MePlayerHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  *out = Seq(p) ? Seq(p)->loopsPlayed : 0;
  return ME_OK;
}
int SetLoopCount(MePlayerHandle* p, int32_t count) {
  if (count < 0) return ME_E_BAD_ARG;
  if (!Seq(p)) return kNoSong;
  me_seq_set_loop(Seq(p), Seq(p)->loop, count);
  return ME_OK;
}
int GetLoopCount(MePlayerHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  *out = Seq(p) ? Seq(p)->loopCount : 0;
  return ME_OK;
}

int Duration(MePlayerHandle* p, uint32_t* ms) {
  if (!ms) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  *ms = Seq(p)->duration;
  // The value is stored even when it is the 32-bit maximum. The status then tells the caller that
  // the number is a ceiling and not a real length.
  return *ms == 0xFFFFFFFFu ? kSaturated : ME_OK;
}

int SetPosition(MePlayerHandle* p, uint32_t ms) {
  if (!Loaded(p)) return kNoSong;
  return me_seq_seek_ms(Seq(p), ms);
}

int Position(MePlayerHandle* p, uint32_t* ms) {
  if (!ms) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  *ms = me_seq_song_ms(Seq(p));
  return *ms == 0xFFFFFFFFu ? kSaturated : ME_OK;
}

bool RateCode(char code) { return code == ME_SMPTE_24 || code == ME_SMPTE_25 || code == ME_SMPTE_30; }

// Only the three listed codes are stored, so SmptePosition can rely on p->smpte being one that
// me_smpte_from_ms accepts.
int SetSmpteRate(MePlayerHandle* p, char code) {
  if (!RateCode(code)) return ME_E_BAD_ARG;
  p->smpte = code;
  return ME_OK;
}
int GetSmpteRate(MePlayerHandle* p, char* out) {
  if (!out) return ME_E_NULL;
  *out = p->smpte;
  return ME_OK;
}
int SmptePosition(MePlayerHandle* p, MeSmpteTime* out) {
  if (!out) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  // The conversion answers with a public ME_R_ code, while this table must return internal
  // statuses, hence the mapping.
  return me_smpte_from_ms(me_seq_song_ms(Seq(p)), p->smpte, out) == ME_R_OK ? ME_OK : ME_E_BAD_ARG;
}

// A null callback gives a null listener. Callers therefore test the callback as well, to tell
// "remove the listener" from a failed allocation.
MeListener* Listener(uint32_t code, MeEventFn callback, void* user) {
  return callback ? me_listener_new(code, callback, user, 0, nullptr) : nullptr;
}

// The new listener is created before anything is changed, so running out of memory leaves the old
// listener and its user data in place. The stop and marker setters follow the same order.
int SetLoopListener(MePlayerHandle* p, MeResultFn callback, void* user) {
  if (!Seq(p)) return kNoSong;
  MeListener* l = Listener(ME_EVENT_RESULT, reinterpret_cast<MeEventFn>(callback), user);
  if (callback && !l) return ME_E_NO_MEMORY;
  me_seq_set_loop_listener(Seq(p), l);
  p->loopUser = callback ? user : nullptr;
  return ME_OK;
}
int LoopUser(MePlayerHandle* p, void** out) { return out ? (*out = p->loopUser, ME_OK) : ME_E_NULL; }

int AddTimed(MePlayerHandle* p, uint32_t ms, MeTimedFn callback, void* user) {
  if (!callback) return ME_E_NULL;
  if (!Seq(p)) return kNoSong;
  const int status = me_seq_add_timed(Seq(p), ms, callback, user);
  // Status 10 would become public result 3 in the translation table. Replacing it by 7 makes the
  // caller see 10 instead.
  return status == 10 ? kTimedTaken : status;
}
int RemoveTimed(MePlayerHandle* p, uint32_t ms) {
  if (!Seq(p)) return kNoSong;
  const int status = me_seq_remove_timed(Seq(p), ms);
  return status == 8 ? ME_E_NOT_FOUND : status;
}

int SetStopListener(MePlayerHandle* p, MeNoticeFn callback, void* user) {
  if (!Seq(p)) return kNoSong;
  MeListener* l = Listener(ME_EVENT_NOTICE, reinterpret_cast<MeEventFn>(callback), user);
  if (callback && !l) return ME_E_NO_MEMORY;
  me_seq_set_stop_listener(Seq(p), l);
  p->stopUser = callback ? user : nullptr;
  return ME_OK;
}
int StopUser(MePlayerHandle* p, void** out) { return out ? (*out = p->stopUser, ME_OK) : ME_E_NULL; }

// Marker ids are their index + 1.
const MeSeqMarker* Marker(MePlayerHandle* p, int32_t id) {
  // With three markers, ids 1 to 3 are valid and give indexes 0 to 2. The pointer returned leads
  // into the sequencer's own array, so use it at once and do not keep it.
  if (!Loaded(p) || id < 1 || id > Seq(p)->markerCount) return nullptr;
  return &Seq(p)->markers[id - 1];
}

int MarkerCount(MePlayerHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  *out = Loaded(p) ? Seq(p)->markerCount : 0;
  return ME_OK;
}
int MarkerId(MePlayerHandle* p, int32_t index, int32_t* out) {
  if (!out) return ME_E_NULL;
  if (!Marker(p, index + 1)) return ME_E_BAD_ARG;
  *out = index + 1;
  return ME_OK;
}
// The caller receives a fresh block from me_alloc and owns it. The marker's text is copied by its
// length, so the terminator has to be added here, and an empty text gives a one-byte block.
int MarkerText(MePlayerHandle* p, int32_t id, char** out) {
  if (!out) return ME_E_NULL;
  const MeSeqMarker* m = Marker(p, id);
  if (!m) return ME_E_BAD_ARG;
  auto* text = static_cast<char*>(me_alloc(size_t(m->length) + 1, 1));
  if (!text) return ME_E_NO_MEMORY;
  me_mem_copy(text, m->text, m->length);
  text[m->length] = 0;
  *out = text;
  return ME_OK;
}
int MarkerTime(MePlayerHandle* p, int32_t id, uint32_t* ms) {
  if (!ms) return ME_E_NULL;
  const MeSeqMarker* m = Marker(p, id);
  if (!m) return ME_E_BAD_ARG;
  *ms = me_tempo_tick_to_time(&Seq(p)->tempoMap, m->tick);
  return ME_OK;
}
// Seeks by the marker's tick directly, which avoids a round trip through milliseconds.
int SeekMarker(MePlayerHandle* p, int32_t id) {
  const MeSeqMarker* m = Marker(p, id);
  if (!m) return ME_E_BAD_ARG;
  return me_seq_seek_tick(Seq(p), m->tick);
}
int SetMarkerListener(MePlayerHandle* p, MePairFn callback, void* user) {
  if (!Seq(p)) return kNoSong;
  MeListener* l = Listener(ME_EVENT_PAIR, reinterpret_cast<MeEventFn>(callback), user);
  if (callback && !l) return ME_E_NO_MEMORY;
  me_seq_set_marker_listener(Seq(p), l);
  p->markerUser = callback ? user : nullptr;
  return ME_OK;
}
int MarkerUser(MePlayerHandle* p, void** out) { return out ? (*out = p->markerUser, ME_OK) : ME_E_NULL; }

}  // namespace

// The two load tables differ only in unload: the player's version also drops the meta listener.
// Entries are matched to the struct's fields by position.
const MeLoadTable me_player_load_table = {LoadFile, LoadMemory, UnloadPlayer, MediaType};
const MeLoadTable me_common_load_table = {LoadFile, LoadMemory, UnloadCommon, MediaType};

// The initializer is positional, so the order here must follow the fields of MePlayTable. Two
// entries of the same signature, such as IsActive and IsPaused, could be swapped without a compile
// error.
const MePlayTable me_play_table = {
    IsPrepared, Start,       Stop,        IsActive,          IsStopped,    IsPaused,      Pause,
    Resume,     Fade,        SetLoop,     GetLoop,           LoopsPlayed,  SetLoopCount,  GetLoopCount,
    Duration,   SetPosition, Position,    SetSmpteRate,      GetSmpteRate, SmptePosition, SetLoopListener,
    LoopUser,   AddTimed,    RemoveTimed, SetStopListener,   StopUser,     MarkerCount,   MarkerId,
    MarkerText, MarkerTime,  SeekMarker,  SetMarkerListener, MarkerUser,
};
