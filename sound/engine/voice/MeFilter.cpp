/*
 * Turns a cutoff pitch and a resonance into two-pole filter coefficients by interpolating between
 * table columns. me_filter_set_rate supplies the pitch limits, me_filter_start sets a note's base
 * cutoff, and me_filter_update applies the offset gathered in cutoffAcc. All three go through
 * Compute, which leaves the coefficients as they are while the filter is inactive.
 */
#include "sound/engine/voice/MeFilter.h"

#include "sound/engine/util/MeFixed.h"
#include "sound/engine/voice/MeVoiceMath.h"
#include "sound/engine/voice/MeVoiceTables.h"

namespace {

constexpr int32_t kOne = 0x10000;
constexpr int64_t kTwelveLog2Of10 = 2612475;  // 12 x 3.32193 in 16.16

void Compute(MeFilter* f) {
  if (me_filter_active(f)) me_filter_coefs(f, f->cutoff, f->resonance);
}

}  // namespace

int32_t me_filter_pitch_of(uint32_t hz) {
  // At 440 Hz the ratio is 1.0 and its logarithm 0, leaving 69.0.
  uint32_t ratio = me_fx_udiv(hz, 440u << 16);
  int64_t semitones = (int64_t{me_fx_log10(ratio)} * kTwelveLog2Of10) >> 16;
  return me_sat32((int64_t{69} << 16) + semitones);
}

void me_filter_reset(MeFilter* f) {
  *f = MeFilter{};
  f->baseCutoff = ME_FILTER_NONE;
  f->cutoff = ME_FILTER_NONE;
  f->a0 = kOne;
}

void me_filter_start(MeFilter* f, int32_t cutoff, int32_t resonance) {
  // Clears the state so the previous note's ringing does not carry over.
  f->y1 = 0;
  f->y2 = 0;
  f->cutoffAcc = 0;
  if (cutoff == ME_FILTER_NONE) {
    f->baseCutoff = ME_FILTER_NONE;
    f->cutoff = ME_FILTER_NONE;
    f->resonance = 0;
    return;
  }
  f->baseCutoff = cutoff < ME_FILTER_LOWEST_CUTOFF ? ME_FILTER_LOWEST_CUTOFF : cutoff;
  f->cutoff = f->baseCutoff;
  f->resonance = me_clamp32(resonance, 0, ME_FILTER_MAX_RESONANCE);
  Compute(f);
}

void me_filter_set_rate(MeFilter* f, uint32_t rate) {
  f->minPitch = me_filter_pitch_of(rate / 240);
  f->topPitch = me_filter_pitch_of(rate / 6);
  f->nyquistPitch = me_filter_pitch_of(rate / 2);
  Compute(f);
}

void me_filter_update(MeFilter* f) {
  const int32_t acc = f->cutoffAcc;
  // Cleared even without a filter, so offsets do not pile up across blocks.
  f->cutoffAcc = 0;
  if (f->baseCutoff == ME_FILTER_NONE) return;
  int32_t cutoff = me_sat32(int64_t{f->baseCutoff} + acc);
  if (cutoff < 0) cutoff = 0;
  if (cutoff == f->cutoff) return;
  f->cutoff = cutoff;
  Compute(f);
}

void me_filter_coefs(MeFilter* f, int32_t cutoff, int32_t resonance) {
  const int32_t lo = f->minPitch;
  const int64_t span = int64_t{f->topPitch} - lo;
  // Before a rate is set both limits are 0; returning here avoids dividing by zero.
  if (span <= 0) return;
  int64_t above = int64_t{cutoff < lo ? lo : cutoff} - lo;
  // A cutoff halfway along the span gives column 32.5, so j is 32 and frac 0x8000.
  int64_t x = (above * 65 << 16) / span;  // column, 16.16
  int32_t j = x >> 16 > 64 ? 64 : static_cast<int32_t>(x >> 16);
  int64_t frac = x - (int64_t{j} << 16);
  if (frac > kOne) frac = kOne;
  int64_t ratio = (int64_t{me_clamp32(resonance, 0, ME_FILTER_MAX_RESONANCE)} << 16) / ME_FILTER_MAX_RESONANCE;
  // Full resonance would give row 16, so it is held at 15; 11.25 dB gives row 8.
  int32_t h = ratio >> 12 > 15 ? 15 : static_cast<int32_t>(ratio >> 12);

  const int32_t j1 = j < 64 ? j + 1 : 64;
  int64_t b1 = kMeFilterB1[h][j] + (((int64_t{kMeFilterB1[h][j1]} - kMeFilterB1[h][j]) * frac) >> 16);
  int64_t b2 = kMeFilterB2[h][j] + (((int64_t{kMeFilterB2[h][j1]} - kMeFilterB2[h][j]) * frac) >> 16);
  // Scaling by 1 + b1 + b2 makes the gain at 0 Hz equal the row's table gain.
  int64_t a0 = (int64_t{kMeFilterGain[h]} * (kOne + b1 + b2)) >> 16;

  if (x >= int64_t{65} << 16) {
    // Past rate/6 the filter fades into a pass-through at the Nyquist pitch.
    int64_t rest = int64_t{f->nyquistPitch} - f->topPitch;
    // Halfway from topPitch to nyquistPitch, o is 0x8000: a0 moves half of the way to 1.0 and b1
    // and b2 are halved.
    int64_t o = rest > 0 ? ((int64_t{cutoff} - f->topPitch) << 16) / rest : kOne;
    if (o < 0) o = 0;
    if (o > kOne) o = kOne;
    a0 += ((kOne - a0) * o) >> 16;
    b1 = (b1 * (kOne - o)) >> 16;
    b2 = (b2 * (kOne - o)) >> 16;
  }
  f->a0 = static_cast<int32_t>(a0);
  f->b1 = static_cast<int32_t>(b1);
  f->b2 = static_cast<int32_t>(b2);
}
