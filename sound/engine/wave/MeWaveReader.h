// Reads the description of one sample from WAVE data: a stand-alone WAVE file (outermost chunk
// "aiff", form type "WAVE") or one wave of a bank's wave pool (LIST "wave").
#pragma once

#include <cstdint>

#include "sound/engine/io/MeStream.h"
#include "sound/engine/wave/MeWaveFormat.h"

struct MeRegistry;

// Statuses of the reader beyond the engine's common ones.
constexpr int ME_E_UNSUPPORTED_COMPRESSION = 17;
constexpr int ME_E_UNSUPPORTED_SUBFORMAT = 20;

// Fills `format` (initialised with me_wave_format_init) from the stream, read from its start. With `headersOnly` the walk stops after
// the data chunk. A compressed sample gets its decoder from `registry` (none: 17). On failure the
// description is reset: 11 not WAVE data, 12 bad or missing chunk data, 17 unsupported
// compression, 20 unsupported extensible sub-format, 22 bad extensible header, 5 no memory, or
// the stream's and chunk reader's errors.
int me_wave_read(MeRegistry* registry, MeStream* stream, MeWaveFormat* format, int headersOnly);
