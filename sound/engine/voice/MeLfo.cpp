/*
 * Produces a triangle from a millisecond phase. me_lfo_set prepares a note, then me_lfo_step uses
 * the phase first to count out the delay and afterwards as the position in the period.
 */
#include "sound/engine/voice/MeLfo.h"

void me_lfo_reset(MeLfo* lfo) {
  lfo->running = 0;
  lfo->phase = 0;
  lfo->delay = 0;
  lfo->period = 200;
  lfo->output = ME_LFO_MEAN;
}

void me_lfo_set(MeLfo* lfo, uint32_t delayMs, uint32_t periodMs) {
  lfo->running = 0;
  lfo->phase = 0;
  lfo->delay = static_cast<uint16_t>(delayMs > 10000 ? 10000 : delayMs);
  lfo->period = static_cast<uint16_t>(periodMs < 50 ? 50 : periodMs > 10000 ? 10000 : periodMs);
  lfo->output = ME_LFO_MEAN;
}

void me_lfo_step(MeLfo* lfo) {
  const uint32_t period = lfo->period ? lfo->period : 1;
  if (!lfo->running) {
    lfo->phase = static_cast<uint16_t>(lfo->phase + 10);
    if (lfo->phase >= lfo->delay) {
      // Starting a quarter period in puts the triangle at its mean, rising.
      lfo->running = 1;
      lfo->phase = static_cast<uint16_t>(period / 4);
    }
    return;
  }
  uint32_t phase = lfo->phase;
  uint64_t rise = phase < period / 2 ? phase : period - phase;
  // With period 200, phase 50 gives 0x8000, phase 100 the peak 0x10000 and phase 150 the mean
  // again.
  lfo->output = static_cast<uint32_t>((rise << 17) / period);
  phase += 10;
  while (phase >= period) phase -= period;
  lfo->phase = static_cast<uint16_t>(phase);
}
