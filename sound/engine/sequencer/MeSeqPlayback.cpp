// The sequencer's time: sending a song's events, the prepare, the render step, seeking.
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/midi/MeSmfFeeder.h"
#include "sound/engine/sequencer/MeSeqInternal.h"
#include "sound/engine/sequencer/MeSeqStatus.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

constexpr uint32_t kNoLimit = 0xFFFFFFFFu;
constexpr uint32_t kStepUs = 10000;

const MeFeederOps* Ops(MeSequencer* seq) { return me_feeder_ops(seq->reader); }

bool IsNote(int status) { return status >= 0x80 && status < 0xA0; }

bool InPass(int status, MeSeqPass pass) {
  // Channel messages lose their channel, so 0x93 becomes 0x90; system messages keep the whole
  // byte.
  int cls = status < 0xF0 ? status & 0xF0 : status;
  switch (pass) {
    case ME_PASS_SYSEX: return cls == 0xF0;
    case ME_PASS_CONTROLLERS: return cls == 0xB0;
    case ME_PASS_PROGRAMS: return cls == 0xC0;
    case ME_PASS_REST: return !IsNote(status) && cls != 0xF0 && cls != 0xB0 && cls != 0xC0;
    default: return IsNote(status);
  }
}

// Mute wins over solo: a track with both marks stays silent.
bool Audible(const MeSequencer* seq, const MeSeqTrack* t) {
  if (t->flags & (ME_TRACK_MUTED | ME_TRACK_ENDED)) return false;
  return seq->soloCount == 0 || (t->flags & ME_TRACK_SOLOED);
}

void EndTrack(MeSequencer* seq, MeSeqTrack* t, uint32_t tick, int flags) {
  // A track can run into its end more than once, but may lower `running` only once. When that
  // count reaches 0, the render step takes the song as finished.
  if (t->flags & ME_TRACK_ENDED) return;
  t->flags |= ME_TRACK_ENDED;
  if (seq->running > 0) --seq->running;
  if (flags & ME_META_SCAN) t->endTick = tick;
}

// One event of a track: meta events are handled here, the others routed at once.
int Dispatch(MeSequencer* seq, MeSeqTrack* t, MeMidiEvent* e, int flags, bool sendNotes) {
  // Meta events come before the note and port checks, so tempo and track ends work without a port
  // too.
  if (e->status == 0xFF) return me_seq_handle_meta(seq, t, e->time, e->data, flags);
  if (IsNote(e->status) && !sendNotes) return ME_OK;
  MeSongPort* port = seq->output.port;
  uint32_t tick = e->time;
  // The port gets the clock of the last render step in place of the tick. The tick is put back
  // afterwards because the callers own the event.
  e->time = seq->output.lastClock;
  e->track = t->index;
  // A bad event of the song is not the player's failure.
  if (port) me_route_event(port, e);
  e->time = tick;
  return ME_OK;
}

// The reader's answer: 0 with an event, 74 when none is due; a track that ran out without an
// end-of-track event, or whose data are broken, ends here.
int Read(MeSequencer* seq, MeSeqTrack* t, uint32_t limit, MeMidiEvent* e, int flags) {
  int status = Ops(seq)->next_event(seq->reader, t->index, limit, e);
  if (status == ME_OK) return ME_OK;
  uint32_t next = Ops(seq)->track_time(seq->reader, t->index);
  // With no event due and the track's time past the limit, the track is just waiting. With
  // kNoLimit the second test always holds, so any failure ends the track, and ScanSong depends on
  // that to finish.
  if (status != ME_E_NO_EVENT || next <= limit) EndTrack(seq, t, next, flags);
  return ME_E_NO_EVENT;
}

// The song time of a tick while the whole song is scanned (the note tracker reads it).
void ScanTime(MeSequencer* seq, uint32_t tick) {
  // The map holds the tempo changes met so far, which is enough because the scan runs in time
  // order.
  seq->output.songUs = static_cast<uint64_t>(me_tempo_tick_to_time(&seq->tempoMap, tick)) * 1000;
}

// Step 6 of the prepare: every event in time order, the lower track first at equal ticks.
int ScanSong(MeSequencer* seq) {
  const int flags = ME_META_SCAN | ME_META_APPLY;
  MeMidiEvent e = {};
  for (;;) {
    MeSeqTrack* next = nullptr;
    uint32_t nextTick = 0;
    for (MeSeqTrack* t = seq->output.tracks; t; t = t->next) {
      if (t->flags & ME_TRACK_ENDED) continue;
      uint32_t tick = Ops(seq)->track_time(seq->reader, t->index);
      // The strict comparison keeps the earlier track of the list at equal ticks.
      if (!next || tick < nextTick) {
        next = t;
        nextTick = tick;
      }
    }
    if (!next) return ME_OK;
    // Read has ended the track in this case, so the next round picks another one.
    if (Read(seq, next, kNoLimit, &e, flags) != ME_OK) continue;
    ScanTime(seq, e.time);
    int status = Dispatch(seq, next, &e, flags, true);
    if (status != ME_OK) return status;
  }
}

