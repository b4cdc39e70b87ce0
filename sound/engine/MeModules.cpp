#include "sound/engine/MeModules.h"

#include "sound/engine/MeDecoder.h"
#include "sound/engine/MeEngine.h"
#include "sound/engine/MeStatus.h"
#include "sound/engine/MeWaveParser.h"

namespace {

// In registration order. The bank handlers and parsers join this table at their places as they
// are built:
//   after the WAVE file handler: the DLS file handler ('RSFL' 'DRFH': 'DLS ', 'DLSM' and their
//   little-endian probes "aiff" + 4 bytes + four spaces), then the bank image handler
//   ('RSFL' 'BBIH': 'BROI', 'BRWI');
//   after the MIDI file handler, before the wave parser: the DLS instrument parser
//   ('PRSR' 'DLSP'); the MIDI file feeder stays last.
const MeModuleRegisterFn kModules[] = {
    me_register_wave_file_handler,
    me_register_midi_file_handler,
    me_register_wave_parser,
    me_register_ima_decoder,
    me_register_g711_decoder,
    me_register_smf_feeder,
};

}  // namespace

int me_register_modules(MeEngine* engine) {
  if (!engine || !engine->registry || !engine->resources) return ME_E_NULL;
  bool failed = false;
  for (MeModuleRegisterFn module : kModules) {
    if (module(engine, engine->registry, engine->resources) != ME_OK) failed = true;
  }
  return failed ? ME_E_NO_MEMORY : ME_OK;
}
