// Drives a queue on a virtual clock from a test: runs what is due now, or lets a stretch of
// virtual time pass, firing each timer at the exact time it falls due.
#pragma once

#include <cstdint>

#include "platform/window/Clock.h"
#include "platform/window/MessageQueue.h"

namespace plat {

class TestPump {
 public:
  // Handles one message in place of the queue's own dispatch (for a loop with its own routing).
  using DispatchFn = void (*)(const Message& msg, void* user);

  TestPump(MessageQueue& queue, VirtualClock& clock) : m_queue(queue), m_clock(clock) {}

  void SetDispatch(DispatchFn fn, void* user) {
    m_dispatch = fn;
    m_user = user;
  }

  // Handles messages until none is due at the current virtual time, or the quit message came.
  // Returns how many were handled (the quit message not counted). A run that never settles
  // stops after kMaxMessagesPerRun.
  int RunUntilIdle();
  // Lets `ms` of virtual time pass: stops at each timer due time within it and runs until idle
  // there, then ends exactly `ms` later (or later, when a handler moved the clock itself).
  int RunFor(uint64_t ms);

  bool QuitReceived() const { return m_quit; }
  int ExitCode() const { return m_exitCode; }

  static constexpr int kMaxMessagesPerRun = 1000000;

 private:
  MessageQueue& m_queue;
  VirtualClock& m_clock;
  DispatchFn m_dispatch = nullptr;
  void* m_user = nullptr;
  bool m_quit = false;
  int m_exitCode = 0;
};

}  // namespace plat