void Callback(MeSequencer* seq, MeSongCallback callback, void* user, int stage) {
  if (callback) callback(user, seq->output.port, stage);
}

int SetSinkMode(MeSequencer* seq, int mode) {
  return seq->output.port ? me_port_set_sink_mode(seq->output.port, mode) : ME_OK;
}

void EndOfSong(MeSequencer* seq) {
  const int flags = ME_META_NOTIFY | ME_META_APPLY;
  // `loopCount` is the number of times the song is played in all: with 3 it goes back after the
  // first and second pass and stops after the third. 0 repeats without end.
  if (seq->loop && (seq->loopCount == 0 || seq->loopsPlayed + 1 < seq->loopCount)) {
    // On an answer other than 1 nothing is rewound and the state stays playing, so the listener is
    // asked again at the next render step.
    if (seq->loopListener && me_listener_result(seq->loopListener, seq->loopsPlayed + 1) != 1) return;
    ++seq->loopsPlayed;
    me_seq_rewind(seq, flags);
    return;
  }
  seq->state = ME_SEQ_STOPPED;
  seq->loopsPlayed = 0;
  // Without the notify flag, the meta events of tick 0 do not reach the listeners on a stop.
  me_seq_rewind(seq, ME_META_APPLY);
  me_seq_notify_stop(seq);
}

void RunTimedCallbacks(MeSequencer* seq, uint64_t fromUs, uint64_t toUs) {
  uint64_t from = fromUs / 1000;
  uint64_t to = toUs / 1000;
  // Stopping at the first later entry requires the list to be sorted by time.
  for (MeTimedCallback* t = seq->timed; t && t->ms < to; t = t->next) {
    // The range includes its start but not its end, so steps that follow on neither miss nor
    // repeat a callback: 9800 to 20300 us runs those at 9 to 19 ms, and the next step begins at
    // 20.
    if (t->ms >= from && t->callback) {
      t->callback(t->user, static_cast<int32_t>(t->ms), static_cast<int32_t>(me_seq_tick(seq)), 0);
    }
  }
}

void Advance(MeSeqOutput* out, uint64_t elapsedUs, uint64_t tickRate) {
  // Ticks x 256 in 32.32: one multiplication a step.
  uint64_t total = static_cast<uint64_t>(out->fraction) + elapsedUs * tickRate;
  // The upper half moves the position and the lower half is carried to the next step, so rounding
  // does not add up. At a rate of 0.24576 x 2^32, 10000 us move it by 2457.6, which is 9.6 ticks.
  out->position += total >> 32;
  out->fraction = static_cast<uint32_t>(total);
}

// The tick of the earliest event still to come on any track (0xFFFFFFFF when none).
uint32_t NextEventTick(MeSequencer* seq) {
  uint32_t next = 0xFFFFFFFFu;
  for (MeSeqTrack* t = seq->output.tracks; t; t = t->next) {
    if (t->flags & ME_TRACK_ENDED) continue;
    uint32_t tick = Ops(seq)->track_time(seq->reader, t->index);
    if (tick < next) next = tick;
  }
  return next;
}

uint32_t TickOf(const MeSeqOutput* out) {
  uint64_t tick = out->position >> 8;
  // Kept below 0xFFFFFFFF, which Read would take as no limit and then end each track that is
  // merely waiting.
  return tick > 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<uint32_t>(tick);
}

void PlayStep(MeSequencer* seq, MeSeqOutput* out, uint32_t clock) {
  const int flags = ME_META_NOTIFY | ME_META_APPLY;
  // The first step only starts the clock. The render step stores it as `lastClock`, and the next
  // step measures from there.
  if (!out->started) {
    out->started = 1;
    out->firstClock = clock;
    return;
  }
  // The notes of tick 0 were left out when the state was sent, so they go out as the song starts
  // to move. The call rewinds the reader and leaves it behind tick 0, ready for the sending below.
  if (out->position == 0 && out->fraction == 0) me_seq_send_tick_zero(seq, ME_PASS_NOTES, flags);
  // The subtraction is done in 32 bits, so a clock that wraps still gives the right difference.
  // `playRate` is 16.16: 0x8000 turns 10000 us into 5000.
  uint64_t elapsed = (static_cast<uint64_t>(clock - out->lastClock) * seq->playRate) >> 16;
  RunTimedCallbacks(seq, out->songUs, out->songUs + elapsed);
  if (seq->positionListener)
    me_listener_pair(seq->positionListener, static_cast<int32_t>(me_seq_song_ms(seq)),
                     static_cast<int32_t>(TickOf(out)));
  out->songUs += elapsed;
  Advance(out, elapsed, seq->tickRate);
  me_seq_send_up_to(seq, TickOf(out), flags);
}

