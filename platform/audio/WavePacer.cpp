/*
 * Makes paced backends take audio at its playing time, measured on a replaceable clock. WavePacer
 * counts frames from a base time and sleeps until the moment the count stands for.
 */
#include "platform/audio/WavePacer.h"

#include <errno.h>
#include <time.h>

#include <atomic>

namespace plat {

namespace {

class SystemClockImpl final : public WavePaceClock {
 public:
  uint64_t NowUs() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
  }
  void SleepUntilUs(uint64_t us) override {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(us / 1000000u);
    ts.tv_nsec = static_cast<long>(us % 1000000u) * 1000;
    // The deadline is absolute, so sleeping again after a signal does not lengthen the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
  }
};

std::atomic<WavePaceClock*> g_clock{nullptr};

}  // namespace

WavePaceClock& SystemPaceClock() {
  static SystemClockImpl clock;
  return clock;
}

uint64_t InstantPaceClock::NowUs() {
  return std::atomic_ref<uint64_t>(m_now).load(std::memory_order_acquire);
}

void InstantPaceClock::SleepUntilUs(uint64_t us) {
  std::atomic_ref<uint64_t> now(m_now);
  uint64_t seen = now.load(std::memory_order_acquire);
  // A failed exchange reloads `seen`, so the loop ends once any thread has moved time to `us` or
  // beyond, and time is not set back.
  while (seen < us && !now.compare_exchange_weak(seen, us, std::memory_order_acq_rel)) {
  }
}

void SetWavePaceClock(WavePaceClock* clock) { g_clock.store(clock, std::memory_order_release); }

WavePaceClock& CurrentWavePaceClock() {
  WavePaceClock* clock = g_clock.load(std::memory_order_acquire);
  return clock ? *clock : SystemPaceClock();
}

void WavePacer::Take(uint64_t frames) {
  uint64_t now = m_clock.NowUs();
  // A little lateness is only scheduling and is caught up; more is a gap.
  constexpr uint64_t kGapUs = 20000;
  // Derived from the total count, so rounding does not add up over many plays: at 44100 Hz, 441
  // frames end 10000 us after the base. The rate must not be 0.
  uint64_t endOfLast = m_baseUs + m_frames * 1000000u / m_rate;
  if (!m_started || now > endOfLast + kGapUs) {
    m_started = true;
    m_baseUs = now;
    m_frames = 0;
  }
  m_frames += frames;
  m_clock.SleepUntilUs(m_baseUs + m_frames * 1000000u / m_rate);
}

}  // namespace plat
