#include "base/threads/ThreadTimer.h"

#include "base/containers/CYList.h"
#include "base/core/Memory.h"
#include "base/threads/PostedCallback.h"
#include "platform/window/UiQueue.h"

namespace {

constexpr int kTimerItemsPerBlock = 42;

CYListT<_YTimerItem>* g_timers = nullptr;

bool IsRunning(const _YTimerItem* item) {
  for (_YTimerItem* i = g_timers->GetHead(); i; i = g_timers->GetNext(i)) {
    if (i == item) return true;
  }
  return false;
}

// Shutdown: a timer still running is stopped; a delayed record waiting on it is freed unrun.
int EndTimer(_YTimerItem* item, void*) {
  plat::UiQueue().StopTimer(item->timerId);
  if (item->callback == PostedCallbackTimer) MemFree(item->user);
  return 1;
}

}  // namespace

_YTimerItem* StartTimer(uint32_t intervalMs, YTimerFn callback, void* user) {
  if (!g_timers) return nullptr;
  _YTimerItem* item = g_timers->AddTail();
  if (!item) return nullptr;
  item->intervalMs = intervalMs;
  item->callback = callback;
  item->user = user;
  item->timerId = plat::UiQueue().StartTimer(intervalMs, TimerProc);
  if (item->timerId == 0) {
    g_timers->Remove(item, nullptr, nullptr);
    return nullptr;
  }
  return item;
}

int StopTimer(_YTimerItem* item) {
  // Checked against the list, so that a second stop of the same item cannot unlink a free node.
  if (!item || !g_timers || !IsRunning(item)) return 0;
  plat::UiQueue().StopTimer(item->timerId);
  g_timers->Remove(item, nullptr, nullptr);
  return 1;
}

void TimerProc(uint32_t timerId, uint64_t) {
  if (!g_timers) return;
  for (_YTimerItem* item = g_timers->GetHead(); item; item = g_timers->GetNext(item)) {
    if (item->timerId != timerId) continue;
    // The callback may stop this timer (a one-shot does): the item is not touched afterwards.
    if (item->callback) item->callback(item->user);
    return;
  }
}

int TimerCount() { return g_timers ? g_timers->GetCount() : 0; }

void TimerListCreate() {
  if (!g_timers) g_timers = new CYListT<_YTimerItem>(kTimerItemsPerBlock);
}

void TimerListDestroy() {
  if (!g_timers) return;
  g_timers->RemoveAll(EndTimer, nullptr);
  delete g_timers;
  g_timers = nullptr;
}
