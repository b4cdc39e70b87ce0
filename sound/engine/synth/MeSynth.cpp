// A synthesizer's life and its settings.
#include "sound/engine/synth/MeSynth.h"

#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/synth/MeSynthPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// The order a reset copies into each synthesizer: the drum channel leads, the others follow by
// number, and each channel appears exactly once.
constexpr uint8_t kPriority[ME_SYNTH_CHANNELS] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};

// 1 / sqrt(count) in 16.16, by bisection on the square.
uint32_t InverseSqrt(int32_t count) {
  // Answers unity for a count of 1 or less, which also keeps a negative count out of the unsigned
  // product below. From 2 up the result lies below 0x10000, so that value can serve as the
  // exclusive upper bound.
  if (count <= 1) return 0x10000;
  uint32_t low = 0;
  uint32_t high = 0x10000;
  // Throughout, low satisfies low * low * count <= 2^32 and high does not, so the result is
  // rounded down. Count 4 ends at exactly 0x8000 (0.5); count 2 ends at 46340.
  while (low + 1 < high) {
    const uint32_t mid = (low + high) / 2;
    // The product cannot overflow: mid is below 2^16 and count below 2^31, so it stays under 2^63.
    const uint64_t square = uint64_t{mid} * mid * uint64_t(count);
    if (square <= (uint64_t{1} << 32)) low = mid;
    else high = mid;
  }
  return low;
}

}  // namespace

MeSynth* me_synth_new(MeVoiceManager* m, MeSynthPort* port) {
  auto* s = static_cast<MeSynth*>(me_alloc(sizeof(MeSynth), 1));
  if (!s) return nullptr;
  *s = MeSynth{};
  // Made before the port reference is taken, so a failure here has just the block itself to give
  // back.
  s->dynamics = me_dyn_new();
  if (!s->dynamics) {
    me_free(s);
    return nullptr;
  }
  // The hook is optional; me_synth_free makes the matching release call.
  if (port->ops->add_ref) port->ops->add_ref(port);
  s->port = port;
  s->manager = m;
  s->gain = 0x10000;
  s->stealPriority = 5;
  s->voiceBudget = static_cast<int16_t>(m->poolSize);
  s->polyphonyLimit = static_cast<int16_t>(m->poolSize);
  // Twice the pool plus one, so 24 voices allow 49 note-ons; an empty pool gets the open budget
  // instead.
  s->noteOnBudget = m->poolSize > 0 ? static_cast<int16_t>(2 * m->poolSize + 1) : ME_SYNTH_OPEN_BUDGET;
  s->normCount = m->poolSize > 0 ? m->poolSize : 1;
  s->normGain = InverseSqrt(s->normCount);
  me_synth_reset_state(s);
  return s;
}

// Accepts null. Gives back the instruments, the compressor and the port reference, but neither
// ends voices nor unlinks the synthesizer from the manager's list.
void me_synth_free(MeSynth* s) {
  if (!s) return;
  for (MeSynthChannel& c : s->channels) {
    if (c.instrument) me_instrument_release(c.instrument);
  }
  me_dyn_free(s->dynamics);
  if (s->port->ops->release) s->port->ops->release(s->port);
  me_free(s);
}

// Restores the MIDI state alone: instruments, programs, voices, gain, pan offset and polyphony
// limits keep their values.
void me_synth_reset_state(MeSynth* s) {
  s->mode = ME_SYNTH_GM2;
  s->masterVolume = 0x3FFF;
  s->masterFine = 8192;
  s->masterCoarse = 8192;
  // The master values changed, so snapshot fields derived from them are stale.
  s->derivedValid = 0;
  for (int i = 0; i < ME_SYNTH_CHANNELS; ++i) {
    s->priority[i] = kPriority[i];
    MeSynthChannel& c = s->channels[i];
    c.flags = 0;
    c.bank = ME_SYNTH_MELODIC_BANK;  // until the port sends the channel's bank
    c.voiceLimit = 0;
  }
  // Has to follow the loop, which gave this channel the melodic bank and cleared its flags.
  s->channels[ME_SYNTH_DRUM_CHANNEL].flags = ME_SYNTH_CHANNEL_DRUM;
  s->channels[ME_SYNTH_DRUM_CHANNEL].bank = ME_SYNTH_DRUM_BANK;
  for (int n = 0; n < 128; ++n) s->drumKeys[n] = static_cast<uint8_t>(n);
}

namespace {

MeSynth* Find(MeVoiceManager* m, MeSynthPort* port) { return me_voice_manager_find(m, port); }

}  // namespace

