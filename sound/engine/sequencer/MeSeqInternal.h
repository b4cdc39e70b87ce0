// What the sequencer's files share: the locks and the ways of sending a song's events.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/sequencer/MeSequencer.h"

// The engine lock, then the sequencer lock.
class MeSeqLocked {
 public:
  explicit MeSeqLocked(MeSequencer* seq) : seq_(seq) {
    me_engine_lock(seq_->engine);
    me_mutex_lock(seq_->lock);
  }
  ~MeSeqLocked() {
    me_mutex_unlock(seq_->lock);
    me_engine_unlock(seq_->engine);
  }
  MeSeqLocked(const MeSeqLocked&) = delete;
  MeSeqLocked& operator=(const MeSeqLocked&) = delete;

 private:
  MeSequencer* seq_;
};

// Which events of tick 0 a pass sends.
enum MeSeqPass : uint8_t {
  ME_PASS_SYSEX = 0,
  ME_PASS_CONTROLLERS = 1,
  ME_PASS_PROGRAMS = 2,
  ME_PASS_REST = 3,  // everything else but notes, meta events included
  ME_PASS_NOTES = 4,
};

// Sends the tick-0 events of one pass of every track (the reader is rewound first); the first
// error of a meta event is returned.
int me_seq_send_tick_zero(MeSequencer* seq, MeSeqPass pass, int flags);
// The four passes of tick-0 events without notes.
int me_seq_send_tick_zero_state(MeSequencer* seq, int flags);
// Every track's events up to `tick`.
int me_seq_send_up_to(MeSequencer* seq, uint32_t tick, int flags);
// Tempo 500000, times and position 0, ended marks cleared, notes released and the port reset,
// the reader rewound; then the tick-0 state sent with `flags`.
int me_seq_rewind(MeSequencer* seq, int flags);
void me_seq_update_tick_rate(MeSequencer* seq);
void me_seq_notify_stop(MeSequencer* seq);
