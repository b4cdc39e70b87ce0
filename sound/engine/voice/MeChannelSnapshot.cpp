/*
 * Puts a channel snapshot at rest; fields not named below stay 0 from the value-initialised
 * struct.
 */
#include "sound/engine/voice/MeChannelSnapshot.h"

void me_channel_snapshot_init(MeChannelSnapshot* s) {
  *s = MeChannelSnapshot{};
  s->volume = 0x3FFF;
  s->pan = 8192;
  s->expression = 0x3FFF;
  s->bendRange = 256;
  s->fineTuning = 8192;
  s->coarseTuning = 8192;
  s->pitchBend = 8192;
  s->masterGain = 0x10000;
}
