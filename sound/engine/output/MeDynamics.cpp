/*
 * Applies a gain to mix buffers that follows how loud the previous block was. The setters store
 * parameters, from which Derive computes the linear threshold, the gain for quiet levels and the
 * smoothing coefficients. For each block me_dyn_process asks NextGain for the gain to end on,
 * ramps towards it, and records the block's peak for the next call. Gain and peak therefore carry
 * over between blocks, which must be processed in order.
 */
#include "sound/engine/output/MeDynamics.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeFixed.h"
#include "sound/engine/util/MeStatus.h"

namespace {

constexpr int32_t kOne = 0x10000;
constexpr int32_t kMinus16Log2 = -315652;  // -16 x log10(2), 16.16

int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} * b) >> 16); }

void Derive(MeDynamics* d) {
  // The shift takes 16.16 to the 24-bit scale: 0 dB is 0x10000, which becomes 0x800000.
  d->thresholdLevel = static_cast<int32_t>(me_fx_pow10(d->threshold / 20) << 7);
  d->inverseRatio = me_fx_div(kOne, d->ratio);
  // Needs the inverse ratio from the line above. With -20 dB and ratio 5 it is -20 x (0.2 - 1) =
  // +16 dB, the boost given to everything below the threshold.
  d->belowDb = Mul(d->threshold, d->inverseRatio - kOne);
  d->belowGain = me_fx_pow10(d->belowDb / 20);
  d->attackCoef = me_dyn_coefficient(d->attack);
  d->releaseCoef = me_dyn_coefficient(d->release);
}

bool InRange(uint32_t id, int32_t v) {
  switch (id) {
    case ME_DYN_THRESHOLD: return v >= -60 * kOne && v <= 0;
    case ME_DYN_RATIO: return v >= kOne && v <= 10 * kOne;
    case ME_DYN_ATTACK: return v >= 0 && v <= kOne;
    case ME_DYN_RELEASE: return v >= 0 && v <= 10 * kOne;
    default: return false;
  }
}

bool Known(uint32_t id) { return id >= ME_DYN_THRESHOLD && id <= ME_DYN_RELEASE; }

// The gain the block ends on.
uint32_t NextGain(const MeDynamics* d) {
  uint32_t target = d->outputGain;
  if (d->on) {
    uint32_t factor = d->belowGain;
    if (d->peak > d->thresholdLevel) {
      // The shift by 7 undoes the scaling in Derive. With ratio 5 a peak at -10 dB gets +8 dB; at
      // a -20 dB threshold the formula gives +16 dB, equal to belowGain, so the gain does not jump
      // there.
      const int32_t level = me_fx_log10(static_cast<uint32_t>(d->peak) >> 7) * 20;
      factor = me_fx_pow10(Mul(level, d->inverseRatio - kOne) / 20);
    }
    target = static_cast<uint32_t>((uint64_t{factor} * d->outputGain) >> 16);
    const int64_t distance = int64_t{target} - d->gain;
    uint32_t coef = 0;
    if (distance < 0 && d->attack != 0) coef = d->attackCoef;
    if (distance > 0 && d->release != 0) coef = d->releaseCoef;
    // The coefficient is the share of the distance that remains after the block. A time of 0
    // leaves coef at 0 and goes straight to the target.
    if (coef) return static_cast<uint32_t>(d->gain + ((distance * (kOne - int64_t{coef})) >> 16));
  }
  return target;
}

}  // namespace

uint32_t me_dyn_coefficient(int32_t seconds) {
  // The added block keeps the divisor above 0 for a time of 0. The default attack, 9830, gives 14
  // + 1 = 15 blocks and a coefficient of 2^(-16/15), about 0.48.
  const int32_t blocks = static_cast<int32_t>((int64_t{seconds} * 100) >> 16) + 1;
  return me_fx_pow10(kMinus16Log2 / blocks);
}

