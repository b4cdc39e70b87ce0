// Articulation connections of a voice: those from velocity and key act once at note start on the
// base values; the others act every block on the accumulators that the update then consumes.
#include "sound/engine/util/MeFixed.h"
#include "sound/engine/util/MeFixedUnits.h"
#include "sound/engine/voice/MeVoice.h"
#include "sound/engine/voice/MeVoiceMath.h"

namespace {

constexpr int32_t kOne = 0x10000;
// The curve reaches 1.0 where the rest is 10^-2.4, about 260 in 16.16, and 65536 - 260 = 65276.
// Stopping there also keeps a rest of 0 away from the logarithm.
constexpr int32_t kConcaveTop = 65276;  // above it the concave curve is at 1.0
constexpr int32_t kMaxGainCb = 240 << 16;
constexpr int32_t kMinGainCb = -(960 << 16);
constexpr uint32_t kMaxGain = 8u << 16;

// The low four bits win; when they are 0 the curve comes from bits 10 to 13, so 0x0400 gives 1.
int Transform(uint16_t word) {
  int t = word & 0x0F;
  return t ? t : (word >> 10) & 0x0F;
}

// -5/12 log10(1 - v) (v in 16.16, 0 .. 1.0): the DLS concave curve.
int32_t Concave(uint32_t rest) {
  // The logarithm of a rest below 1.0 is negative, so the factor -5 makes the result positive: a
  // rest of 0.1 gives 5/12, about 0.417.
  int64_t v = (int64_t{me_fx_log10(rest)} * -5) / 12;
  return me_sat32(v);
}

// Controls of a connection; 0 for one that does nothing here.
int32_t Control(int code, const MeChannelSnapshot* s, int32_t otherwise) {
  switch (code) {
    case ME_SRC_NONE: return kOne;
    case ME_SRC_MOD_WHEEL: return s->modWheel * 4;
    case ME_SRC_BEND_RANGE: return s->bendRange * 4;
    case ME_SRC_CHANNEL_PRESSURE: return s->pressure * 512;
    // The caller picks the meaning of an unlisted control: at note start 1.0 lets the connection
    // act unscaled, while the per-block pass hands in 0 and drops it.
    default: return otherwise;
  }
}

uint16_t ScaleTime(uint16_t ms, int32_t amount) {
  // The product is formed in 64 bits and capped before the cast. A time of 0 stays 0 whatever the
  // amount, so a connection cannot bring back an attack that set-up dropped.
  uint64_t t = (uint64_t{ms} * me_timecents_to_fx(amount)) >> 16;
  return static_cast<uint16_t>(t > ME_EG_MAX_MS ? ME_EG_MAX_MS : t);
}

// 10^(cB / 200) for a note-start gain connection, at most 8.0 and 0 below -96 dB.
uint32_t GainFactor(int32_t centibels) {
  // The power passes 8.0 at about 181 centibels, where the last line caps it; this test keeps far
  // larger amounts out of me_fx_pow10.
  if (centibels > kMaxGainCb) return kMaxGain;
  if (centibels < kMinGainCb) return 0;
  uint32_t g = me_fx_pow10(centibels / 200);
  return g > kMaxGain ? kMaxGain : g;
}

// Gain and pitch connections multiply while pan and cutoff connections add, all onto base values
// that last for the whole note. Running a connection twice would therefore count it twice.
void ApplyAtStart(MeVoice* v, uint8_t destination, int32_t amount) {
  switch (destination) {
    case ME_DST_GAIN: v->gain.baseGain = me_fx_umul_sat(v->gain.baseGain, GainFactor(amount)); break;
    case ME_DST_PITCH: v->sample.pitchRatio = me_fx_umul_sat(v->sample.pitchRatio, me_fx_pow2(amount / 1200)); break;
    case ME_DST_PAN: v->gain.panBase = me_sat32(int64_t{v->gain.panBase} + amount / 500); break;
    case ME_DST_EG1_ATTACK: v->volumeEg.times[ME_EG_ATTACK] = ScaleTime(v->volumeEg.times[ME_EG_ATTACK], amount); break;
    case ME_DST_EG1_DELAY: v->volumeEg.times[ME_EG_DELAY] = ScaleTime(v->volumeEg.times[ME_EG_DELAY], amount); break;
    case ME_DST_EG1_HOLD: v->volumeEg.times[ME_EG_HOLD] = ScaleTime(v->volumeEg.times[ME_EG_HOLD], amount); break;
    case ME_DST_EG1_DECAY: me_eg_set_decay(&v->volumeEg, ScaleTime(v->volumeEg.times[ME_EG_DECAY], amount)); break;
    case ME_DST_EG1_RELEASE:
      me_eg_set_release(&v->volumeEg, ScaleTime(v->volumeEg.times[ME_EG_RELEASE], amount));
      break;
    case ME_DST_EG2_ATTACK: v->modEg.times[ME_EG_ATTACK] = ScaleTime(v->modEg.times[ME_EG_ATTACK], amount); break;
    case ME_DST_EG2_DECAY: v->modEg.times[ME_EG_DECAY] = ScaleTime(v->modEg.times[ME_EG_DECAY], amount); break;
    case ME_DST_EG2_RELEASE: v->modEg.times[ME_EG_RELEASE] = ScaleTime(v->modEg.times[ME_EG_RELEASE], amount); break;
    case ME_DST_EG2_DELAY: v->modEg.times[ME_EG_DELAY] = ScaleTime(v->modEg.times[ME_EG_DELAY], amount); break;
    case ME_DST_EG2_HOLD: v->modEg.times[ME_EG_HOLD] = ScaleTime(v->modEg.times[ME_EG_HOLD], amount); break;
    case ME_DST_FILTER_CUTOFF:
      // ME_FILTER_NONE marks a voice without a cutoff; adding to it would turn the marker into a
      // frequency.
      if (v->filter.baseCutoff != ME_FILTER_NONE) {
        v->filter.baseCutoff = me_sat32(int64_t{v->filter.baseCutoff} + amount / 100);
        v->filter.cutoff = v->filter.baseCutoff;
      }
      break;
    default: break;
  }
}

}  // namespace

