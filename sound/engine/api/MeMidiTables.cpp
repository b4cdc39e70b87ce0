// The player's "midi", "beat", "rsrc" and "term" interface tables.
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/framework/MeResource.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/sequencer/MeSong.h"
#include "sound/engine/sequencer/MeSequencer.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeListener.h"
#include "sound/engine/util/MeStatus.h"

// Makes the public handle for a song port and reports failure through `status`; OpenPort passes
// both results on.
MeHandle* me_port_handle_new(MePlayerHandle* player, MeSongPort* port, int* status);

namespace {

// The internal status for a call that needs a song, or a sequencer, that is not there.
constexpr int kNoSong = 60;

// May be null. Callers test it, or Loaded, before they use the result.
MeSequencer* Seq(MePlayerHandle* p) { return p->song->sequencer; }
// Stricter than testing Seq alone: the song must be marked loaded as well. The rate, tempo and
// listener calls below test only Seq, so they can also work on a song not marked loaded.
bool Loaded(MePlayerHandle* p) { return p->song->loaded && Seq(p); }

// Without a loaded song the count is 0 and the call succeeds, unlike the other track calls, which
// return kNoSong.
int TrackCount(MePlayerHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  *out = Loaded(p) ? Seq(p)->trackCount : 0;
  return ME_OK;
}

int PortCount(MePlayerHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  int32_t n = 0;
  for (MeSongPort* port = p->song->ports; port; port = port->next) ++n;
  *out = n;
  return ME_OK;
}

// Ports are numbered from 0 in list order. The list is counted first so that me_song_port is asked
// only for a number that exists; a song without ports refuses even port 0. `*out` is cleared first
// and stays null when the number is refused.
int OpenPort(MePlayerHandle* p, int32_t number, MeHandle** out) {
  if (!out) return ME_E_NULL;
  *out = nullptr;
  int32_t count = 0;
  PortCount(p, &count);
  if (number < 0 || number >= count) return ME_E_BAD_ARG;
  int status = ME_OK;
  *out = me_port_handle_new(p, me_song_port(p->song, number), &status);
  return status;
}

int SetMute(MePlayerHandle* p, uint32_t track, int on) {
  // Catches small negative numbers passed as unsigned, for example -1, whose bit 15 is set. Tracks
  // that pass go to the sequencer as they are.
  if (track & 0x8000) return ME_E_BAD_ARG;
  if (!Loaded(p)) return kNoSong;
  return me_seq_mute(Seq(p), track, on);
}
int IsMuted(MePlayerHandle* p, uint32_t track, int* out) {
  if (!out) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  return me_seq_is_muted(Seq(p), track, out);
}
int SetSolo(MePlayerHandle* p, uint32_t track, int on) {
  if (track & 0x8000) return ME_E_BAD_ARG;
  if (!Loaded(p)) return kNoSong;
  return me_seq_solo(Seq(p), track, on);
}
int IsSoloed(MePlayerHandle* p, uint32_t track, int* out) {
  if (!out) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  return me_seq_is_soloed(Seq(p), track, out);
}

int TickLength(MePlayerHandle* p, uint32_t* out) {
  if (!out) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  *out = Seq(p)->tickLength;
  return ME_OK;
}
int SeekTick(MePlayerHandle* p, uint32_t tick) {
  if (!Loaded(p)) return kNoSong;
  // The tick length itself is accepted: in a song of 1920 ticks, 1920 is a valid target and 1921
  // is not.
  if (tick > Seq(p)->tickLength) return ME_E_BAD_ARG;
  return me_seq_seek_tick(Seq(p), tick);
}
int Tick(MePlayerHandle* p, uint32_t* out) {
  if (!out) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  *out = me_seq_tick(Seq(p));
  return ME_OK;
}
int TicksPerQuarter(MePlayerHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  if (!Loaded(p)) return kNoSong;
  *out = me_seq_division_to_ppq(Seq(p)->division);
  return ME_OK;
}

int SetSpMidi(MePlayerHandle* p, int on) {
  int status = ME_OK;
  // Stops at the first port that fails. Ports before it keep the new setting, because nothing is
  // rolled back. A song without ports succeeds.
  for (MeSongPort* port = p->song->ports; port && status == ME_OK; port = port->next)
    status = me_port_set_sp_midi(port, on ? 1 : 0);
  return status;
}
// Reports the first port's setting for the whole song, since SetSpMidi gives the same value to
// each port it reaches. Without ports the answer is 0.
int SpMidi(MePlayerHandle* p, int* out) {
  if (!out) return ME_E_NULL;
  *out = p->song->ports && p->song->ports->spMidiOn;
  return ME_OK;
}

// A null callback gives a null listener, which the setters use to remove the current one. A null
// result therefore means lack of memory only when a callback was given, and the setters test for
// both.
MeListener* Listener(uint32_t code, MeEventFn callback, void* user) {
  return callback ? me_listener_new(code, callback, user, 0, nullptr) : nullptr;
}

int SetPositionListener(MePlayerHandle* p, MePairFn callback, void* user) {
  if (!Seq(p)) return kNoSong;
  // The new listener is made before the old one is replaced, so a failed allocation leaves the old
  // listener and its user pointer in place.
  MeListener* l = Listener(ME_EVENT_PAIR, reinterpret_cast<MeEventFn>(callback), user);
  if (callback && !l) return ME_E_NO_MEMORY;
  me_seq_set_position_listener(Seq(p), l);
  p->positionUser = callback ? user : nullptr;
  return ME_OK;
}
int PositionUser(MePlayerHandle* p, void** out) { return out ? (*out = p->positionUser, ME_OK) : ME_E_NULL; }
int SetMetaListener(MePlayerHandle* p, MeMetaFn callback, void* user) {
  if (!Seq(p)) return kNoSong;
  MeListener* l = Listener(ME_EVENT_META, reinterpret_cast<MeEventFn>(callback), user);
  if (callback && !l) return ME_E_NO_MEMORY;
  me_seq_set_meta_listener(Seq(p), l);
  p->metaUser = callback ? user : nullptr;
  return ME_OK;
}
int MetaUser(MePlayerHandle* p, void** out) { return out ? (*out = p->metaUser, ME_OK) : ME_E_NULL; }

// "beat"
int SetRate(MePlayerHandle* p, int32_t perMille) {
  if (perMille < 0 || perMille > 10000) return ME_E_BAD_ARG;
  if (!Seq(p)) return kNoSong;
  // Converts per mille to 16.16 and drops the fraction: 1500 becomes 98304, and 333 becomes 21823.
  me_seq_set_play_rate(Seq(p), uint32_t((int64_t(perMille) << 16) / 1000));
  return ME_OK;
}
// Adds half a unit before the shift to undo the truncation in SetRate. A rate set as 333 is stored
// as 21823, which reads back as 333; without the rounding it would read 332.
int GetRate(MePlayerHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  if (!Seq(p)) return kNoSong;
  *out = int32_t((uint64_t(Seq(p)->playRate) * 1000 + 0x8000) >> 16);
  return ME_OK;
}
int Tempo(MePlayerHandle* p, uint32_t* out) {
  if (!out) return ME_E_NULL;
  if (!Seq(p)) return kNoSong;
  *out = Seq(p)->tempo;
  return ME_OK;
}
// The range of `bpm` is not checked here but left to the sequencer.
int SetBpm(MePlayerHandle* p, uint32_t bpm) { return Seq(p) ? me_seq_set_bpm(Seq(p), bpm) : kNoSong; }
int Bpm(MePlayerHandle* p, uint32_t* out) {
  if (!out) return ME_E_NULL;
  // The tempo is in microseconds per quarter note and is the divisor below, so zero must be
  // refused. 500000 gives 120 bpm; fractions are dropped, so 700000 gives 85.
  if (!Seq(p) || !Seq(p)->tempo) return kNoSong;
  *out = 60000000u / Seq(p)->tempo;
  return ME_OK;
}

// "rsrc"
int Resource(MePlayerHandle* p, const void** data, int32_t* size) {
  if (!data || !size) return ME_E_NULL;
  if (!p->song->loaded || !p->song->resource) return kNoSong;
  *data = p->song->resource;
  *size = me_stream_length(p->song->resource->stream);
  return ME_OK;
}
int SetOption(MePlayerHandle* p, uint8_t value) {
  p->resourceOption = value;
  return ME_OK;
}
int GetOption(MePlayerHandle* p, uint8_t* out) { return out ? (*out = p->resourceOption, ME_OK) : ME_E_NULL; }

// "term": switch 1 governs feature 2, switch 2 feature 4, switch 3 the others.
int SetSwitch(MePlayerHandle* p, int which, int on) {
  if (which < 1 || which > 3) return 1;  // not offered
  for (MeSongPort* port = p->song->ports; port; port = port->next) {
    // The old value must be read before it is overwritten, because the feature-off event is posted
    // only when a switch goes from on to off. Switching off twice posts it once.
    const bool was = port->featureSwitch[which - 1];
    port->featureSwitch[which - 1] = on ? 1 : 0;
    // Switch 1 posts feature 2 and switch 2 posts feature 4. Switch 3 changes its stored value but
    // posts nothing.
    if (was && !on && which < 3) me_port_post_feature(port, which == 1 ? 2 : 4, ME_FEATURE_OFF, 0);
  }
  return ME_OK;
}
// Reads the first port only, as SetSwitch writes the same value to all ports. Without ports the
// answer is 0.
int GetSwitch(MePlayerHandle* p, int which, int* out) {
  if (!out) return ME_E_NULL;
  if (which < 1 || which > 3) return 1;
  *out = p->song->ports ? p->song->ports->featureSwitch[which - 1] : 0;
  return ME_OK;
}
int UsesFeature(MePlayerHandle* p, int which, int* out) {
  if (!out) return ME_E_NULL;
  if (which < 1 || which > 3) return 1;
  *out = p->song->ports ? p->song->ports->usesFeature[which - 1] : 0;
  return ME_OK;
}

}  // namespace

// Filled by position, so the entries must keep the order of the slots in MeMidiTable.
const MeMidiTable me_midi_table = {
    TrackCount,   PortCount,       OpenPort, SetMute,         IsMuted,   SetSolo, IsSoloed,
    TickLength,   SeekTick,        Tick,     TicksPerQuarter, SetSpMidi, SpMidi,  SetPositionListener,
    PositionUser, SetMetaListener, MetaUser,
};
const MeBeatTable me_beat_table = {SetRate, GetRate, Tempo, SetBpm, Bpm};
const MeRsrcTable me_rsrc_table = {Resource, SetOption, GetOption};
const MeTermTable me_term_table = {SetSwitch, GetSwitch, UsesFeature};
