// Turning a General MIDI SoundFont into a DLS Level 2 collection.
#pragma once

#include <string>
#include <vector>

#include "tools/mkbank/DlsBank.h"
#include "tools/mkbank/SoundFont.h"

namespace mkbank {

// Flattens every preset's zones into DLS regions with their own articulation, one instrument per
// preset (bank 128 becomes drum kits), and one mono wave per distinct stretch of sample data
// (stereo pairs are mixed down). Presets or zones that cannot be carried over are left out with a
// line in warnings; a reference to a missing instrument or sample fails with error.
bool ConvertSoundFont(const SoundFont& font, DlsBank& bank, std::string& error,
                      std::vector<std::string>& warnings);

}  // namespace mkbank