void DoPending(MeSequencer* seq) {
  uint8_t pending = seq->pending;
  // Cleared before the work, so a request is carried out once.
  seq->pending = ME_PENDING_NONE;
  if (pending == ME_PENDING_CHASE) {
    MeSongPort* port = seq->output.port;
    // The port's chase mark is set only while the tick-0 state is being sent.
    if (port) port->chase = 1;
    me_seq_send_tick_zero_state(seq, ME_META_NOTIFY | ME_META_APPLY);
    if (port) port->chase = 0;
  } else if (pending == ME_PENDING_REWIND) {
    me_seq_rewind(seq, ME_META_APPLY);
  }
}

}  // namespace

// Handles one meta event according to the flags: SCAN collects markers, tempo changes and track
// ends, APPLY changes the running tempo, NOTIFY tells the listeners. Prepare uses the first two,
// playback the last two, and a seek APPLY alone.
int me_seq_handle_meta(MeSequencer* seq, MeSeqTrack* track, uint32_t tick, const uint8_t* meta, int flags) {
  uint8_t type = meta[0];
  uint32_t length = 0;
  // The feeder has checked that the length and the data lie inside the song.
  const uint8_t* data = me_smf_read_varnum(meta + 1, meta + 5, &length);
  if (!data) return ME_E_MALFORMED;
  switch (type) {
    case 0x06:
      if (flags & ME_META_SCAN) {
        if (seq->markerCount == seq->markerCapacity) {
          // The capacity grows 8, 16, 32 and so on; if the allocation fails, the old array stays
          // in place.
          int32_t capacity = seq->markerCapacity ? seq->markerCapacity * 2 : 8;
          auto* grown = static_cast<MeSeqMarker*>(me_alloc(sizeof(MeSeqMarker) * static_cast<size_t>(capacity), 1));
          if (!grown) return ME_E_NO_MEMORY;
          if (seq->markers)
            me_mem_copy(grown, seq->markers, sizeof(MeSeqMarker) * static_cast<size_t>(seq->markerCount));
          me_free(seq->markers);
          seq->markers = grown;
          seq->markerCapacity = capacity;
        }
        // Only the pointer to the text is kept, so the song's data must outlive the markers.
        seq->markers[seq->markerCount++] = {tick, data, length};
      } else if ((flags & ME_META_NOTIFY) && seq->markerListener) {
        int32_t index = 0;
        while (index < seq->markerCount && seq->markers[index].tick < tick) ++index;
        // The index is that of the first marker at this tick, so markers sharing a tick report the
        // same one.
        me_listener_pair(seq->markerListener, static_cast<int32_t>(me_tempo_tick_to_time(&seq->tempoMap, tick)), index);
      }
      break;
    case 0x2F: EndTrack(seq, track, tick, flags); break;
    case 0x51: {
      if (length != 3) return ME_E_MALFORMED;
      // Three bytes, highest first, in microseconds a quarter note: 07 A1 20 is 500000.
      uint32_t tempo = me_tempo_clamp(static_cast<uint32_t>(data[0] << 16 | data[1] << 8 | data[2]));
      if (flags & ME_META_APPLY) {
        seq->tempo = tempo;
        me_seq_update_tick_rate(seq);
      }
      if ((flags & ME_META_SCAN) && me_tempo_add(&seq->tempoMap, tick, tempo) != ME_OK) return ME_E_NO_MEMORY;
      break;
    }
    default: break;
  }
  if ((flags & ME_META_NOTIFY) && seq->metaListener) {
    me_listener_meta(seq->metaListener, type, static_cast<uint16_t>(length > 0xFFFF ? 0xFFFF : length), data,
                     static_cast<uint8_t>(track->index));
  }
  return ME_OK;
}

