// Converters from the 24-bit mix to an output sample format. The mix is already limited to the
// 24-bit range, so a converter only shifts (arithmetically) and never clips.
#pragma once

#include <cstdint>

#include "sound/engine/wave/MeWaveFormat.h"

// Converts `samples` words of `in` (channels interleaved) to `out`, which it returns advanced.
using MeConverter = uint8_t* (*)(const int32_t* in, uint8_t* out, int32_t samples);

uint8_t* me_convert_s16(const int32_t* in, uint8_t* out, int32_t samples);
uint8_t* me_convert_s8(const int32_t* in, uint8_t* out, int32_t samples);
uint8_t* me_convert_u8(const int32_t* in, uint8_t* out, int32_t samples);

// The converter from the internal (mix) format to the output format: 0, or 73 with none.
int me_converter_select(const MeSampleFormat* internal, const MeSampleFormat* output, MeConverter* out);