MeDynamics* me_dyn_new() {
  auto* d = static_cast<MeDynamics*>(me_alloc(sizeof(MeDynamics), 1));
  if (!d) return nullptr;
  *d = MeDynamics{};
  d->outputGain = kOne;
  d->threshold = -20 * kOne;
  d->ratio = 5 * kOne;
  d->attack = 9830;
  d->release = kOne * 3 / 2;
  d->gain = kOne;
  Derive(d);
  return d;
}

void me_dyn_free(MeDynamics* d) { me_free(d); }

int me_dyn_set_params(MeDynamics* d, const MeDynParam* list) {
  if (!d || !list) return ME_E_NULL;
  for (const MeDynParam* p = list; p->id != 0; ++p) {
    if (!Known(p->id)) return ME_E_NULL;
    if (!InRange(p->id, p->value)) return ME_E_BAD_ARG;
  }
  for (const MeDynParam* p = list; p->id != 0; ++p) {
    switch (p->id) {
      case ME_DYN_THRESHOLD: d->threshold = p->value; break;
      case ME_DYN_RATIO: d->ratio = p->value; break;
      case ME_DYN_ATTACK: d->attack = p->value; break;
      default: d->release = p->value; break;
    }
  }
  // The current gain and peak are kept, so the next blocks glide to the new settings. When an id
  // occurs twice in the list, the last value holds.
  Derive(d);
  return ME_OK;
}

int me_dyn_get_params(const MeDynamics* d, MeDynParam* list) {
  if (!d || !list) return ME_E_NULL;
  for (MeDynParam* p = list; p->id != 0; ++p) {
    switch (p->id) {
      case ME_DYN_THRESHOLD: p->value = d->threshold; break;
      case ME_DYN_RATIO: p->value = d->ratio; break;
      case ME_DYN_ATTACK: p->value = d->attack; break;
      case ME_DYN_RELEASE: p->value = d->release; break;
      default: return ME_E_BAD_ARG;
    }
  }
  return ME_OK;
}

void me_dyn_set_on(MeDynamics* d, int on) {
  const uint8_t flag = on ? 1 : 0;
  if (d->on != flag) d->gain = kOne;
  d->on = flag;
}

void me_dyn_set_gain(MeDynamics* d, uint32_t gain) { d->outputGain = gain; }

void me_dyn_process(MeDynamics* d, const MeMixBuffers* src, const MeMixBuffers* dst, int add) {
  const int32_t frames = src->frames;
  if (frames <= 0) return;
  const uint32_t next = NextGain(d);
  int32_t low = 0;
  int32_t high = 0;
  const int32_t outputs = src->count < dst->count ? src->count : dst->count;
  for (int32_t o = 0; o < outputs; ++o) {
    const int32_t samples = frames * src->formats[o].channels;
    const auto* in = static_cast<const int32_t*>(src->buffers[o]);
    auto* out = static_cast<int32_t*>(dst->buffers[o]);
    // The ramp in 16.16 of gain, with 16 more bits of fraction so that long blocks still move.
    const int64_t step = ((int64_t{next} - d->gain) << 16) / samples;
    int64_t gain = int64_t{d->gain} << 16;
    for (int32_t i = 0; i < samples; ++i) {
      const int32_t x = in[i];
      // The peak is taken before the gain and across all outputs, so they share one gain.
      if (x < low) low = x;
      if (x > high) high = x;
      const int64_t y = (int64_t{x} * (gain >> 16)) >> 16;
      out[i] = add ? me_mix_saturate(int64_t{out[i]} + y) : me_mix_clamp24(y);
      gain += step;
    }
  }
  d->gain = next;
  // Widened first, because negating INT32_MIN does not fit 32 bits.
  const int64_t peak = -int64_t{low} > high ? -int64_t{low} : high;
  d->peak = peak > INT32_MAX ? INT32_MAX : static_cast<int32_t>(peak);
}
