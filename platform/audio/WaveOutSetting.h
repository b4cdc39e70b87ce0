// Which wave-out backend the program uses: "alsa" (the system's default device), "alsa:DEVICE",
// "null" (discards, paced by the pace clock), "file:PATH" (a WAV file, paced likewise) or "fake"
// (tests). Taken from the environment variable TINKLA_AUDIO, read once; "alsa" when unset.
#pragma once

#include <cstddef>

#include "platform/audio/WaveOutBackend.h"

namespace plat {

// Copies the setting in use into `out` (terminated); false when it does not fit. Any thread.
bool GetWaveOutSetting(char* out, size_t size);
// Replaces the setting (a copy is kept); null goes back to the environment's. For tests and for
// start-up only: change it while no device is being opened.
void SetWaveOutSetting(const char* setting);

// Splits `setting` into the backend's bootstrap and its device text (after ':', or ""); null when
// no backend has that name. `device` receives at most `deviceSize` - 1 characters; a longer
// device text fails.
const WaveOutBootstrap* FindWaveOutBackend(const char* setting, char* device, size_t deviceSize);

// The backend's function table, filled by its init on first use; null when the backend cannot
// run here. Any thread.
const WaveOutBackend* WaveOutBackendTable(const WaveOutBootstrap* boot);

}  // namespace plat
