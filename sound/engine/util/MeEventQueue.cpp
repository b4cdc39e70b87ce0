#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/util/MeEvent.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

// Nodes come in blocks that live as long as the queue: 4 at the start, then 8 at a time.
struct MeEventBlock {
  MeEventBlock* next;
  MeEvent nodes[8];
};

namespace {

constexpr int kFirstNodes = 4;
constexpr int kGrowNodes = 8;

bool IsControl(uint32_t code) {
  return code == ME_EVENT_CANCEL || code == ME_EVENT_CANCEL_APPLIED || code == ME_EVENT_CANCELLED;
}

bool Names(const MeEvent* request, MeEventFn callback, void* user) {
  return request->callback == callback && (!request->user || request->user == user);
}

// Adds `count` nodes to the free list; false when the block cannot be allocated.
bool Grow(MeEventQueue* q, int count) {
  if (count <= 0) return false;
  auto* block = static_cast<MeEventBlock*>(me_alloc(sizeof(MeEventBlock), 5));
  if (!block) return false;
  block->next = q->blocks;
  q->blocks = block;
  for (int i = 0; i < count; ++i) {
    block->nodes[i].next = q->freeList;
    q->freeList = &block->nodes[i];
  }
  q->allocated = static_cast<uint16_t>(q->allocated + count);
  q->freeCount = static_cast<uint16_t>(q->freeCount + count);
  return true;
}

MeEvent* TakeNode(MeEventQueue* q) {
  if (q->freeCount <= 1) {
    int room = ME_EVENT_NODE_LIMIT - q->allocated;
    Grow(q, room < kGrowNodes ? room : kGrowNodes);
  }
  MeEvent* node = q->freeList;
  if (!node) return nullptr;
  q->freeList = node->next;
  q->freeCount = static_cast<uint16_t>(q->freeCount - 1);
  return node;
}

void GiveNode(MeEventQueue* q, MeEvent* node) {
  node->next = q->freeList;
  q->freeList = node;
  q->freeCount = static_cast<uint16_t>(q->freeCount + 1);
}

// Marks the events from `from` up to (not including) `stop` that the request names.
void ApplyCancel(const MeEvent* request, MeEvent* from, const MeEvent* stop) {
  for (MeEvent* e = from; e && e != stop; e = e->next) {
    if (!IsControl(e->code) && Names(request, e->callback, e->user)) e->code = ME_EVENT_CANCELLED;
  }
}

// Cancel requests that arrived in the pending list while a dispatch runs: they reach the record
// about to be delivered, the rest of the running batch, and pending records posted before them.
void ApplyArrivedCancels(MeEventQueue* q, MeEvent* batch) {
  for (MeEvent* r = q->pendingHead; r; r = r->next) {
    if (r->code != ME_EVENT_CANCEL) continue;
    ApplyCancel(r, batch, nullptr);
    ApplyCancel(r, q->pendingHead, r);
    r->code = ME_EVENT_CANCEL_APPLIED;
  }
}

void Deliver(const MeEvent* e) {
  const MeEventArgs& a = e->args;
  switch (e->code) {
    case ME_EVENT_NOTICE: reinterpret_cast<MeNoticeFn>(e->callback)(e->user); break;
    case ME_EVENT_RESULT: reinterpret_cast<MeResultFn>(e->callback)(e->user, a.pair.a); break;
    case ME_EVENT_PAIR:
    case ME_EVENT_PAIR_B:
    case ME_EVENT_PAIR_C: reinterpret_cast<MePairFn>(e->callback)(e->user, a.pair.a, a.pair.b); break;
    case ME_EVENT_DATA: reinterpret_cast<MeDataFn>(e->callback)(e->user, a.withData.a, a.withData.data); break;
    case ME_EVENT_CHANNEL:
      reinterpret_cast<MeChannelFn>(e->callback)(e->user, a.channel.a, a.channel.b, a.channel.c, a.channel.d);
      break;
    case ME_EVENT_META:
      reinterpret_cast<MeMetaFn>(e->callback)(e->user, a.meta.a, a.meta.b, a.meta.data, a.meta.c);
      break;
    default: break;  // an unknown code has no callback shape: dropped
  }
}

}  // namespace

