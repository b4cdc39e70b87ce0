// Conditional chunks ('cdl ') of DLS Level 2 banks: a small stack program that asks the
// synthesizer what it supports. A bank uses them to offer lists only some synthesizers should read.
#pragma once

#include <cstdint>

#include "sound/engine/io/MeStream.h"

// The MIDI manufacturer number the engine answers (the non-commercial id).
constexpr int32_t ME_DLS_MANUFACTURER_ID = 0x7D;

// Runs the program of `size` bytes at the stream's position: 1 when it leaves a non-zero value on
// top of the stack, 0 when it leaves 0, runs past its stack (64 entries either way) or its chunk,
// or cannot be read.
int me_dls_condition(MeStream* stream, uint32_t size);