int me_seq_send_tick_zero(MeSequencer* seq, MeSeqPass pass, int flags) {
  if (!seq->reader) return ME_E_NO_SONG;
  // Each pass reads tick 0 from the start and picks out its own kind of event.
  Ops(seq)->rewind(seq->reader);
  int result = ME_OK;
  MeMidiEvent e = {};
  for (MeSeqTrack* t = seq->output.tracks; t; t = t->next) {
    // Notes follow mute and solo; the state of tick 0 reaches the port from every track.
    bool send = pass != ME_PASS_NOTES || (Audible(seq, t) && !(t->flags & ME_TRACK_SKIP_NOTES));
    // Tracks that send nothing are read as well, so that the reader ends up behind tick 0 on all
    // of them.
    while (Read(seq, t, 0, &e, flags) == ME_OK) {
      if (!send || !InPass(e.status, pass)) continue;
      int status = Dispatch(seq, t, &e, flags, true);
      // The first error is kept and the remaining events are still sent.
      if (status != ME_OK && result == ME_OK) result = status;
    }
  }
  return result;
}

int me_seq_send_tick_zero_state(MeSequencer* seq, int flags) {
  int result = ME_OK;
  // The order matters. A GM on message resets controllers and programs, so system exclusive goes
  // first, and bank selects are controllers, so they must precede the programs.
  for (int pass = ME_PASS_SYSEX; pass <= ME_PASS_REST; ++pass) {
    int status = me_seq_send_tick_zero(seq, static_cast<MeSeqPass>(pass), flags);
    if (result == ME_OK) result = status;
  }
  return result;
}

// Works through one track after another, so within a single step the events of different tracks
// are not merged by time.
int me_seq_send_up_to(MeSequencer* seq, uint32_t tick, int flags) {
  MeMidiEvent e = {};
  for (MeSeqTrack* t = seq->output.tracks; t; t = t->next) {
    if (t->flags & ME_TRACK_ENDED) continue;
    bool audible = Audible(seq, t);
    bool notes = audible && !(t->flags & ME_TRACK_SKIP_NOTES);
    while (Read(seq, t, tick, &e, flags) == ME_OK) {
      // A silent track still has its meta events handled, so muting the track with the tempo
      // changes does not alter the song's speed.
      if (e.status != 0xFF && !audible) continue;
      Dispatch(seq, t, &e, flags, notes);
    }
    // The mark holds for one call only; from the next one on the track's notes sound again.
    t->flags &= static_cast<uint8_t>(~ME_TRACK_SKIP_NOTES);
  }
  return ME_OK;
}

int me_seq_rewind(MeSequencer* seq, int flags) {
  seq->tempo = ME_TEMPO_DEFAULT;
  me_seq_update_tick_rate(seq);
  seq->running = seq->trackCount;
  for (uint16_t i = 0; i < seq->trackCount; ++i) seq->tracks[i].flags &= static_cast<uint8_t>(~ME_TRACK_ENDED);
  MeSeqOutput* out = &seq->output;
  // Makes the next playing step take its clock afresh, so time spent elsewhere is not counted as
  // song time.
  out->started = 0;
  out->firstClock = 0;
  out->position = 0;
  out->fraction = 0;
  out->songUs = 0;
  if (out->port) {
    // Notes are released before the port's reset, and both come before the tick-0 state, which the
    // reset would otherwise undo.
    me_port_notes_off(out->port);
    me_port_reset(out->port);
  }
  if (!seq->reader) return ME_E_NO_SONG;
  return me_seq_send_tick_zero_state(seq, flags);
}

