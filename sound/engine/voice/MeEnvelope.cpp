/*
 * Steps a voice's volume and modulation envelopes through their stages. Reset, the setters and a
 * begin call prepare an envelope; each step then reacts to the held flag, passes over empty
 * stages, works out the output of the current stage and advances the time. The volume envelope
 * carries its progress through decay and release in the level, while the modulation envelope
 * recomputes those segments from the time. Both go to off once the output is 0 in a stage past
 * attack.
 */
#include "sound/engine/voice/MeEnvelope.h"

#include "sound/engine/voice/MeVoiceTables.h"

namespace {

// Multiplier = ((steps x slope) >> 16) + offset, by the octave class of the step count.
struct RateClass {
  uint32_t slope;
  int32_t offset;
};
// Entry 0 serves step counts 2 and 3, entry 1 serves 4 to 7, and each range starts where the last
// one ended, at a power of two; the final entry takes everything from 16384 up.
constexpr RateClass kRateClasses[14] = {
    {53215232, -1622}, {193576960, -10189}, {146210816, -4407}, {59543552, 16752}, {18702336, 36694},
    {5220352, 49860},  {1377792, 57365},    {354048, 61364},    {89600, 63430},    {22528, 64478},
    {5664, 65005},     {1408, 65271},       {360, 65402},       {88, 65470},
};

// The product needs 64 bits. Truncation makes a level above 0 shrink at each step when the rate is
// below 1.0, so an exponential fall does reach 0.
uint32_t Scale(uint32_t level, uint32_t rate) { return static_cast<uint32_t>((uint64_t{level} * rate) >> 16); }

void Enter(uint8_t* stage, uint16_t* time, uint8_t next) {
  *stage = next;
  *time = 0;
}

// Saturates, so a stage lasting beyond 65 seconds does not wrap back to a small time.
uint16_t AddStep(uint16_t time) {
  return time > 0xFFFF - ME_EG_STEP_MS ? 0xFFFF : static_cast<uint16_t>(time + ME_EG_STEP_MS);
}

// Stages with no time are passed over, up to sustain while held or off once released.
template <typename Env>
bool SkipEmpty(Env* env, int held) {
  bool passedHold = false;
  const uint8_t last = held ? ME_EG_SUSTAIN : ME_EG_OFF;
  while (env->stage < last && env->times[env->stage] == 0) {
    // Passing hold means the peak was never output by a step, so the callers put the envelope at
    // full before decay. With attack and hold both 0, one call goes from attack straight to decay.
    if (env->stage == ME_EG_HOLD) passedHold = true;
    Enter(&env->stage, &env->time, static_cast<uint8_t>(env->stage + 1));
  }
  return passedHold;
}

// A linear segment's output falling from full over `total` ms, at `time` ms.
uint32_t Falling(uint32_t time, uint32_t total) {
  if (total == 0) return 0;
  // At 50 of 200 ms, done is 0x4000 and the output 0xBFFF.
  uint64_t done = (uint64_t{time} << 16) / total;
  return 0xFFFF - static_cast<uint32_t>(done > 0xFFFF ? 0xFFFF : done);
}

// The time at which a segment falling over `total` ms stands at `output`.
uint16_t TimeAt(uint32_t output, uint32_t total) {
  // Inverse of Falling, up to rounding: 0xBFFF over 200 ms gives 50 ms.
  return static_cast<uint16_t>((uint64_t{total} * (0xFFFF - (output > 0xFFFF ? 0xFFFF : output))) / 0xFFFF);
}

}  // namespace

uint32_t me_eg_rate(uint32_t ms) {
  uint32_t n = (ms + 9) / 10;
  // A fall of one step or less gets multiplier 0, which empties the level at the first
  // multiplication.
  if (n < 2) return 0;
  if (n > 40000) n = 40000;
  int k = 0;
  for (uint32_t top = 4; k < 13 && n >= top; top <<= 1) ++k;
  const RateClass& c = kRateClasses[k];
  // For 15 ms, n is 2 and entry 0 gives 1624 - 1622 = 2. The 32-bit product cannot overflow: its
  // largest value is 15 x 146210816, in entry 2.
  return static_cast<uint32_t>(static_cast<int64_t>((n * c.slope) >> 16) + c.offset);
}

void me_eg_volume_reset(MeVolumeEnvelope* env) {
  *env = MeVolumeEnvelope{};
  env->stage = ME_EG_OFF;
  env->times[ME_EG_SUSTAIN] = 0xFFFF;
  env->times[ME_EG_OFF] = 0xFFFF;
  env->times[ME_EG_FAST_RELEASE] = ME_EG_FAST_RELEASE_MS;
  env->sustainLevel = ME_EG_FULL_LEVEL;
  env->fastReleaseRate = me_eg_rate(ME_EG_FAST_RELEASE_MS);
}

void me_eg_mod_reset(MeModEnvelope* env) {
  *env = MeModEnvelope{};
  env->stage = ME_EG_OFF;
  env->times[ME_EG_SUSTAIN] = 0xFFFF;
  env->times[ME_EG_OFF] = 0xFFFF;
  env->times[ME_EG_FAST_RELEASE] = ME_EG_FAST_RELEASE_MS;
  env->sustainLevel = 0xFFFF;
}

