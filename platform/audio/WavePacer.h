// Real-time pacing for backends without a sound card behind them (null, file): each play
// returns when its frames would have finished playing. The clock is replaceable so that tests
// can let a recording run as fast as the machine allows.
#pragma once

#include <cstdint>

namespace plat {

class WavePaceClock {
 public:
  virtual ~WavePaceClock() = default;
  // Microseconds from a fixed start; never goes backwards. Any thread.
  virtual uint64_t NowUs() = 0;
  // Returns once NowUs() >= `us`.
  virtual void SleepUntilUs(uint64_t us) = 0;
};

// The monotonic system clock.
WavePaceClock& SystemPaceClock();

// A clock whose sleeps end at once by moving time forward: paced backends then run at full speed
// while their time still advances by exactly the audio they took.
class InstantPaceClock final : public WavePaceClock {
 public:
  uint64_t NowUs() override;
  void SleepUntilUs(uint64_t us) override;

 private:
  uint64_t m_now = 0;
};

// The clock that paced devices opened from now on use; null goes back to the system clock. The
// clock must outlive those devices.
void SetWavePaceClock(WavePaceClock* clock);
WavePaceClock& CurrentWavePaceClock();

// The pace of one device.
class WavePacer {
 public:
  WavePacer(WavePaceClock& clock, uint32_t rate) : m_clock(clock), m_rate(rate) {}
  // Blocks until `frames` more frames have had their time. After a gap (pause, an empty queue)
  // the count starts again from now, as a real device does after running dry.
  void Take(uint64_t frames);
  // Forgets the frames taken so far (after a reset).
  void Restart() { m_started = false; }

 private:
  WavePaceClock& m_clock;
  uint32_t m_rate;
  bool m_started = false;
  uint64_t m_baseUs = 0;
  uint64_t m_frames = 0;
};

}  // namespace plat
