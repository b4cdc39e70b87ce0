// A triangle LFO stepped once per 10 ms block: 0 .. 0x10000 around its mean 0x8000, held at the
// mean through its delay.
#pragma once

#include <cstdint>

struct MeLfo {
  uint8_t running;
  uint16_t phase;   // ms
  uint16_t delay;   // ms
  uint16_t period;  // ms
  uint32_t output;  // 0..0x10000
};

constexpr uint32_t ME_LFO_MEAN = 0x8000;

// Stopped at the mean, delay 0, period 200 ms.
void me_lfo_reset(MeLfo* lfo);
// A new note: delay at most 10000 ms, period clamped to 50..10000 ms, phase 0.
void me_lfo_set(MeLfo* lfo, uint32_t delayMs, uint32_t periodMs);
void me_lfo_step(MeLfo* lfo);