void me_eg_set_sustain(MeVolumeEnvelope* env, int32_t fraction) {
  if (fraction < 0) fraction = 0;
  if (fraction > 0x10000) fraction = 0x10000;
  // The index counts down from full: fraction 0x10000 gives 0, 0x8000 gives 511 - 255 = 256, and 0
  // gives 511.
  uint32_t index = 511 - ((static_cast<uint32_t>(fraction) * 511) >> 16);
  env->sustainLevel = index == 0 ? ME_EG_FULL_LEVEL : uint32_t{kMeSustainTable[index]} * 0xFFFF;
}

void me_eg_mod_set_sustain(MeModEnvelope* env, int32_t fraction) {
  if (fraction < 0) fraction = 0;
  if (fraction > 0x10000) fraction = 0x10000;
  // The clamp above keeps this product within 32 bits; its maximum is 0xFFFF0000.
  env->sustainLevel = (static_cast<uint32_t>(fraction) * 0xFFFF) >> 16;
}

void me_eg_set_decay(MeVolumeEnvelope* env, uint32_t ms) {
  // Clamped before the 16-bit cast, so 70000 ms becomes 40000 and does not wrap to 4464.
  env->times[ME_EG_DECAY] = static_cast<uint16_t>(ms > ME_EG_MAX_MS ? ME_EG_MAX_MS : ms);
  env->decayRate = me_eg_rate(env->times[ME_EG_DECAY]);
}

void me_eg_set_release(MeVolumeEnvelope* env, uint32_t ms) {
  env->times[ME_EG_RELEASE] = static_cast<uint16_t>(ms > ME_EG_MAX_MS ? ME_EG_MAX_MS : ms);
  env->releaseRate = me_eg_rate(env->times[ME_EG_RELEASE]);
}

int me_eg_volume_begin(MeVolumeEnvelope* env) {
  env->time = 0;
  env->output = 0;
  bool full = env->times[ME_EG_DELAY] == 0 && env->times[ME_EG_ATTACK] == 0;
  env->stage = full ? ME_EG_ATTACK : ME_EG_DELAY;
  // The full level matters if the note is let go before the first step: release then falls from
  // this level.
  env->level = full ? ME_EG_FULL_LEVEL : 0;
  return full ? 1 : 0;
}

int me_eg_mod_begin(MeModEnvelope* env) {
  env->time = 0;
  env->output = 0;
  bool full = env->times[ME_EG_DELAY] == 0 && env->times[ME_EG_ATTACK] == 0;
  env->stage = full ? ME_EG_ATTACK : ME_EG_DELAY;
  env->level = full ? ME_EG_FULL_LEVEL : 0;
  return full ? 1 : 0;
}

// The level is left alone, so the fast fall starts from wherever the envelope stands.
void me_eg_volume_cut(MeVolumeEnvelope* env) { Enter(&env->stage, &env->time, ME_EG_FAST_RELEASE); }

void me_eg_mod_cut(MeModEnvelope* env) {
  env->level = env->output << 16;  // where the fall to 0 starts
  Enter(&env->stage, &env->time, ME_EG_FAST_RELEASE);
}

void me_eg_volume_silence(MeVolumeEnvelope* env) {
  Enter(&env->stage, &env->time, ME_EG_OFF);
  env->level = 0;
  env->output = 0;
}

void me_eg_mod_silence(MeModEnvelope* env) {
  Enter(&env->stage, &env->time, ME_EG_OFF);
  env->level = 0;
  env->output = 0;
}

