// What the synthesizer needs of a song port: the controller state of a channel (read for every
// note start and every render pass), the bank map its program changes look instruments up in,
// and a step that runs the port's sequencer and event queue up to the synthesizer's clock after
// each render pass. A song port embeds a MeSynthPort and hands the synthesizer its address.
#pragma once

#include <cstdint>

#include "sound/engine/voice/MeChannelSnapshot.h"

struct MeBankMap;
struct MeSynthPort;

struct MeSynthPortOps {
  void (*add_ref)(MeSynthPort* port);
  void (*release)(MeSynthPort* port);
  // Fills the controller fields of the snapshot (volume .. pitchBend) from the channel's state.
  void (*read_channel)(MeSynthPort* port, int channel, MeChannelSnapshot* snapshot);
  MeBankMap* (*bank_map)(MeSynthPort* port);
  // After a render pass: run the sequencer and the event queue up to `clock` (microseconds).
  void (*step)(MeSynthPort* port, uint32_t clock);
};

struct MeSynthPort {
  const MeSynthPortOps* ops;
};
