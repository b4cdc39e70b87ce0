// Thread timers: repeating timers without a window, run on the UI thread's loop, each with its
// own callback and user data. UI thread only.
#pragma once

#include <cstdint>

using YTimerFn = void (*)(void* user);

// One running timer; its address is the caller's handle for it.
struct _YTimerItem {
  uint32_t timerId;  // the queue's id for the timer
  uint32_t intervalMs;
  YTimerFn callback;
  void* user;
};

// Starts a timer that calls callback(user) every `intervalMs` until stopped. Returns its item,
// or null (the list left as it was) when no timer can be started.
_YTimerItem* StartTimer(uint32_t intervalMs, YTimerFn callback, void* user);
// Stops the timer and forgets its item. 1 on success; 0 for null or an item not running.
int StopTimer(_YTimerItem* item);
// The queue's timer function: runs the callback of the first item with that id; an unknown id
// does nothing.
void TimerProc(uint32_t timerId, uint64_t nowMs);
// Number of timers running.
int TimerCount();

// Module start-up and shutdown: the list of running timers. Destroying it stops every timer
// still running and frees the delayed posted records that were waiting on one.
void TimerListCreate();
void TimerListDestroy();
