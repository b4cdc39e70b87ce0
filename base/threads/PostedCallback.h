// Posted callbacks: the one way other threads and later moments reach the UI thread. A small
// record goes to the UI window as message 1025; the UI thread runs it on a later turn of its
// loop, at once or from a one-shot timer, and frees it.
#pragma once

#include <cstdint>

#include "platform/window/Message.h"

struct _YTimerItem;

using YPostedFn = void (*)(void* target, uintptr_t arg1, uintptr_t arg2);

// Allocated with MemAlloc by the poster, freed on the UI thread once it has run.
struct YPostedCallback {
  void* target;
  uintptr_t arg1;
  uintptr_t arg2;
  YPostedFn callback;  // may be null: the record is then only freed
  uint32_t delayMs;    // 0: run on the next turn of the loop
  _YTimerItem* timer;  // the one-shot timer of a delayed record while it waits, else null
};

// The message that carries a record; wparam 1 runs it, wparam 0 hands it to the application.
constexpr uint32_t YWM_POSTED_CALLBACK = plat::kMsgUser + 1;

// Posts callback(target, arg1, arg2) to the UI thread. Callable from any thread; never runs the
// callback inside the call. Returns 1 when posted, 0 when the record could not be made or
// posted (a record that was made is then freed again).
int PostUiCallback(void* target, uintptr_t arg1, uintptr_t arg2, YPostedFn callback,
                   uint32_t delayMs);

// UI thread: what the UI window does with message 1025 and a non-null record.
//   wparam 1: delay 0 runs the callback and frees the record; a delay starts a one-shot timer
//             that runs it later (a record whose timer cannot start is freed without running).
//   wparam 0: hands (target, arg1, arg2) to the application's user-message handler, then frees.
void RunPostedCallback(uintptr_t wparam, YPostedCallback* record);
// The one-shot timer's callback: stops the timer, runs the record once and frees it.
void PostedCallbackTimer(void* record);

// The window posted records go to (the main window, set by the toolkit). With none set,
// PostUiCallback fails: nothing on the UI thread would ever pick the record up.
void SetUiCallbackWindow(plat::WindowHandle window);
plat::WindowHandle GetUiCallbackWindow();

// Receives records posted with wparam 0 (the application's hook for user messages).
using YUserMessageFn = intptr_t (*)(uintptr_t message, uintptr_t wparam, intptr_t lparam);
void SetUserMessageHandler(YUserMessageFn handler);

// Module shutdown: frees every record still waiting in the UI queue, unrun.
void FreeQueuedPostedCallbacks();
