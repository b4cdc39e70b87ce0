// A song port's time-ordered event queue: immediate events (time 0) first in arrival order, then
// timed events by time (microseconds on the synthesizer's wrapping clock), equal times in arrival
// order. Nodes come in blocks of 16 and are reused; system exclusive events carry a copy of their
// bytes. Every push and pop takes the queue's lock.
#pragma once

#include <cstdint>

#include "sound/engine/io/MePort.h"
#include "sound/engine/midi/MeMidiEvent.h"

constexpr int ME_QUEUE_BLOCK_NODES = 16;

struct MeQueueNode {
  MeMidiEvent event;
  uint8_t* copy;  // the system exclusive bytes this node owns, or null
  MeQueueNode* next;
};

struct MeQueueBlock;

struct MeMidiQueue {
  MeQueueBlock* blocks;
  MeQueueNode* head;
  MeQueueNode* immediateTail;
  MeQueueNode* timedTail;
  int32_t immediateCount;
  int32_t timedCount;
  MeQueueNode* freeList;
  MeMutexHandle lock;
};

// Whether clock time `a` lies before `b` (signed difference: the clock wraps after 71.6 minutes).
inline bool me_clock_before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

// 5 when no lock can be made.
int me_midi_queue_init(MeMidiQueue* queue);
void me_midi_queue_destroy(MeMidiQueue* queue);
// Copies the event (and a system exclusive message's bytes up to 0xF7). 5 when memory runs out.
int me_midi_queue_push(MeMidiQueue* queue, const MeMidiEvent* event);
// Takes the head when it is immediate or due at `clock`: 1 with the event in *out and the bytes'
// copy (to be freed with me_free after use) in *copy, else 0.
int me_midi_queue_pop_due(MeMidiQueue* queue, uint32_t clock, MeMidiEvent* out, uint8_t** copy);
int32_t me_midi_queue_count(MeMidiQueue* queue);
// Drops every event.
void me_midi_queue_clear(MeMidiQueue* queue);
// Length of a system exclusive message's bytes after 0xF0 up to and including 0xF7, looking at
// no more than `limit` bytes; 0 when no 0xF7 is found.
int32_t me_sysex_length(const uint8_t* data, int32_t limit);