int me_synth_reset(MeVoiceManager* m, MeSynthPort* port) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  me_synth_reset_state(s);
  return ME_OK;
}

int me_synth_drop_instruments(MeVoiceManager* m, MeSynthPort* port) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  for (MeSynthChannel& c : s->channels) {
    if (c.instrument) me_instrument_release(c.instrument);
    // Cleared so that a later drop or me_synth_free does not release the same use twice.
    c.instrument = nullptr;
    c.program = 0;
  }
  return ME_OK;
}

// Limits above 0x7FFF are clamped to fit the 16-bit field; negative ones are refused.
int me_synth_set_polyphony(MeVoiceManager* m, MeSynthPort* port, int32_t limit) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (limit < 0) return ME_E_BAD_ARG;
  if (limit > 0x7FFF) limit = 0x7FFF;
  int32_t effective = 0;
  me_synth_get_polyphony(m, port, &effective);
  // Compared before the new limit is stored. Going below the effective limit kills all voices, not
  // just the surplus: with limit 32 and budget 24, setting 28 kills none, setting 16 kills all.
  if (limit < effective) me_synth_kill_voices(s, -1);
  s->polyphonyLimit = static_cast<int16_t>(limit);
  const int32_t d = s->polyphonyLimit < s->voiceBudget ? s->polyphonyLimit : s->voiceBudget;
  // Follows the new effective limit: 16 voices allow 33 note-ons per pass.
  s->noteOnBudget = static_cast<int16_t>(2 * d + 1);
  return ME_OK;
}

// Reports the smaller of the set limit and the manager's budget, so the answer can be lower than
// the value last set.
int me_synth_get_polyphony(MeVoiceManager* m, MeSynthPort* port, int32_t* out) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (!out) return ME_E_NULL;
  *out = s->polyphonyLimit < s->voiceBudget ? s->polyphonyLimit : s->voiceBudget;
  return ME_OK;
}

int me_synth_set_gain(MeVoiceManager* m, MeSynthPort* port, uint32_t gain) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (gain > uint32_t(ME_SYNTH_MAX_GAIN)) return ME_E_BAD_ARG;
  s->gain = gain;
  // The compressor is given the gain too, so both must change together.
  me_dyn_set_gain(s->dynamics, gain);
  return ME_OK;
}

int me_synth_set_pan_offset(MeVoiceManager* m, MeSynthPort* port, int32_t pan) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  // Both ends are allowed: -1.0 to 1.0 in 16.16.
  if (pan < -0x10000 || pan > 0x10000) return ME_E_BAD_ARG;
  s->panOffset = pan;
  s->derivedValid = 0;
  return ME_OK;
}

int me_synth_get_pan_offset(MeVoiceManager* m, MeSynthPort* port, int32_t* out) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (!out) return ME_E_NULL;
  *out = s->panOffset;
  return ME_OK;
}

int me_synth_set_steal_priority(MeVoiceManager* m, MeSynthPort* port, uint16_t priority) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  s->stealPriority = priority;
  return ME_OK;
}

int me_synth_get_steal_priority(MeVoiceManager* m, MeSynthPort* port, uint16_t* out) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (!out) return ME_E_NULL;
  *out = s->stealPriority;
  return ME_OK;
}

int me_synth_set_norm_count(MeVoiceManager* m, MeSynthPort* port, int32_t count) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (count <= 0) return ME_E_BAD_ARG;
  s->normCount = count;
  // Kept in step with normCount; a count of 4 gives 0x8000.
  s->normGain = InverseSqrt(count);
  s->derivedValid = 0;
  return ME_OK;
}

int me_synth_set_dyn_params(MeVoiceManager* m, MeSynthPort* port, const MeDynParam* list) {
  MeSynth* s = Find(m, port);
  // The compressor's own status is passed on to the caller.
  return s ? me_dyn_set_params(s->dynamics, list) : ME_E_UNKNOWN_PORT;
}

int me_synth_get_dyn_params(MeVoiceManager* m, MeSynthPort* port, MeDynParam* list) {
  MeSynth* s = Find(m, port);
  return s ? me_dyn_get_params(s->dynamics, list) : ME_E_UNKNOWN_PORT;
}

int me_synth_set_dyn_on(MeVoiceManager* m, MeSynthPort* port, int on) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  me_dyn_set_on(s->dynamics, on);
  return ME_OK;
}

int me_synth_dyn_on(MeVoiceManager* m, MeSynthPort* port, int* out) {
  MeSynth* s = Find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (!out) return ME_E_NULL;
  *out = s->dynamics->on;
  return ME_OK;
}
