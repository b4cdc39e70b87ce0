#include "platform/window/UiQueue.h"

#include <atomic>

namespace plat {

namespace {

std::atomic<MessageQueue*> g_installed{nullptr};

MessageQueue& ProcessQueue() {
  // Never destroyed: a detached worker may still post while the process exits.
  static MessageQueue* queue = new MessageQueue();
  return *queue;
}

}  // namespace

MessageQueue& UiQueue() {
  MessageQueue* q = g_installed.load(std::memory_order_acquire);
  return q ? *q : ProcessQueue();
}

void SetUiQueue(MessageQueue* queue) { g_installed.store(queue, std::memory_order_release); }

}  // namespace plat