void me_voice_eval_velocity_key(MeVoice* v, const MeArticulation* a, int unityNote, const MeChannelSnapshot* s) {
  if (!a || !a->connections) return;
  for (uint32_t n = 0; n < a->connectionCount; ++n) {
    const MeConnection& c = a->connections[n];
    if (c.source != ME_SRC_VELOCITY && c.source != ME_SRC_KEY) continue;
    int32_t value = c.source == ME_SRC_VELOCITY ? v->velocity : v->effectiveKey;
    // Pitch follows the distance from the unity note. With a scale of 12800 cents, key 72 over
    // unity 60 gives 12 * 512 / 65536 * 12800 = 1200 cents, which doubles the ratio; the unity
    // note itself leaves it unchanged.
    if (c.source == ME_SRC_KEY && c.destination == ME_DST_PITCH) value = v->effectiveKey - unityNote;
    if (c.transform & ME_TRANSFORM_INVERT) value = 127 - value;
    int32_t x;
    if (c.transform & ME_TRANSFORM_BIPOLAR) {
      // Maps 0 to -1.0, 64 to 0 and 127 to about 0.98.
      x = value * 1024 - kOne;
    } else {
      switch (Transform(c.transform)) {
        case 0: x = value * 512; break;
        // 127 is taken out because its rest would be 0, which has no logarithm. Inverted, velocity
        // 127 arrives as 0, the curve gives 0 and a gain connection changes nothing.
        case 1: x = value >= 127 ? kOne : Concave(static_cast<uint32_t>(((127 - value) << 16) / 127)); break;
        default: x = 0; break;
      }
    }
    int32_t amount = me_fx_mul_sat(c.scale, me_fx_mul_sat(x, Control(c.control, s, kOne)));
    ApplyAtStart(v, static_cast<uint8_t>(c.destination), amount);
  }
}

void me_voice_apply_connections(MeVoice* v, const MeArticulation* a, const MeChannelSnapshot* s) {
  if (!a || !a->connections) return;
  for (uint32_t n = 0; n < a->connectionCount; ++n) {
    const MeConnection& c = a->connections[n];
    int32_t x;
    switch (c.source) {
      case ME_SRC_LFO:
        x = static_cast<int32_t>(v->lfo.output);
        // The flag stays set until the voice is reset.
        if (c.destination == ME_DST_PITCH) v->flags |= ME_VOICE_LFO_TO_PITCH;
        break;
      case ME_SRC_EG2: x = static_cast<int32_t>(v->modEg.output); break;
      case ME_SRC_PITCH_WHEEL: x = s->pitchBend * 4; break;
      case ME_SRC_MOD_WHEEL: x = s->modWheel * 4; break;
      case ME_SRC_VOLUME: x = s->volume * 4; break;
      case ME_SRC_PAN: x = s->pan * 4; break;
      case ME_SRC_EXPRESSION: x = s->expression * 4; break;
      case ME_SRC_BEND_RANGE: x = s->bendRange * 4; break;
      case ME_SRC_FINE_TUNING: x = s->fineTuning * 4; break;
      case ME_SRC_CHANNEL_PRESSURE: x = s->pressure * 512; break;
      case ME_SRC_VIBRATO:
        x = static_cast<int32_t>(v->vibrato.output);
        v->flags |= ME_VOICE_USES_VIBRATO;
        break;
      case ME_SRC_EG1:
      // These count as 0 but still pass through the transforms, so an inverted one acts as a
      // constant 1.0.
      case ME_SRC_COARSE_TUNING: x = 0; break;
      default: continue;  // velocity and key acted at note start; 91 and 93 drive nothing here
    }
    // Inversion comes before the bipolar mapping: 0.25 becomes 0.75 and then 0.5.
    if (c.transform & ME_TRANSFORM_INVERT) x = kOne - x;
    if (c.transform & ME_TRANSFORM_BIPOLAR) {
      x = 2 * x - kOne;
    } else if (Transform(c.transform) == 1) {
      x = x < kConcaveTop ? Concave(static_cast<uint32_t>(kOne - x)) : kOne;
    }
    // Tested after the transforms, since a source at 0 can leave them as 1.0 or -1.0.
    if (x == 0) continue;
    int32_t control = Control(c.control, s, 0);
    if (control == 0) continue;
    int32_t amount = me_fx_mul_sat(c.scale, me_fx_mul_sat(x, control));
    switch (c.destination) {
      // Centibels become decibels here, and cents become semitones below. Connections to one
      // destination add up, and me_voice_update converts the sum once.
      case ME_DST_GAIN: v->gain.attenuationAcc = me_sat32(int64_t{v->gain.attenuationAcc} + amount / 10); break;
      case ME_DST_PITCH: v->pitchAcc = me_sat32(int64_t{v->pitchAcc} + amount / 100); break;
      case ME_DST_PAN: v->gain.panAcc = me_sat32(int64_t{v->gain.panAcc} + amount / 500); break;
      case ME_DST_FILTER_CUTOFF: v->filter.cutoffAcc = me_sat32(int64_t{v->filter.cutoffAcc} + amount / 100); break;
      default: break;
    }
  }
}
