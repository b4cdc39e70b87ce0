// Listener records: how the engine reports to its host. A listener either calls its callback at
// once or posts an event record that waits for the host's dispatch.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeEvent.h"
#include "sound/engine/util/MeObject.h"

struct MeListener {
  MeObject object;  // slot 0 destroys
  MeEventQueue* queue;
  MeEventFn callback;
  void* user;
  uint8_t posted;  // 0 calls at once, 1 posts
  uint32_t code;   // the event code of the listener's kind
};

// `code` names the kind: ME_EVENT_NOTICE, ME_EVENT_RESULT, ME_EVENT_PAIR or ME_EVENT_PAIR_B,
// ME_EVENT_CHANNEL, ME_EVENT_DATA (system exclusive) or ME_EVENT_META. Null when out of memory.
MeListener* me_listener_new(uint32_t code, MeEventFn callback, void* user, uint8_t posted, MeEventQueue* queue);
void me_listener_free(MeListener* listener);

// Each returns 0, or the post's status (79 when the queue is full).
int me_listener_notice(MeListener* listener);
// Called at once: the callback's result; posted: 0 or the post's status.
int32_t me_listener_result(MeListener* listener, int32_t a);
int me_listener_pair(MeListener* listener, int32_t a, int32_t b);
int me_listener_channel(MeListener* listener, uint8_t a, uint16_t b, uint8_t c, uint8_t d);
int me_listener_sysex(MeListener* listener, int32_t length, const void* data);
int me_listener_meta(MeListener* listener, uint8_t type, uint16_t length, const void* data, uint8_t track);

// A plain callback holder that never posts: {destroy, callback, user data}.
using MeHolderFn = void (*)(void* user, int32_t a, int32_t b, int32_t c);
struct MeCallbackHolder {
  MeObject object;
  MeHolderFn callback;
  void* user;
};
MeCallbackHolder* me_holder_new(MeHolderFn callback, void* user);
void me_holder_call(MeCallbackHolder* holder, int32_t a, int32_t b, int32_t c);
void me_holder_free(MeCallbackHolder* holder);
