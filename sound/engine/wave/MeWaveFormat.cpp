/*
 * Sets a wave description to its defaults and gives up what it owns. New storage needs init first,
 * since reset reads the pointers and the cue count.
 */
#include "sound/engine/wave/MeWaveFormat.h"

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/io/MeMemory.h"

void me_wave_format_init(MeWaveFormat* format) {
  format->fineTune = 0;
  format->unityNote = 60;
  format->flags = ME_LOOP_NONE;
  format->gain = 0x10000;
  format->cues = nullptr;
  format->cueCount = 0;
  format->format = MeSampleFormat{0, 0, 0, 0};
  format->compression = ME_FOURCC_UNSET;
  format->decoder = nullptr;
  format->frameCount = -1;
  format->loopStart = 0;
  format->loopEnd = 0;
  format->loopPlayCount = 0;
  format->dataOffset = 0;
  format->dataLength = -1;
  format->blockAlign = 0;
}

void me_wave_format_reset(MeWaveFormat* format) {
  // Labels go before the array that holds their pointers.
  for (int32_t i = 0; i < format->cueCount; ++i) me_free(format->cues[i].label);
  me_free(format->cues);
  me_interface_release(format->decoder);
  // Clears the stale pointers and the count, so a second reset finds no cues to walk.
  me_wave_format_init(format);
}
