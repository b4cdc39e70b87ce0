/*
 * Runs the registration function of each built-in component against one engine's registry and
 * resource tree, in table order.
 */
#include "sound/engine/framework/MeModules.h"

#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/bankimage/MeBankImageHandler.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeSingleFileHandler.h"
#include "sound/engine/midi/MeSmfFeeder.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveParser.h"

namespace {

// In registration order; the MIDI file feeder stays last. Probes run newest first: MThd, BRWI,
// BROI, DLSM, DLS, aiff.
const MeModuleRegisterFn kModules[] = {
    me_register_wave_file_handler, me_register_dls_file_handler, me_register_bank_image_handler,
    me_register_midi_file_handler, me_register_dls_parser,       me_register_wave_parser,
    me_register_ima_decoder,       me_register_g711_decoder,     me_register_smf_feeder,
};

}  // namespace

int me_register_modules(MeEngine* engine) {
  // Both must exist already, which is why engine creation makes them first.
  if (!engine || !engine->registry || !engine->resources) return ME_E_NULL;
  bool failed = false;
  // A failure doesn't stop the loop: the remaining modules still register, and the result is
  // ME_E_NO_MEMORY whatever status the module gave.
  for (MeModuleRegisterFn module : kModules) {
    if (module(engine, engine->registry, engine->resources) != ME_OK) failed = true;
  }
  return failed ? ME_E_NO_MEMORY : ME_OK;
}