// Scans the whole song once to learn its programs, markers, tempo map and length, then leaves it
// rewound and ready to sound. The callbacks run with both locks held.
int me_seq_prepare(MeSequencer* seq, MeSongCallback callback, void* user) {
  MeSeqLocked locked(seq);
  if (!seq->loaded) return ME_E_NO_SONG;
  const int scan = ME_META_SCAN | ME_META_APPLY;
  // The scan appends to the map and the markers, so a second prepare would double them without
  // this.
  me_tempo_map_clear(&seq->tempoMap);
  seq->markerCount = 0;
  // Set before the rewind, so that the programs of tick 0 reach the prescan as well.
  int status = SetSinkMode(seq, ME_SINK_PRESCAN);          // 1
  if (status == ME_OK) status = me_seq_rewind(seq, scan);  // 2
  if (status == ME_OK) {
    Callback(seq, callback, user, 2);                          // 3
    status = me_seq_send_tick_zero(seq, ME_PASS_NOTES, scan);  // 4
  }
  if (status == ME_OK) {
    Callback(seq, callback, user, 3);  // 5
    status = ScanSong(seq);            // 6
  }
  if (status == ME_OK) {
    Callback(seq, callback, user, -1);  // 7
    seq->tickLength = 0;                // 8
    for (uint16_t i = 0; i < seq->trackCount; ++i) {
      if (seq->tracks[i].endTick > seq->tickLength) seq->tickLength = seq->tracks[i].endTick;
    }
    // Correct only after the scan, when the map holds all tempo changes.
    seq->duration = me_tempo_tick_to_time(&seq->tempoMap, seq->tickLength);
    status = SetSinkMode(seq, ME_SINK_SILENT);  // 9
  }
  // Runs with the silent sink, which gives the synthesizer the song's opening state without notes.
  if (status == ME_OK) status = me_seq_rewind(seq, ME_META_APPLY);  // 10
  if (status == ME_OK) {
    Callback(seq, callback, user, 2);             // 11
    status = SetSinkMode(seq, ME_SINK_SOUNDING);  // 12
  }
  // A failed prepare must not leave the port on a scanning or silent sink. The first error is
  // still the one returned.
  if (status != ME_OK && seq->output.port && seq->output.port->sinkMode != ME_SINK_SOUNDING) {
    SetSinkMode(seq, ME_SINK_SOUNDING);
  }
  return status;
}

void me_seq_render_step(MeSequencer* seq, MeSongPort* port, uint32_t clock) {
  MeSeqLocked locked(seq);
  if (!seq->loaded) return;
  // Pending work is done before the port is compared, so a step for another port carries it out
  // too.
  DoPending(seq);
  MeSeqOutput* out = &seq->output;
  if (out->port != port) return;
  if (seq->state == ME_SEQ_PLAYING) PlayStep(seq, out, clock);
  // Kept up to date while paused or stopped too, so a pause does not count as elapsed time. It
  // precedes EndOfSong because a rewind stamps its events with this clock.
  out->lastClock = clock;
  if (seq->state == ME_SEQ_PLAYING && seq->running == 0) EndOfSong(seq);
}

// Moves to a position by sending everything before it silently, so that programs and controllers
// are right there. `ms` and `tick` must name the same place; the two functions below see to that.
int me_seq_seek(MeSequencer* seq, uint32_t ms, uint32_t tick) {
  MeSeqLocked locked(seq);
  if (!seq->loaded) return ME_E_NO_SONG;
  bool paused = seq->state == ME_SEQ_PAUSED;
  seq->pending = ME_PENDING_NONE;
  if (ms > seq->duration) ms = seq->duration;
  if (tick > seq->tickLength) tick = seq->tickLength;
  if (!paused) me_seq_pause(seq);
  // The chase stops one tick short, so the events at the target tick itself are left for playback
  // to sound.
  uint32_t target = tick ? tick - 1 : 0;
  MeSeqOutput* out = &seq->output;
  uint64_t goal = static_cast<uint64_t>(target) << 8;
  // Only a seek backwards starts over; a seek forwards goes on from the present position.
  if (goal < out->position) me_seq_rewind(seq, ME_META_APPLY);
  SetSinkMode(seq, ME_SINK_SILENT);
  while (out->position < goal) {
    // Short steps let the tempo changes sent on the way alter the rate for the steps after them.
    Advance(out, kStepUs, seq->tickRate);
    // Where no event is due the chase jumps ahead to the next one, so that a song with long
    // silences does not take millions of steps.
    uint64_t next = static_cast<uint64_t>(NextEventTick(seq)) << 8;
    if (next > out->position) {
      // With no event left, the next tick is 0xFFFFFFFF and the jump goes straight to the goal.
      out->position = next < goal ? next : goal;
      out->fraction = 0;
    }
    if (out->position >= goal) {
      out->position = goal;  // the last step is shorter
      out->fraction = 0;
    }
    me_seq_send_up_to(seq, TickOf(out), ME_META_APPLY);
  }
  out->started = 0;
  out->firstClock = 0;
  // Taken from the request, since the jumps above skip time without adding it up.
  out->songUs = static_cast<uint64_t>(ms) * 1000;
  SetSinkMode(seq, ME_SINK_SOUNDING);
  // A song that was paused before the seek stays paused.
  if (!paused) me_seq_resume(seq);
  return ME_OK;
}

int me_seq_seek_ms(MeSequencer* seq, uint32_t ms) {
  return me_seq_seek(seq, ms, me_tempo_time_to_tick(&seq->tempoMap, ms));
}

int me_seq_seek_tick(MeSequencer* seq, uint32_t tick) {
  return me_seq_seek(seq, me_tempo_tick_to_time(&seq->tempoMap, tick), tick);
}
