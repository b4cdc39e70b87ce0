// The UI thread's queue: a FIFO any thread can post to, window-less repeating timers and the quit
// message. A blocked Get wakes through an eventfd, polled together with an optional outside source
// (the display connection) so that one wait covers both.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "platform/window/Clock.h"
#include "platform/window/Message.h"

namespace plat {

class MessageQueue;

// Something besides the queue that can wake the UI thread, such as the display connection.
class WaitSource {
 public:
  virtual ~WaitSource() = default;
  // Descriptor that becomes readable when the source has something to deliver.
  virtual int Fd() const = 0;
  // Moves whatever has arrived into the queue (by posting). Called on the owner thread before
  // every look at the queue, so input buffered inside the source is never left waiting.
  virtual void Pump(MessageQueue& queue) = 0;
};

// Called with a thread timer's id when its message is dispatched.
using TimerFn = void (*)(uint32_t timerId, uint64_t nowMs);
// Handles a message addressed to a window; installed by whoever owns the windows.
using WindowDispatchFn = intptr_t (*)(const Message& msg, void* user);
// Makes a message that is not stored in the queue (input, painting) when nothing posted waits.
// Fills `out` and returns true, or returns false when it has nothing.
using SyntheticFn = bool (*)(Message* out, void* user);

class MessageQueue {
 public:
  // A null clock means the system clock. The clock must outlive the queue.
  explicit MessageQueue(Clock* clock = nullptr);
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  Clock& GetClock() const { return *m_clock; }

  // --- any thread ---
  // Appends a message; false when it cannot be stored or the queue cannot be woken.
  bool Post(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam);
  // Asks the loop to end with `code`. The quit message comes after the messages already posted
  // and before any timer.
  void PostQuit(int code);

  // --- owner (UI) thread ---
  // Waits for the next message. Returns false for the quit message (still stored in `out`); a
  // wait that fails outright also ends as a quit, with code -1.
  bool Get(Message* out);
  // Takes the next message without waiting; false when there is none.
  bool Peek(Message* out);
  // Window messages go to the window dispatcher, thread timers to their function; any other
  // thread message is dropped. Returns the handler's result, or 0.
  intptr_t Dispatch(const Message& msg);
  void SetWindowDispatch(WindowDispatchFn fn, void* user);
  // Joins a second descriptor to the wait (null to leave it). The source must outlive its use.
  void SetWaitSource(WaitSource* source);
  // Asked for a message after the posted ones and the quit, before any timer (null to leave it).
  // Called on the owner thread outside the queue's lock, so it may post or start timers.
  void SetSyntheticSource(SyntheticFn fn, void* user);

  // A repeating timer: its message comes only when no posted message or quit waits, never before
  // `intervalMs` has passed since it was started or last delivered, and at most once however long
  // the loop was stalled. Returns a fresh non-zero id, or 0 when no timer can be made. An interval
  // of 0 counts as 1 ms so that an idle loop still settles.
  uint32_t StartTimer(uint32_t intervalMs, TimerFn fn);
  // False for an unknown id.
  bool StopTimer(uint32_t timerId);
  // Earliest time at which a timer is due; false when no timer runs.
  bool NextTimerDue(uint64_t* dueMs) const;
  size_t TimerCount() const;
  // Most timers that may run at once (a safety bound, like the system's own).
  void SetTimerLimit(size_t limit);

  // Number of posted messages waiting (quit and timers not counted).
  size_t PendingCount() const;
  // Takes every waiting posted message with this id out of the queue and hands each to `fn`
  // (outside the queue's lock). Returns how many were taken.
  size_t RemovePosted(uint32_t id, void (*fn)(const Message& msg, void* user), void* user);

 private:
  struct Node;
  struct Timer {
    uint32_t id;
    uint32_t interval;
    uint64_t due;
    TimerFn fn;
  };

  bool TakeNext(Message* out);
  bool TakePostedOrQuit(Message* out);
  bool TakeDueTimer(Message* out);
  void Wake();
  int WaitTimeoutMs() const;
  void DrainWake();
  Timer* FindTimer(uint32_t timerId);
  uint32_t FreshTimerId();

  Clock* m_clock;
  int m_wakeFd = -1;
  mutable pthread_mutex_t m_lock;
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  size_t m_count = 0;
  bool m_quitPending = false;
  int m_quitCode = 0;
  Timer* m_timers = nullptr;
  size_t m_timerCount = 0;
  size_t m_timerCapacity = 0;
  size_t m_timerLimit = 10000;
  uint32_t m_nextTimerId = 1;
  WindowDispatchFn m_windowDispatch = nullptr;
  void* m_windowDispatchUser = nullptr;
  WaitSource* m_source = nullptr;
  SyntheticFn m_synthetic = nullptr;
  void* m_syntheticUser = nullptr;
};

}  // namespace plat
