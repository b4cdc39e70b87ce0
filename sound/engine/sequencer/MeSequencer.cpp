// The sequencer's life: loading and unloading, the play state, mute and solo, listeners.
#include "sound/engine/sequencer/MeSequencer.h"

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResource.h"
#include "sound/engine/midi/MeSmfFeeder.h"
#include "sound/engine/sequencer/MeSeqInternal.h"
#include "sound/engine/sequencer/MeSeqStatus.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

void Replace(MeListener*& slot, MeListener* listener) {
  me_listener_free(slot);
  slot = listener;
}

// Mute beats solo: a muted or ended track is never audible, soloed or not. Without a solo the rest
// sound; with soloCount at 1 or more just the soloed ones do.
bool Audible(const MeSequencer* seq, const MeSeqTrack* t) {
  if (t->flags & (ME_TRACK_MUTED | ME_TRACK_ENDED)) return false;
  return seq->soloCount == 0 || (t->flags & ME_TRACK_SOLOED);
}

// After a solo change: release the voices of tracks that fell silent, let the others back in
// from their next notes.
void ApplySolo(MeSequencer* seq) {
  for (uint16_t i = 0; i < seq->trackCount; ++i) {
    MeSeqTrack* t = &seq->tracks[i];
    bool audible = Audible(seq, t);
    // SILENCED records that the voices were released already, so the next solo change doesn't
    // release them again. Soloing track 1 of three sets it on tracks 0 and 2; taking the solo off
    // clears it there and sets SKIP_NOTES, unless they are muted or ended.
    if (!audible && !(t->flags & ME_TRACK_SILENCED)) {
      t->flags |= ME_TRACK_SILENCED;
      if (seq->output.port) me_port_release_track(seq->output.port, t->index);
    } else if (audible && (t->flags & ME_TRACK_SILENCED)) {
      t->flags = static_cast<uint8_t>((t->flags & ~ME_TRACK_SILENCED) | ME_TRACK_SKIP_NOTES);
    }
  }
}

}  // namespace

MeSequencer* me_seq_new(MeEngine* engine, int* status) {
  auto* seq = static_cast<MeSequencer*>(me_alloc(sizeof(MeSequencer), 1));
  if (seq) {
    me_mem_fill(seq, 0, sizeof(*seq));
    seq->engine = engine;
    seq->lock = me_mutex_create();
    // Tempo and division must be set before me_seq_update_tick_rate, which divides by the tempo;
    // the zero fill alone would leave it 0.
    seq->tempo = ME_TEMPO_DEFAULT;
    seq->playRate = ME_SEQ_PLAY_RATE_UNITY;
    seq->division = 500;
    me_tempo_map_init(&seq->tempoMap, seq->division);
    me_seq_update_tick_rate(seq);
    if (!seq->lock) {
      me_free(seq);
      seq = nullptr;
    }
  }
  if (status) *status = seq ? ME_OK : ME_E_NO_MEMORY;
  return seq;
}

// Unloading still takes the lock, so the lock is destroyed last. Listeners and timed callbacks
// survive an unload and are therefore freed here.
void me_seq_free(MeSequencer* seq) {
  if (!seq) return;
  me_seq_unload(seq);
  Replace(seq->positionListener, nullptr);
  Replace(seq->loopListener, nullptr);
  Replace(seq->markerListener, nullptr);
  Replace(seq->stopListener, nullptr);
  Replace(seq->metaListener, nullptr);
  while (MeTimedCallback* t = seq->timed) {
    seq->timed = t->next;
    me_free(t);
  }
  me_mutex_destroy(seq->lock);
  me_free(seq);
}

// Takes no reference on the song, although the reader is opened on its stream; me_song_load takes
// one before the call.
int me_seq_load(MeSequencer* seq, MeResource* song, MeSongPort* port) {
  if (!seq || !song || !port) return ME_E_MISSING;
  MeSeqLocked locked(seq);
  if (seq->loaded) return ME_E_REFUSED;
  int status = me_registry_create_for_type(seq->engine->registry, &seq->reader, ME_IID_FEED, song->type, ME_IID_FEEDER);
  const MeFeederOps* ops = status == ME_OK ? me_feeder_ops(seq->reader) : nullptr;
  if (status == ME_OK) status = ops->open(seq->reader, song->stream);
  if (status == ME_OK) {
    seq->division = me_seq_division_to_ppq(ops->division(seq->reader));
    seq->trackCount = ops->track_count(seq->reader);
    if (seq->trackCount > 0) {
      seq->tracks = static_cast<MeSeqTrack*>(me_alloc(sizeof(MeSeqTrack) * seq->trackCount, 1));
      if (!seq->tracks) status = ME_E_NO_MEMORY;
    }
  }
  if (status != ME_OK) {
    // Undoes a half-done load, also setting trackCount back to 0 when the track allocation failed
    // after the count was stored. me_seq_unload locks again while this call holds the lock, so the
    // lock has to be re-entrant.
    me_seq_unload(seq);
    return status;
  }
  for (uint16_t i = 0; i < seq->trackCount; ++i) {
    // Links the array in order, three tracks as 0, 1, 2, null. Flags start at 0, so mutes and
    // solos of an earlier song don't carry over.
    seq->tracks[i] = {i + 1 < seq->trackCount ? &seq->tracks[i + 1] : nullptr, 0, i, 0};
  }
  seq->running = seq->trackCount;
  seq->soloCount = 0;
  seq->playRate = ME_SEQ_PLAY_RATE_UNITY;
  seq->tempo = ME_TEMPO_DEFAULT;
  me_tempo_map_init(&seq->tempoMap, seq->division);
  me_seq_update_tick_rate(seq);
  seq->output = {};
  seq->output.tracks = seq->tracks;
  seq->output.port = port;
  port->sequencer = seq;
  seq->state = ME_SEQ_STOPPED;
  seq->pending = ME_PENDING_NONE;
  seq->loopsPlayed = 0;
  seq->loaded = 1;
  return ME_OK;
}

