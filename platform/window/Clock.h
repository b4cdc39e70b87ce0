// The time base of the UI thread's queue. Timers, message times and the library's tick all read
// one clock, so tests can swap in a virtual clock and step time by hand.
#pragma once

#include <atomic>
#include <cstdint>

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary fixed start; never goes backwards. Callable from any thread.
  virtual uint64_t NowMs() const = 0;
};

// The monotonic system clock (time since boot, not affected by wall-clock changes).
class SystemClock final : public Clock {
 public:
  uint64_t NowMs() const override;
};

// Time that moves only when told to. Starts at the given tick (0 by default: a real time too).
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(uint64_t startMs = 0) : m_now(startMs) {}
  uint64_t NowMs() const override { return m_now.load(std::memory_order_acquire); }
  void AdvanceBy(uint64_t ms) { m_now.fetch_add(ms, std::memory_order_acq_rel); }
  // Moves to `ms` unless the clock is already past it: time never runs backwards.
  void AdvanceTo(uint64_t ms);

 private:
  std::atomic<uint64_t> m_now;
};

// The process's shared system clock.
SystemClock& DefaultClock();

}  // namespace plat