uint8_t me_eg_volume_step(MeVolumeEnvelope* env, int held) {
  if (!held && env->stage <= ME_EG_SUSTAIN) {
    // The level carries over, so a release during attack falls from the amplitude reached so far.
    Enter(&env->stage, &env->time, ME_EG_RELEASE);
  } else if (env->stage == ME_EG_RELEASE && held && env->sustainLevel < env->level) {
    // Held again during release: decay resumes from the current level, but only above sustain. At
    // or below it the release simply goes on, since decay would jump the level up to sustain.
    Enter(&env->stage, &env->time, ME_EG_DECAY);
  }
  if (env->stage != ME_EG_FAST_RELEASE && SkipEmpty(env, held)) env->level = ME_EG_FULL_LEVEL;

  switch (env->stage) {
    case ME_EG_DELAY:
      env->level = 0;
      env->output = 0;
      // Enter sets the time to 0 and AddStep below makes it 10, so the first attack step after a
      // timed delay already rises.
      if (env->time >= env->times[ME_EG_DELAY]) Enter(&env->stage, &env->time, ME_EG_ATTACK);
      break;
    case ME_EG_ATTACK: {
      // The divisor is not 0 here, because SkipEmpty has passed over an empty attack. For 40 ms,
      // times 10, 20 and 30 give 0x4000, 0x8000 and 0xC000, and time 40 reaches hold.
      uint32_t e = static_cast<uint32_t>((uint64_t{env->time} << 16) / env->times[ME_EG_ATTACK]);
      if (e < 0xFFFF) {
        env->level = e << 16;  // linear in amplitude
        env->output = e;
        break;
      }
      Enter(&env->stage, &env->time, ME_EG_HOLD);
      env->level = ME_EG_FULL_LEVEL;
      env->output = 0xFFFF;
      break;
    }
    case ME_EG_HOLD:
      env->level = ME_EG_FULL_LEVEL;
      env->output = 0xFFFF;
      if (env->time >= env->times[ME_EG_HOLD]) Enter(&env->stage, &env->time, ME_EG_DECAY);
      break;
    case ME_EG_DECAY:
      // Output is taken before the multiplication, so the first decay step still shows the
      // starting level.
      env->output = env->level >> 16;
      env->level = Scale(env->level, env->decayRate);
      if (env->level <= env->sustainLevel) {
        Enter(&env->stage, &env->time, ME_EG_SUSTAIN);
        env->level = env->sustainLevel;
      }
      break;
    case ME_EG_SUSTAIN:
      env->level = env->sustainLevel;
      env->output = env->level >> 16;
      break;
    case ME_EG_RELEASE:
      env->output = env->level >> 16;
      env->level = Scale(env->level, env->releaseRate);
      break;
    case ME_EG_FAST_RELEASE:
      // From full level with a multiplier of 2 the outputs are 0xFFFF, 1 and 0, and the third step
      // turns the envelope off.
      env->output = env->level >> 16;
      env->level = Scale(env->level, env->fastReleaseRate);
      break;
    default:  // off
      env->level = 0;
      env->output = 0;
      break;
  }
  // Delay and attack are exempt because an output of 0 is normal there.
  if (env->stage > ME_EG_ATTACK && env->output == 0) Enter(&env->stage, &env->time, ME_EG_OFF);
  env->time = AddStep(env->time);
  return env->stage;
}

uint8_t me_eg_mod_step(MeModEnvelope* env, int held) {
  // Entering release, or decay again, continues the segment from the current output.
  if (!held && env->stage <= ME_EG_SUSTAIN) {
    Enter(&env->stage, &env->time, ME_EG_RELEASE);
    // The segment is timed as a fall from full, so entering a 200 ms release at 0xBFFF starts at
    // 50 ms and leaves 150 ms to run.
    env->time = TimeAt(env->output, env->times[ME_EG_RELEASE]);
  } else if (env->stage == ME_EG_RELEASE && held && env->sustainLevel < env->output) {
    Enter(&env->stage, &env->time, ME_EG_DECAY);
    env->time = TimeAt(env->output, env->times[ME_EG_DECAY]);
  }
  if (env->stage != ME_EG_FAST_RELEASE && SkipEmpty(env, held)) env->output = 0xFFFF;

  switch (env->stage) {
    case ME_EG_DELAY:
      env->output = 0;
      if (env->time >= env->times[ME_EG_DELAY]) Enter(&env->stage, &env->time, ME_EG_ATTACK);
      break;
    case ME_EG_ATTACK: {
      uint32_t e = static_cast<uint32_t>((uint64_t{env->time} << 16) / env->times[ME_EG_ATTACK]);
      if (e < 0xFFFF) {
        env->output = e;
        break;
      }
      Enter(&env->stage, &env->time, ME_EG_HOLD);
      env->output = 0xFFFF;
      break;
    }
    case ME_EG_HOLD:
      env->output = 0xFFFF;
      if (env->time >= env->times[ME_EG_HOLD]) Enter(&env->stage, &env->time, ME_EG_DECAY);
      break;
    case ME_EG_DECAY:
      env->output = Falling(env->time, env->times[ME_EG_DECAY]);
      if (env->output <= env->sustainLevel) {
        Enter(&env->stage, &env->time, ME_EG_SUSTAIN);
        env->output = env->sustainLevel;
      }
      break;
    case ME_EG_SUSTAIN: env->output = env->sustainLevel; break;
    case ME_EG_RELEASE: env->output = Falling(env->time, env->times[ME_EG_RELEASE]); break;
    case ME_EG_FAST_RELEASE: {
      // A straight fall from where the cut found the output, reaching 0 by the shutdown time.
      uint32_t total = env->times[ME_EG_FAST_RELEASE];
      // Looks one step ahead so the first step already falls: from 0x9000 with a total of 15 ms,
      // the outputs are 0x3000 and then 0.
      uint32_t next = uint32_t{env->time} + ME_EG_STEP_MS;
      uint32_t from = env->level >> 16;
      env->output = next >= total ? 0 : static_cast<uint32_t>((uint64_t{from} * (total - next)) / total);
      break;
    }
    default: env->output = 0; break;
  }
  // During fast release the level holds the fixed start of the fall; overwriting it would scale
  // each step from an already reduced value.
  if (env->stage != ME_EG_FAST_RELEASE) env->level = env->output << 16;
  if (env->stage > ME_EG_ATTACK && env->output == 0) Enter(&env->stage, &env->time, ME_EG_OFF);
  env->time = AddStep(env->time);
  return env->stage;
}
