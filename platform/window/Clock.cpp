/*
 * Gives monotonic time in whole milliseconds and moves a virtual clock forward.
 */
#include "platform/window/Clock.h"

#include <time.h>

namespace plat {

uint64_t SystemClock::NowMs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void VirtualClock::AdvanceTo(uint64_t ms) {
  uint64_t now = m_now.load(std::memory_order_acquire);
  // A failed exchange reloads now, so the loop ends once another thread has passed ms.
  while (now < ms && !m_now.compare_exchange_weak(now, ms, std::memory_order_acq_rel)) {
  }
}

SystemClock& DefaultClock() {
  static SystemClock clock;
  return clock;
}

}  // namespace plat
