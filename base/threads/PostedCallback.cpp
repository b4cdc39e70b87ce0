/*
 * Carries a call from any thread to the UI thread as a heap record inside a window message.
 * PostUiCallback allocates and queues the record; RunPostedCallback runs it, hands it to the
 * application's handler or parks it on a timer, and PostedCallbackTimer finishes the parked ones.
 * Whichever step ends the record's journey frees it. Posting fails until a window has been set.
 */
#include "base/threads/PostedCallback.h"

#include <atomic>

#include "base/core/Memory.h"
#include "base/threads/ThreadTimer.h"
#include "platform/window/UiQueue.h"

namespace {

// Atomic because PostUiCallback reads it on whatever thread posts.
std::atomic<plat::WindowHandle> g_uiWindow{nullptr};
std::atomic<YUserMessageFn> g_userMessageHandler{nullptr};

void FreeRecordOf(const plat::Message& msg, void*) {
  MemFree(reinterpret_cast<YPostedCallback*>(msg.lparam));
}

}  // namespace

int PostUiCallback(void* target, uintptr_t arg1, uintptr_t arg2, YPostedFn callback,
                   uint32_t delayMs) {
  auto* record = static_cast<YPostedCallback*>(MemAlloc(sizeof(YPostedCallback)));
  if (!record) return 0;
  *record = {target, arg1, arg2, callback, delayMs, nullptr};
  plat::WindowHandle window = g_uiWindow.load(std::memory_order_acquire);
  // Once Post succeeds the record belongs to the UI thread, which may free it at any moment, so
  // only the failure path touches it again.
  if (!window ||
      !plat::UiQueue().Post(window, YWM_POSTED_CALLBACK, 1, reinterpret_cast<intptr_t>(record))) {
    MemFree(record);
    return 0;
  }
  return 1;
}

void RunPostedCallback(uintptr_t wparam, YPostedCallback* record) {
  if (!record) return;
  if (wparam == 0) {
    if (YUserMessageFn handler = g_userMessageHandler.load(std::memory_order_acquire)) {
      handler(reinterpret_cast<uintptr_t>(record->target), record->arg1,
              static_cast<intptr_t>(record->arg2));
    }
    MemFree(record);
    return;
  }
  if (record->delayMs == 0) {
    if (record->callback) record->callback(record->target, record->arg1, record->arg2);
    MemFree(record);
    return;
  }
  // The delay counts from now, when the record leaves the queue.
  record->timer = StartTimer(record->delayMs, PostedCallbackTimer, record);
  if (!record->timer) MemFree(record);
}

void PostedCallbackTimer(void* user) {
  auto* record = static_cast<YPostedCallback*>(user);
  if (!record) return;
  // Thread timers repeat, so this one is stopped before the callback runs; a callback that pumps
  // the message loop could otherwise re-enter with the same record.
  if (record->timer) StopTimer(record->timer);
  record->timer = nullptr;
  if (record->callback) record->callback(record->target, record->arg1, record->arg2);
  MemFree(record);
}

void SetUiCallbackWindow(plat::WindowHandle window) {
  g_uiWindow.store(window, std::memory_order_release);
}

plat::WindowHandle GetUiCallbackWindow() { return g_uiWindow.load(std::memory_order_acquire); }

void SetUserMessageHandler(YUserMessageFn handler) {
  g_userMessageHandler.store(handler, std::memory_order_release);
}

void FreeQueuedPostedCallbacks() {
  // Every message of this id carries a record (or null, which MemFree ignores).
  plat::UiQueue().RemovePosted(YWM_POSTED_CALLBACK, FreeRecordOf, nullptr);
}
