/*
 * Holds a port's pending events in one linked list with two parts, immediate events and then timed
 * ones, each with its own tail and count. A push copies the event into a node from the free list
 * and links it into its part; a pop takes the head and recycles the node. The two counts decide
 * which part the head belongs to, so each change to the list must update count and tail together.
 */
#include "sound/engine/songport/MeMidiQueue.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

// Blocks are freed only by me_midi_queue_destroy, because their nodes may be on the free list or
// in the queue.
struct MeQueueBlock {
  MeQueueBlock* next;
  MeQueueNode nodes[ME_QUEUE_BLOCK_NODES];
};

namespace {

// Longest system exclusive message that is queued.
constexpr int32_t kSysexLimit = 0x10000;

// Holds the lock for a scope, so each early return releases it.
class Locked {
 public:
  explicit Locked(MeMidiQueue* q) : q_(q) { me_mutex_lock(q_->lock); }
  ~Locked() { me_mutex_unlock(q_->lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  MeMidiQueue* q_;
};

MeQueueNode* TakeNode(MeMidiQueue* q) {
  if (!q->freeList) {
    auto* block = static_cast<MeQueueBlock*>(me_alloc(sizeof(MeQueueBlock), 1));
    if (!block) return nullptr;
    block->next = q->blocks;
    q->blocks = block;
    for (MeQueueNode& n : block->nodes) {
      n.next = q->freeList;
      q->freeList = &n;
    }
  }
  MeQueueNode* n = q->freeList;
  q->freeList = n->next;
  n->next = nullptr;
  n->copy = nullptr;
  return n;
}

void Insert(MeMidiQueue* q, MeQueueNode* n) {
  if (n->event.time == 0) {
    // Goes behind the last immediate event, or before all timed ones when there is none.
    if (q->immediateTail) {
      n->next = q->immediateTail->next;
      q->immediateTail->next = n;
    } else {
      n->next = q->head;
      q->head = n;
    }
    q->immediateTail = n;
    ++q->immediateCount;
    return;
  }
  if (!q->timedTail) {
    if (q->immediateTail) {
      q->immediateTail->next = n;
    } else {
      q->head = n;
    }
    q->timedTail = n;
  } else if (me_clock_before(n->event.time, q->timedTail->event.time)) {
    // Starts at the first timed event and passes those at the same time or earlier, so equal times
    // keep arrival order. The new node lands before the tail, which therefore stays the tail.
    MeQueueNode** at = q->immediateTail ? &q->immediateTail->next : &q->head;
    while (*at && !me_clock_before(n->event.time, (*at)->event.time)) at = &(*at)->next;
    n->next = *at;
    *at = n;
  } else {
    q->timedTail->next = n;
    q->timedTail = n;
  }
  ++q->timedCount;
}

}  // namespace

int32_t me_sysex_length(const uint8_t* data, int32_t limit) {
  if (!data) return 0;
  for (int32_t i = 0; i < limit; ++i) {
    if (data[i] == 0xF7) return i + 1;
  }
  return 0;
}

int me_midi_queue_init(MeMidiQueue* q) {
  me_mem_fill(q, 0, sizeof(*q));
  q->lock = me_mutex_create();
  return q->lock ? ME_OK : ME_E_NO_MEMORY;
}

void me_midi_queue_destroy(MeMidiQueue* q) {
  me_midi_queue_clear(q);
  while (q->blocks) {
    MeQueueBlock* next = q->blocks->next;
    me_free(q->blocks);
    q->blocks = next;
  }
  q->freeList = nullptr;
  me_mutex_destroy(q->lock);
  q->lock = 0;
}

int me_midi_queue_push(MeMidiQueue* q, const MeMidiEvent* event) {
  uint8_t* copy = nullptr;
  // The bytes are copied before the lock is taken, so the allocation and copy do not hold up other
  // users of the queue.
  if (event->status == 0xF0) {
    int32_t length = me_sysex_length(event->data, kSysexLimit);
    if (length == 0) return ME_E_BAD_ARG;
    copy = static_cast<uint8_t*>(me_alloc(static_cast<size_t>(length), 1));
    if (!copy) return ME_E_NO_MEMORY;
    me_mem_copy(copy, event->data, static_cast<size_t>(length));
  }
  Locked lock(q);
  MeQueueNode* n = TakeNode(q);
  if (!n) {
    me_free(copy);
    return ME_E_NO_MEMORY;
  }
  n->event = *event;
  if (copy) {
    n->copy = copy;
    // The queued event must point at the node's copy, as the caller's buffer may be gone when it
    // is popped.
    n->event.data = copy;
  }
  Insert(q, n);
  return ME_OK;
}

int me_midi_queue_pop_due(MeMidiQueue* q, uint32_t clock, MeMidiEvent* out, uint8_t** copy) {
  Locked lock(q);
  MeQueueNode* n = q->head;
  if (!n) return 0;
  // An immediate event is taken whatever the clock says; a timed one waits until `clock` has
  // reached its time.
  bool immediate = q->immediateCount > 0;  // immediate events always lead
  if (!immediate && me_clock_before(clock, n->event.time)) return 0;
  q->head = n->next;
  if (immediate) {
    if (--q->immediateCount == 0) q->immediateTail = nullptr;
  } else if (--q->timedCount == 0) {
    q->timedTail = nullptr;
  }
  *out = n->event;
  *copy = n->copy;
  // The caller owns the bytes now, so the recycled node must not keep them.
  n->copy = nullptr;
  n->next = q->freeList;
  q->freeList = n;
  return 1;
}

int32_t me_midi_queue_count(MeMidiQueue* q) {
  Locked lock(q);
  return q->immediateCount + q->timedCount;
}

// Nodes return to the free list for later pushes; only the copied bytes are freed.
void me_midi_queue_clear(MeMidiQueue* q) {
  Locked lock(q);
  while (MeQueueNode* n = q->head) {
    q->head = n->next;
    me_free(n->copy);
    n->copy = nullptr;
    n->next = q->freeList;
    q->freeList = n;
  }
  q->immediateTail = q->timedTail = nullptr;
  q->immediateCount = q->timedCount = 0;
}