void me_seq_unload(MeSequencer* seq) {
  if (!seq) return;
  MeSeqLocked locked(seq);
  seq->state = ME_SEQ_STOPPED;
  seq->pending = ME_PENDING_NONE;
  // The port may be attached to another sequencer by now, and that link must stay.
  if (seq->output.port && seq->output.port->sequencer == seq) seq->output.port->sequencer = nullptr;
  seq->output = {};
  me_interface_release(seq->reader);
  seq->reader = nullptr;
  me_free(seq->tracks);
  seq->tracks = nullptr;
  seq->trackCount = seq->running = 0;
  seq->soloCount = 0;
  me_tempo_map_clear(&seq->tempoMap);
  me_free(seq->markers);
  seq->markers = nullptr;
  seq->markerCount = seq->markerCapacity = 0;
  seq->duration = seq->tickLength = 0;
  seq->loaded = 0;
}

// Starts from STOPPED only; a paused song needs me_seq_resume. At position 0 a chase is queued and
// replaces a pending rewind; at other positions pending stays, so a rewind asked for by
// me_seq_stop still stands.
void me_seq_start(MeSequencer* seq) {
  MeSeqLocked locked(seq);
  if (!seq->loaded || seq->pending == ME_PENDING_CHASE || seq->state != ME_SEQ_STOPPED) return;
  if (seq->output.position == 0) seq->pending = ME_PENDING_CHASE;
  seq->state = ME_SEQ_PLAYING;
}

void me_seq_stop(MeSequencer* seq, int rewind) {
  MeSeqLocked locked(seq);
  if (seq->state == ME_SEQ_STOPPED) return;
  seq->state = ME_SEQ_STOPPED;
  // The notice goes out under the lock, with the state already STOPPED and loopsPlayed not yet
  // cleared.
  me_seq_notify_stop(seq);
  seq->loopsPlayed = 0;
  seq->pending = rewind ? ME_PENDING_REWIND : ME_PENDING_NONE;
}

void me_seq_pause(MeSequencer* seq) {
  MeSeqLocked locked(seq);
  if (seq->state != ME_SEQ_PLAYING) return;
  seq->state = ME_SEQ_PAUSED;
  if (seq->output.port) me_port_notes_off(seq->output.port);
}

void me_seq_resume(MeSequencer* seq) {
  MeSeqLocked locked(seq);
  if (seq->state == ME_SEQ_PAUSED) seq->state = ME_SEQ_PLAYING;
}

// Turns beats per minute into microseconds per quarter note: 120 gives 60000000 / 120 = 500000,
// with any remainder dropped.
int me_seq_set_bpm(MeSequencer* seq, uint32_t bpm) {
  if (bpm == 0) return ME_E_REFUSED;
  me_seq_set_tempo(seq, 60000000u / bpm);
  return ME_OK;
}

void me_seq_set_tempo(MeSequencer* seq, uint32_t tempo) {
  MeSeqLocked locked(seq);
  seq->tempo = me_tempo_clamp(tempo);
  me_seq_update_tick_rate(seq);
}

// A 16.16 factor: 0x10000 is normal speed, 0x8000 half. It is no part of tickRate, so nothing is
// recomputed here.
void me_seq_set_play_rate(MeSequencer* seq, uint32_t rate) {
  MeSeqLocked locked(seq);
  seq->playRate = rate;
}

int me_seq_mute(MeSequencer* seq, uint32_t track, int on) {
  MeSeqLocked locked(seq);
  if (track >= seq->trackCount) return ME_E_BAD_ARG;
  MeSeqTrack* t = &seq->tracks[track];
  if (on) {
    t->flags |= ME_TRACK_MUTED;
    if (seq->output.port) me_port_release_track(seq->output.port, t->index);
  } else if (t->flags & ME_TRACK_MUTED) {
    t->flags = static_cast<uint8_t>((t->flags & ~ME_TRACK_MUTED) | ME_TRACK_SKIP_NOTES);
  }
  return ME_OK;
}

