#include "sound/engine/util/MeFixedUnits.h"

#include "sound/engine/util/MeFixed.h"

namespace {

constexpr int32_t kMaxTimeCents = 418533455;  // 1200 x log2(40) in 16.16: 40 s
constexpr uint32_t kNoteZeroHz = (8u << 16) + 11521u;
constexpr uint32_t kMinLfoHz = 6554;  // 0.1 Hz

}  // namespace

uint32_t me_timecents_to_fx(int32_t timeCents) {
  if (timeCents == ME_TIMECENTS_ZERO) return 0x10000;
  return me_fx_pow2(timeCents / 1200);
}

uint32_t me_timecents_to_ms(int32_t timeCents) {
  if (timeCents == ME_TIMECENTS_ZERO) return 0;
  if (timeCents > kMaxTimeCents) timeCents = kMaxTimeCents;
  uint64_t ms = (uint64_t{me_fx_pow2(timeCents / 1200)} * 1000u + 0x8000u) >> 16;
  return ms > 40000u ? 40000u : static_cast<uint32_t>(ms);
}

uint32_t me_pitch_to_hz(int32_t pitchCents) {
  uint64_t hz = (uint64_t{me_fx_pow2(pitchCents / 1200)} * kNoteZeroHz) >> 16;
  return hz > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(hz);
}

uint32_t me_pitch_to_period_ms(int32_t pitchCents) {
  uint32_t hz = me_pitch_to_hz(pitchCents);
  if (hz < kMinLfoHz) hz = kMinLfoHz;
  return static_cast<uint32_t>((uint64_t{65536000u} + hz / 2) / hz);
}

uint32_t me_attenuation_to_gain(int32_t attenuation) {
  if (attenuation > 0xF00000) return 0x80000;
  if (attenuation < -0x3C00000) return 0;
  return me_fx_pow10(attenuation / 200);
}
