// Holders for the engine's objects in the tests: each gives its object back when it goes away, so
// a test that stops at a failed assertion leaks nothing.
#pragma once

#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/wave/MeWaveFormat.h"
#include "sound/engine/wave/MeWaveSample.h"
#include "tests/support/Held.h"

namespace engine_test {

struct ReleaseInstrument {
  void operator()(MeInstrument* instrument) const { me_instrument_release(instrument); }
};
struct FreeSample {
  void operator()(MeWaveSample* sample) const { me_wave_sample_free(sample); }
};
struct ReleaseInterface {
  void operator()(MeInterface* object) const { me_interface_release(object); }
};
struct FreeRegistry {
  void operator()(MeRegistry* registry) const { me_registry_free(registry); }
};
struct FreeResDir {
  void operator()(MeResDir* dir) const { me_resdir_free(dir); }
};
struct FreeIffReader {
  void operator()(MeIffReader* reader) const { me_iff_reader_free(reader); }
};
struct DestroyEngine {
  void operator()(MeEngine* engine) const { me_engine_destroy(engine, nullptr); }
};

using Instrument = testing_support::Held<MeInstrument, ReleaseInstrument>;
using Sample = testing_support::Held<MeWaveSample, FreeSample>;
using Interface = testing_support::Held<MeInterface, ReleaseInterface>;
using Engine = testing_support::Held<MeEngine, DestroyEngine>;
using Registry = testing_support::Held<MeRegistry, FreeRegistry>;
using ResDir = testing_support::Held<MeResDir, FreeResDir>;
using IffReader = testing_support::Held<MeIffReader, FreeIffReader>;

// A wave description that frees its cues and releases its decoder when it goes.
struct WaveFormat : MeWaveFormat {
  WaveFormat() { me_wave_format_init(this); }
  ~WaveFormat() { me_wave_format_reset(this); }
  WaveFormat(const WaveFormat&) = delete;
  WaveFormat& operator=(const WaveFormat&) = delete;
};

}  // namespace engine_test
