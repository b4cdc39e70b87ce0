// A SoundFont preset resolved into flat regions: each preset zone crossed with each zone of its
// instrument, global zones applied, preset values added to instrument values, results clamped to
// the ranges the SoundFont format gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkbank/SoundFont.h"

namespace mkbank {

// Generator numbers of SoundFont 2.
enum Sf2Gen : int {
  kGenStartOffset = 0,
  kGenEndOffset = 1,
  kGenLoopStartOffset = 2,
  kGenLoopEndOffset = 3,
  kGenStartCoarseOffset = 4,
  kGenModLfoToPitch = 5,
  kGenVibLfoToPitch = 6,
  kGenModEnvToPitch = 7,
  kGenFilterFc = 8,
  kGenFilterQ = 9,
  kGenModLfoToFilterFc = 10,
  kGenModEnvToFilterFc = 11,
  kGenEndCoarseOffset = 12,
  kGenModLfoToVolume = 13,
  kGenPan = 17,
  kGenModLfoDelay = 21,
  kGenModLfoFreq = 22,
  kGenVibLfoDelay = 23,
  kGenVibLfoFreq = 24,
  kGenModEnvDelay = 25,
  kGenModEnvAttack = 26,
  kGenModEnvHold = 27,
  kGenModEnvDecay = 28,
  kGenModEnvSustain = 29,
  kGenModEnvRelease = 30,
  kGenKeyToModEnvHold = 31,
  kGenKeyToModEnvDecay = 32,
  kGenVolEnvDelay = 33,
  kGenVolEnvAttack = 34,
  kGenVolEnvHold = 35,
  kGenVolEnvDecay = 36,
  kGenVolEnvSustain = 37,
  kGenVolEnvRelease = 38,
  kGenKeyToVolEnvHold = 39,
  kGenKeyToVolEnvDecay = 40,
  kGenInstrument = 41,
  kGenKeyRange = 43,
  kGenVelRange = 44,
  kGenLoopStartCoarseOffset = 45,
  kGenAttenuation = 48,
  kGenLoopEndCoarseOffset = 50,
  kGenCoarseTune = 51,
  kGenFineTune = 52,
  kGenSampleId = 53,
  kGenSampleModes = 54,
  kGenScaleTuning = 56,
  kGenExclusiveClass = 57,
  kGenRootKey = 58,
  kGenCount = 61,
};

struct FlatRegion {
  int keyLow = 0, keyHigh = 127, velocityLow = 0, velocityHigh = 127;
  int sample = 0;  // index into the font's samples
  int32_t gen[kGenCount] = {};
};

struct FlatPreset {
  const Sf2Preset* preset = nullptr;
  std::vector<FlatRegion> regions;
};

// Resolves one preset. Fails (with error) only when a zone names an instrument or sample that the
// font does not have.
bool FlattenPreset(const SoundFont& font, const Sf2Preset& preset, FlatPreset& flat,
                   std::string& error);

}  // namespace mkbank
