/*
 * Resolves a preset in two nested loops: the outer one takes the preset zones that link an
 * instrument, the inner one that instrument's zones that link a sample. On both sides a Level
 * gathers the settings and starts as a copy of the global zone's Level, so one zone's values do
 * not leak into the next. Instrument levels hold absolute values on top of the defaults, while
 * preset levels hold offsets to them. The two are joined once both are complete, and the sum is
 * limited last.
 */
#include "tools/mkbank/Flatten.h"

#include <algorithm>

namespace mkbank {
namespace {

struct Range {
  int low = 0, high = 127;
};

// What one level (preset or instrument) sets: values of the generators it names.
struct Level {
  // Zero suits a preset level, whose values are offsets. An instrument level must go through
  // SetDefaults before a zone is applied, or the defaults would overwrite what the zone set.
  int32_t value[kGenCount] = {};
  bool set[kGenCount] = {};
  Range key, velocity;
};

// Amounts are kept as unsigned 16-bit words, so negative values need their sign back: 53536
// (0xD120) becomes -12000.
int32_t Signed(uint16_t amount) { return static_cast<int16_t>(amount); }

// A zone ends with its link generator (instrument or sample) unless it is a global zone.
bool HasLink(const Sf2Zone& zone, int linkGen) {
  return !zone.generators.empty() && zone.generators.back().oper == linkGen;
}

// Applies a zone's generators over a level: a zone's own generators replace those of its global
// zone, ranges included.
void Apply(const Sf2Zone& zone, int linkGen, Level& level) {
  for (const Sf2Generator& g : zone.generators) {
    // FlattenPreset reads the link itself, and the upper bound keeps an unknown generator number
    // from indexing past the arrays.
    if (g.oper == linkGen || g.oper >= kGenCount) continue;
    if (g.oper == kGenKeyRange || g.oper == kGenVelRange) {
      Range& r = g.oper == kGenKeyRange ? level.key : level.velocity;
      // The two ends share one word, low end in the low byte: 0x3C24 gives 36 to 60.
      r.low = g.amount & 0xFF;
      r.high = g.amount >> 8;
      continue;
    }
    level.value[g.oper] = Signed(g.amount);
    level.set[g.oper] = true;
  }
}

// Generators a preset may not set (sample addressing and per-sample choices): the format says to
// ignore them there.
bool InstrumentOnly(int gen) {
  switch (gen) {
    case kGenStartOffset:
    case kGenEndOffset:
    case kGenLoopStartOffset:
    case kGenLoopEndOffset:
    case kGenStartCoarseOffset:
    case kGenEndCoarseOffset:
    case kGenLoopStartCoarseOffset:
    case kGenLoopEndCoarseOffset:
    case 46:
    case 47:
    case kGenSampleModes:
    case kGenExclusiveClass:
    case kGenRootKey:
    case kGenSampleId:
    case kGenInstrument: return true;
    default: return false;
  }
}

void SetDefaults(Level& level) {
  const int timeGens[] = {kGenModLfoDelay,  kGenVibLfoDelay, kGenModEnvDelay,   kGenModEnvAttack,
                          kGenModEnvHold,   kGenModEnvDecay, kGenModEnvRelease, kGenVolEnvDelay,
                          kGenVolEnvAttack, kGenVolEnvHold,  kGenVolEnvDecay,   kGenVolEnvRelease};
  // -12000 timecents is 2^-10 s, about 1 ms, so a stage that no zone sets is practically absent.
  for (int g : timeGens) level.value[g] = -12000;
  level.value[kGenFilterFc] = 13500;
  level.value[kGenScaleTuning] = 100;
  // Marks a root key that no zone has set; the converter then takes the sample's own pitch.
  level.value[kGenRootKey] = -1;
  level.value[46] = -1;
  level.value[47] = -1;
}

// Limits of the sum, as the format gives them.
void Clamp(int32_t* gen) {
  struct Limit {
    int gen, low, high;
  };
  // Generators without a row, such as the sample address offsets, keep their plain sum, and the
  // converter bounds the addresses made from them. The root key may go down to -1 so that its
  // unset mark survives.
  static const Limit limits[] = {
      {kGenModLfoToPitch, -12000, 12000},
      {kGenVibLfoToPitch, -12000, 12000},
      {kGenModEnvToPitch, -12000, 12000},
      {kGenFilterFc, 1500, 13500},
      {kGenFilterQ, 0, 960},
      {kGenModLfoToFilterFc, -12000, 12000},
      {kGenModEnvToFilterFc, -12000, 12000},
      {kGenModLfoToVolume, -960, 960},
      {kGenPan, -500, 500},
      {kGenModLfoDelay, -12000, 5000},
      {kGenModLfoFreq, -16000, 4500},
      {kGenVibLfoDelay, -12000, 5000},
      {kGenVibLfoFreq, -16000, 4500},
      {kGenModEnvDelay, -12000, 5000},
      {kGenModEnvAttack, -12000, 8000},
      {kGenModEnvHold, -12000, 5000},
      {kGenModEnvDecay, -12000, 8000},
      {kGenModEnvSustain, 0, 1000},
      {kGenModEnvRelease, -12000, 8000},
      {kGenKeyToModEnvHold, -1200, 1200},
      {kGenKeyToModEnvDecay, -1200, 1200},
      {kGenVolEnvDelay, -12000, 5000},
      {kGenVolEnvAttack, -12000, 8000},
      {kGenVolEnvHold, -12000, 5000},
      {kGenVolEnvDecay, -12000, 8000},
      {kGenVolEnvSustain, 0, 1440},
      {kGenVolEnvRelease, -12000, 8000},
      {kGenKeyToVolEnvHold, -1200, 1200},
      {kGenKeyToVolEnvDecay, -1200, 1200},
      {kGenAttenuation, 0, 1440},
      {kGenCoarseTune, -120, 120},
      {kGenFineTune, -99, 99},
      {kGenSampleModes, 0, 3},
      {kGenScaleTuning, 0, 1200},
      {kGenExclusiveClass, 0, 127},
      {kGenRootKey, -1, 127},
  };
  for (const Limit& l : limits) gen[l.gen] = std::clamp<int32_t>(gen[l.gen], l.low, l.high);
}

// Ranges that do not meet come out reversed, which the caller tests for: 0..59 with 60..127 gives
// 60..59.
Range Intersect(Range a, Range b) { return {std::max(a.low, b.low), std::min(a.high, b.high)}; }

}  // namespace

bool FlattenPreset(const SoundFont& font, const Sf2Preset& preset, FlatPreset& flat,
                   std::string& error) {
  flat.preset = &preset;
  flat.regions.clear();
  const std::vector<Sf2Zone>& pz = preset.zones;
  Level presetGlobal;
  size_t first = 0;
  // Only the first zone can be the global one, and only when it has no link; otherwise it is an
  // ordinary zone and the loop starts with it.
  if (!pz.empty() && !HasLink(pz[0], kGenInstrument)) {
    Apply(pz[0], kGenInstrument, presetGlobal);
    first = 1;
  }
  for (size_t p = first; p < pz.size(); p++) {
    if (!HasLink(pz[p], kGenInstrument)) continue;  // a stray zone without an instrument
    size_t instIndex = pz[p].generators.back().amount;
    if (instIndex >= font.instruments.size()) {
      // Regions already added stay in flat on failure, so the caller must discard it.
      error = "preset '" + preset.name + "' names instrument " + std::to_string(instIndex) +
              ", which the file does not have";
      return false;
    }
    Level presetLevel = presetGlobal;
    Apply(pz[p], kGenInstrument, presetLevel);

    const std::vector<Sf2Zone>& iz = font.instruments[instIndex].zones;
    Level instGlobal;
    SetDefaults(instGlobal);
    size_t ifirst = 0;
    if (!iz.empty() && !HasLink(iz[0], kGenSampleId)) {
      Apply(iz[0], kGenSampleId, instGlobal);
      ifirst = 1;
    }
    for (size_t i = ifirst; i < iz.size(); i++) {
      if (!HasLink(iz[i], kGenSampleId)) continue;
      size_t sampleIndex = iz[i].generators.back().amount;
      if (sampleIndex >= font.samples.size()) {
        error = "instrument '" + font.instruments[instIndex].name + "' names sample " +
                std::to_string(sampleIndex) + ", which the file does not have";
        return false;
      }
      Level inst = instGlobal;
      Apply(iz[i], kGenSampleId, inst);
      Range key = Intersect(presetLevel.key, inst.key);
      Range velocity = Intersect(presetLevel.velocity, inst.velocity);
      if (key.low > key.high || velocity.low > velocity.high) continue;

      FlatRegion r;
      r.keyLow = key.low;
      r.keyHigh = key.high;
      r.velocityLow = velocity.low;
      r.velocityHigh = velocity.high;
      r.sample = static_cast<int>(sampleIndex);
      for (int g = 0; g < kGenCount; g++) {
        // The instrument value is the base and the preset shifts it: attenuation 100 with a preset
        // value of 50 gives 150.
        r.gen[g] = inst.value[g];
        if (presetLevel.set[g] && !InstrumentOnly(g)) r.gen[g] += presetLevel.value[g];
      }
      // Limiting has to follow the addition, since two values within range can leave it together:
      // fine tunes of 80 and 50 make 130, cut to 99.
      Clamp(r.gen);
      flat.regions.push_back(r);
    }
  }
  // A preset without any matching zones also succeeds, with an empty region list.
  return true;
}

}  // namespace mkbank