MeEventQueue* me_event_queue_new(MeEngine* engine, void* host, int* status) {
  int ignored;
  if (!status) status = &ignored;
  auto* q = static_cast<MeEventQueue*>(me_alloc(sizeof(MeEventQueue), 5));
  if (!q) {
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  me_mem_fill(q, 0, sizeof(*q));
  q->engine = engine;
  q->mutex = me_mutex_create();
  if (!q->mutex || !Grow(q, kFirstNodes)) {
    me_mutex_destroy(q->mutex);
    me_free(q);
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  q->worker = me_port_worker_create(host);
  if (q->worker && me_port_worker_start(q->worker, q) == ME_PORT_OK) {
    q->workerAttached = 1;
    *status = ME_OK;
  } else {
    if (q->worker) me_port_worker_destroy(q->worker);
    q->worker = nullptr;
    *status = ME_E_NO_WORKER;
  }
  return q;
}

int me_event_post(MeEventQueue* q, const MeEvent* record) {
  if (!q || !record) return ME_E_NULL;
  me_mutex_lock(q->mutex);
  MeEvent* node = TakeNode(q);
  if (!node) {
    me_mutex_unlock(q->mutex);
    return ME_E_QUEUE_FULL;
  }
  node->code = record->code;
  node->callback = record->callback;
  node->user = record->user;
  node->args = record->args;
  node->next = nullptr;
  bool waitForDelivery = false;
  if (node->code == ME_EVENT_CANCEL) {
    waitForDelivery = q->deliveringCallback && Names(node, q->deliveringCallback, q->deliveringUser);
    q->cancelSeen = 1;
  }
  if (q->pendingTail) q->pendingTail->next = node;
  else q->pendingHead = node;
  q->pendingTail = node;
  me_mutex_unlock(q->mutex);
  if (q->workerAttached) me_port_worker_signal(q->worker);
  if (waitForDelivery) {
    // The withdrawn callback is running on the dispatching thread: wait until it returns.
    me_engine_lock(q->engine);
    me_engine_unlock(q->engine);
  }
  return ME_OK;
}

int me_event_cancel(MeEventQueue* q, MeEventFn callback, void* user) {
  MeEvent request{};
  request.code = ME_EVENT_CANCEL;
  request.callback = callback;
  request.user = user;
  return me_event_post(q, &request);
}

void me_event_dispatch(MeEventQueue* q) {
  if (!q) return;
  me_mutex_lock(q->mutex);
  if (q->delivering) {
    me_mutex_unlock(q->mutex);
    if (q->workerAttached) me_port_worker_signal(q->worker);
    return;
  }
  if (!q->pendingHead) {
    me_mutex_unlock(q->mutex);
    return;
  }
  q->delivering = 1;
  MeEvent* batch = q->pendingHead;
  q->pendingHead = q->pendingTail = nullptr;
  // A cancel reaches only what was posted before it.
  for (MeEvent* r = batch; r; r = r->next) {
    if (r->code != ME_EVENT_CANCEL) continue;
    ApplyCancel(r, batch, r);
    r->code = ME_EVENT_CANCEL_APPLIED;
  }
  q->cancelSeen = 0;
  while (batch) {
    MeEvent* record = batch;
    batch = record->next;
    if (IsControl(record->code)) {
      GiveNode(q, record);
      continue;
    }
    me_mutex_unlock(q->mutex);
    me_engine_lock(q->engine);
    me_mutex_lock(q->mutex);
    if (q->cancelSeen) {
      ApplyArrivedCancels(q, record);
      q->cancelSeen = 0;
    }
    if (record->code != ME_EVENT_CANCELLED) {
      q->deliveringCallback = record->callback;
      q->deliveringUser = record->user;
      me_mutex_unlock(q->mutex);
      Deliver(record);
      me_mutex_lock(q->mutex);
      q->deliveringCallback = nullptr;
      q->deliveringUser = nullptr;
    }
    me_engine_unlock(q->engine);
    GiveNode(q, record);
  }
  q->delivering = 0;
  me_mutex_unlock(q->mutex);
}

int me_event_queue_free(MeEventQueue* q) {
  if (!q) return ME_OK;
  if (q->workerAttached) {
    int status = me_port_worker_stop(q->worker);
    if (status != ME_PORT_OK) return me_port_status_to_engine(status);
    status = me_port_worker_destroy(q->worker);
    if (status != ME_PORT_OK) return me_port_status_to_engine(status);
    q->workerAttached = 0;
  }
  MeEventBlock* block = q->blocks;
  while (block) {
    MeEventBlock* next = block->next;
    me_free(block);
    block = next;
  }
  me_mutex_destroy(q->mutex);
  me_free(q);
  return ME_OK;
}
