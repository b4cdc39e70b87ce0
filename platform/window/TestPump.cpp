/*
 * Drives a MessageQueue through virtual time: RunFor jumps from one timer's due time to the next,
 * and RunUntilIdle drains the queue at each stop until a quit latches.
 */
#include "platform/window/TestPump.h"

namespace plat {

int TestPump::RunUntilIdle() {
  int handled = 0;
  Message msg;
  while (!m_quit && handled < kMaxMessagesPerRun && m_queue.Peek(&msg)) {
    if (msg.id == kMsgQuit && msg.window == nullptr) {
      m_quit = true;
      m_exitCode = static_cast<int>(static_cast<intptr_t>(msg.wparam));
      break;
    }
    if (m_dispatch) {
      m_dispatch(msg, m_user);
    } else {
      m_queue.Dispatch(msg);
    }
    ++handled;
  }
  return handled;
}

int TestPump::RunFor(uint64_t ms) {
  const uint64_t end = m_clock.NowMs() + ms;
  int handled = RunUntilIdle();
  uint64_t due = 0;
  // Asked afresh after each stop: a 10 ms timer started at 0 makes RunFor(25) stop at 10 and 20.
  while (!m_quit && m_queue.NextTimerDue(&due) && due <= end) {
    m_clock.AdvanceTo(due);
    handled += RunUntilIdle();
  }
  m_clock.AdvanceTo(end);
  if (!m_quit) handled += RunUntilIdle();
  return handled;
}

}  // namespace plat