int me_seq_solo(MeSequencer* seq, uint32_t track, int on) {
  MeSeqLocked locked(seq);
  if (track >= seq->trackCount) return ME_E_BAD_ARG;
  MeSeqTrack* t = &seq->tracks[track];
  // soloCount must equal the number of tracks with the flag, so it moves only when the flag
  // changes. Counting a repeated solo twice would keep the other tracks silent after the solo is
  // taken off.
  if (on && !(t->flags & ME_TRACK_SOLOED)) {
    t->flags |= ME_TRACK_SOLOED;
    ++seq->soloCount;
  } else if (!on && (t->flags & ME_TRACK_SOLOED)) {
    t->flags &= static_cast<uint8_t>(~ME_TRACK_SOLOED);
    --seq->soloCount;
  }
  ApplySolo(seq);
  return ME_OK;
}

// Reports the mute flag alone: a track silenced by another's solo gives 0. A bad index leaves the
// output unwritten.
int me_seq_is_muted(MeSequencer* seq, uint32_t track, int* out) {
  MeSeqLocked locked(seq);
  if (track >= seq->trackCount) return ME_E_BAD_ARG;
  *out = (seq->tracks[track].flags & ME_TRACK_MUTED) ? 1 : 0;
  return ME_OK;
}

int me_seq_is_soloed(MeSequencer* seq, uint32_t track, int* out) {
  MeSeqLocked locked(seq);
  if (track >= seq->trackCount) return ME_E_BAD_ARG;
  *out = (seq->tracks[track].flags & ME_TRACK_SOLOED) ? 1 : 0;
  return ME_OK;
}

void me_seq_set_loop(MeSequencer* seq, int on, int32_t count) {
  MeSeqLocked locked(seq);
  seq->loop = on ? 1 : 0;
  // 0 means endless, so a negative count such as -1 also loops without end.
  seq->loopCount = count < 0 ? 0 : count;
}

void me_seq_set_position_listener(MeSequencer* seq, MeListener* l) {
  MeSeqLocked locked(seq);
  Replace(seq->positionListener, l);
}
void me_seq_set_loop_listener(MeSequencer* seq, MeListener* l) {
  MeSeqLocked locked(seq);
  Replace(seq->loopListener, l);
}
void me_seq_set_marker_listener(MeSequencer* seq, MeListener* l) {
  MeSeqLocked locked(seq);
  Replace(seq->markerListener, l);
}
void me_seq_set_stop_listener(MeSequencer* seq, MeListener* l) {
  MeSeqLocked locked(seq);
  Replace(seq->stopListener, l);
}
void me_seq_set_meta_listener(MeSequencer* seq, MeListener* l) {
  MeSeqLocked locked(seq);
  Replace(seq->metaListener, l);
}

int me_seq_add_timed(MeSequencer* seq, uint32_t ms, MeHolderFn callback, void* user) {
  MeSeqLocked locked(seq);
  // Walks the links rather than the entries, so inserting at the head needs no special case. With
  // entries at 100 and 300, adding 200 stops at the link leaving 100; the new entry takes 300 as
  // its next and is then hung on that link.
  MeTimedCallback** at = &seq->timed;
  while (*at && (*at)->ms < ms) at = &(*at)->next;
  if (*at && (*at)->ms == ms) return ME_E_TIME_TAKEN;
  auto* t = static_cast<MeTimedCallback*>(me_alloc(sizeof(MeTimedCallback), 1));
  if (!t) return ME_E_NO_MEMORY;
  *t = {ms, callback, user, *at};
  *at = t;
  return ME_OK;
}

int me_seq_remove_timed(MeSequencer* seq, uint32_t ms) {
  MeSeqLocked locked(seq);
  for (MeTimedCallback** at = &seq->timed; *at; at = &(*at)->next) {
    if ((*at)->ms == ms) {
      MeTimedCallback* t = *at;
      *at = t->next;
      me_free(t);
      return ME_OK;
    }
  }
  return ME_E_NO_TIMED;
}

uint32_t me_seq_song_ms(const MeSequencer* seq) {
  uint64_t ms = seq->output.songUs / 1000;
  // Stays at the largest 32-bit value, about 49.7 days, instead of wrapping to a small time.
  return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

// Drops the 8 fraction bits: position 122900 gives tick 480, as 480 x 256 = 122880.
uint32_t me_seq_tick(const MeSequencer* seq) { return static_cast<uint32_t>(seq->output.position >> 8); }

// Must run after every change of division or tempo. Division 480 at tempo 500000 gives 122880 /
// 500000 = 0.24576, stored in 32.32 as 1055531163. A 16-bit division keeps the shifted value below
// 2^56, so it can't overflow.
void me_seq_update_tick_rate(MeSequencer* seq) {
  // Rounded up, so that a tick due on a step boundary is reached on that step.
  uint64_t scaled = (static_cast<uint64_t>(seq->division) * 256) << 32;
  seq->tickRate = (scaled + seq->tempo - 1) / seq->tempo;
}

void me_seq_notify_stop(MeSequencer* seq) {
  if (seq->stopListener) me_listener_notice(seq->stopListener);
}
