// Reading the parts of an opened collection by their index in it: an instrument through the
// parser registered for the collection's type, a wave through the wave reader.
#pragma once

#include <cstdint>

struct MeEngine;
struct MeInstrument;
struct MeResource;
struct MeWaveSample;

// Reads instrument `index` of `collection`. With *instrument null a new instrument is made for the
// part's instrument key (without a wave cache), and the caller gets its one reference; on failure
// it is still handed out, holding what was read. Otherwise the read goes into *instrument.
// `keyMask` and `full` are the parser's (see MeDlsInstrumentOps).
int me_bank_read_instrument(MeEngine* engine, MeResource* collection, int32_t index, MeInstrument** instrument,
                            const uint32_t* keyMask, int full);

// Loads wave `index` of `collection` into a new sample, which the caller frees (it is handed out
// on failure too, unless the part could not be opened).
int me_bank_read_wave(MeEngine* engine, MeResource* collection, int32_t index, MeWaveSample** sample);
