// Unit conversions of articulation data: time cents and absolute pitch cents (both 16.16, as DLS
// stores them) into the milliseconds, factors and frequencies the envelopes and LFOs run on.
#pragma once

#include <cstdint>

// The DLS marker for "no time at all" in absolute time cents.
constexpr int32_t ME_TIMECENTS_ZERO = INT32_MIN;

// 2^(tc/1200) as 16.16; the zero-time marker gives 1.0.
uint32_t me_timecents_to_fx(int32_t timeCents);
// 1000 x 2^(tc/1200) milliseconds, rounded, at most 40000 (tc is capped at 40 s); the zero-time
// marker gives 0.
uint32_t me_timecents_to_ms(int32_t timeCents);
// 8.1758 x 2^(cents/1200) Hz as 16.16 (8.1758 Hz is MIDI note 0).
uint32_t me_pitch_to_hz(int32_t pitchCents);
// The period of that frequency in milliseconds, rounded; frequencies below 0.1 Hz count as 0.1 Hz.
uint32_t me_pitch_to_period_ms(int32_t pitchCents);
// A DLS attenuation (1/65536 centibel, as 'wsmp' stores it) as a 16.16 gain: above +24 dB gives
// 8.0, below -96 dB gives 0.
uint32_t me_attenuation_to_gain(int32_t attenuation);
