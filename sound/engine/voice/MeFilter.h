// The voice's two-pole resonant low-pass: cutoffs on the note scale (69.0 = 440 Hz, 16.16
// semitones), coefficients from the generated tables, recomputed at most once per block.
#pragma once

#include <cstdint>

constexpr int32_t ME_FILTER_NONE = 999 << 16;         // the articulation asks for no filter
constexpr int32_t ME_FILTER_LOWEST_CUTOFF = 3627418;  // 55.35 semitones
constexpr int32_t ME_FILTER_MAX_RESONANCE = 1474560;  // 22.5 dB

struct MeFilter {
  int32_t minPitch;      // rate / 240: the table's first column
  int32_t topPitch;      // rate / 6: past the table the filter fades into a pass-through
  int32_t nyquistPitch;  // rate / 2: at or above it the filter is off
  int32_t baseCutoff;    // ME_FILTER_NONE when the voice has no filter
  int32_t resonance;     // 16.16 dB, 0 .. 22.5
  int32_t cutoffAcc;     // what the block's connections add
  int32_t cutoff;        // in effect
  int32_t b1;            // 16.16
  int32_t b2;            // 16.16
  int32_t a0;            // 16.16
  int32_t y1;            // state, samples x 2^10
  int32_t y2;
};

// No filter, no rate (so it never runs), silent state.
void me_filter_reset(MeFilter* filter);
// A note's filter: cutoff (not below 55.35) and resonance (0 .. 22.5 dB) from the articulation.
void me_filter_start(MeFilter* filter, int32_t cutoff, int32_t resonance);
// The pitch limits for an output rate (16.16 Hz).
void me_filter_set_rate(MeFilter* filter, uint32_t rate);
// Once per block: the cutoff with the connections' offset, new coefficients when it moved.
void me_filter_update(MeFilter* filter);
void me_filter_coefs(MeFilter* filter, int32_t cutoff, int32_t resonance);
// The filter runs only while the cutoff lies below the Nyquist pitch.
inline int me_filter_active(const MeFilter* filter) { return filter->cutoff < filter->nyquistPitch; }
// The note-scale pitch of a frequency (16.16 Hz) as 16.16 semitones.
int32_t me_filter_pitch_of(uint32_t hz);
