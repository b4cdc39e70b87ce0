#include "sound/engine/util/MeListener.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

void ListenerDestroy(MeObject* object) { me_free(object); }
const MeObjectOps kListenerOps = {ListenerDestroy};
const MeObjectOps kHolderOps = {ListenerDestroy};

int Post(MeListener* l, const MeEventArgs& args) {
  MeEvent record{};
  record.code = l->code;
  record.callback = l->callback;
  record.user = l->user;
  record.args = args;
  return me_event_post(l->queue, &record);
}

bool Usable(const MeListener* l) { return l && l->callback; }

}  // namespace

MeListener* me_listener_new(uint32_t code, MeEventFn callback, void* user, uint8_t posted, MeEventQueue* queue) {
  auto* l = static_cast<MeListener*>(me_alloc(sizeof(MeListener), 1));
  if (!l) return nullptr;
  me_obj_init(&l->object, &kListenerOps);
  l->queue = queue;
  l->callback = callback;
  l->user = user;
  l->posted = posted;
  l->code = code;
  return l;
}

void me_listener_free(MeListener* listener) {
  if (listener) listener->object.ops->destroy(&listener->object);
}

int me_listener_notice(MeListener* l) {
  if (!Usable(l)) return ME_E_NULL;
  if (l->posted) return Post(l, MeEventArgs{});
  reinterpret_cast<MeNoticeFn>(l->callback)(l->user);
  return ME_OK;
}

int32_t me_listener_result(MeListener* l, int32_t a) {
  if (!Usable(l)) return ME_E_NULL;
  if (l->posted) {
    MeEventArgs args{};
    args.pair.a = a;
    return Post(l, args);
  }
  return reinterpret_cast<MeResultFn>(l->callback)(l->user, a);
}

int me_listener_pair(MeListener* l, int32_t a, int32_t b) {
  if (!Usable(l)) return ME_E_NULL;
  if (l->posted) {
    MeEventArgs args{};
    args.pair.a = a;
    args.pair.b = b;
    return Post(l, args);
  }
  reinterpret_cast<MePairFn>(l->callback)(l->user, a, b);
  return ME_OK;
}

int me_listener_channel(MeListener* l, uint8_t a, uint16_t b, uint8_t c, uint8_t d) {
  if (!Usable(l)) return ME_E_NULL;
  if (l->posted) {
    MeEventArgs args{};
    args.channel.a = a;
    args.channel.b = b;
    args.channel.c = c;
    args.channel.d = d;
    return Post(l, args);
  }
  reinterpret_cast<MeChannelFn>(l->callback)(l->user, a, b, c, d);
  return ME_OK;
}

int me_listener_sysex(MeListener* l, int32_t length, const void* data) {
  if (!Usable(l)) return ME_E_NULL;
  if (l->posted) {
    MeEventArgs args{};
    args.withData.a = length;
    args.withData.data = data;
    return Post(l, args);
  }
  reinterpret_cast<MeDataFn>(l->callback)(l->user, length, data);
  return ME_OK;
}

int me_listener_meta(MeListener* l, uint8_t type, uint16_t length, const void* data, uint8_t track) {
  if (!Usable(l)) return ME_E_NULL;
  if (l->posted) {
    MeEventArgs args{};
    args.meta.a = type;
    args.meta.b = length;
    args.meta.c = track;
    args.meta.data = data;
    return Post(l, args);
  }
  reinterpret_cast<MeMetaFn>(l->callback)(l->user, type, length, data, track);
  return ME_OK;
}

MeCallbackHolder* me_holder_new(MeHolderFn callback, void* user) {
  auto* h = static_cast<MeCallbackHolder*>(me_alloc(sizeof(MeCallbackHolder), 1));
  if (!h) return nullptr;
  me_obj_init(&h->object, &kHolderOps);
  h->callback = callback;
  h->user = user;
  return h;
}

void me_holder_call(MeCallbackHolder* holder, int32_t a, int32_t b, int32_t c) {
  if (holder && holder->callback) holder->callback(holder->user, a, b, c);
}

void me_holder_free(MeCallbackHolder* holder) {
  if (holder) holder->object.ops->destroy(&holder->object);
}
