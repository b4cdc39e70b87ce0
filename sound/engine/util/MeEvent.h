// The posted-event queue: engine reports (notices, channel messages, meta events, ...) that wait
// until the host dispatches them. There is no worker thread on this host; the host calls
// me_event_dispatch. Delivery happens under the engine lock with the queue's own lock released,
// so a callback may post and cancel.
#pragma once

#include <cstdint>

#include "sound/engine/io/MePort.h"

struct MeEngine;

// Event codes, and the callback shape each one is delivered with.
enum MeEventCode : uint32_t {
  ME_EVENT_META = 12934,     // (user, a 8-bit, b 16-bit, data, c 8-bit)
  ME_EVENT_PAIR_B = 12935,   // (user, a, b)
  ME_EVENT_CHANNEL = 12936,  // (user, a 8-bit, b 16-bit, c 8-bit, d 8-bit)
  ME_EVENT_PAIR = 12937,     // (user, a, b)
  ME_EVENT_NOTICE = 12940,   // (user)
  ME_EVENT_PAIR_C = 12941,   // (user, a, b)
  ME_EVENT_RESULT = 12942,   // (user, a)
  ME_EVENT_DATA = 12943,     // (user, a, data)
  ME_EVENT_CANCEL = 15934,   // control: cancel (callback, user; null user = every user)
  ME_EVENT_CANCEL_APPLIED = 15935,
  ME_EVENT_CANCELLED = 15936,  // control: an event that was cancelled
};

using MeNoticeFn = void (*)(void* user);
using MeResultFn = int32_t (*)(void* user, int32_t a);
using MePairFn = void (*)(void* user, int32_t a, int32_t b);
using MeChannelFn = void (*)(void* user, uint8_t a, uint16_t b, uint8_t c, uint8_t d);
using MeDataFn = void (*)(void* user, int32_t a, const void* data);
using MeMetaFn = void (*)(void* user, uint8_t a, uint16_t b, const void* data, uint8_t c);
// Callbacks are held in one generic type and called back through the type of their code.
using MeEventFn = void (*)();

// The argument area holds a 32-bit value plus a pointer on 64-bit hosts (16 bytes).
struct MeEventArgs {
  union {
    struct {
      int32_t a;
      int32_t b;
    } pair;
    struct {
      uint8_t a;
      uint16_t b;
      uint8_t c;
      uint8_t d;
    } channel;
    struct {
      int32_t a;
      const void* data;
    } withData;
    struct {
      uint8_t c;
      uint8_t a;
      uint16_t b;
      const void* data;
    } meta;
    uint8_t bytes[16];
  };
};
static_assert(sizeof(MeEventArgs) == 16 || sizeof(void*) < 8, "argument area");

struct MeEvent {
  uint32_t code;
  MeEventFn callback;
  void* user;
  MeEventArgs args;
  MeEvent* next;
};

struct MeEventBlock;

struct MeEventQueue {
  MeEngine* engine;  // its lock is held around each delivery
  void* worker;      // from the port's worker hooks; null here
  MeEventBlock* blocks;
  MeEvent* freeList;
  MeEvent* pendingHead;
  MeEvent* pendingTail;
  uint16_t allocated;  // at most ME_EVENT_NODE_LIMIT
  uint16_t freeCount;
  uint8_t workerAttached;
  uint8_t delivering;
  uint8_t cancelSeen;
  MeMutexHandle mutex;
  MeEventFn deliveringCallback;
  void* deliveringUser;
};

constexpr int ME_EVENT_NODE_LIMIT = 2000;

// Status 78 (no worker) comes with a working queue; 5 and null when the lock or the first nodes
// cannot be made.
MeEventQueue* me_event_queue_new(MeEngine* engine, void* host, int* status);
// Copies the record; 79 when no node is free and none can be added (the event is lost).
int me_event_post(MeEventQueue* queue, const MeEvent* record);
// Withdraws the callback's events posted before this call (for every user when user is null).
int me_event_cancel(MeEventQueue* queue, MeEventFn callback, void* user);
void me_event_dispatch(MeEventQueue* queue);
int me_event_queue_free(MeEventQueue* queue);
