// Reading the parts of an opened collection: an instrument through the parser registered for the
// collection's type, a wave through the parser registered for the wave's type. The instrument
// loader reads parts it already holds open; tests and the fuzz targets read them by index.
#pragma once

#include <cstdint>

struct MeEngine;
struct MeInstrument;
struct MeResource;
struct MeWaveSample;

// Reads the instrument held by `part`, an open part of a collection of type `collectionType`,
// into `instrument`. `keyMask` and `full` are the parser's (see MeDlsInstrumentOps).
int me_bank_read_instrument_part(MeEngine* engine, uint32_t collectionType, MeResource* part, MeInstrument* instrument,
                                 const uint32_t* keyMask, int full);

// Loads the wave held by `part` into a new sample, which the caller frees; on failure nothing is
// handed out (*sample stays null).
int me_bank_read_wave_part(MeEngine* engine, MeResource* part, MeWaveSample** sample);

// Reads instrument `index` of `collection`. With *instrument null a new instrument is made for the
// part's instrument key (without a wave cache), and the caller gets its one reference; on failure
// it is still handed out, holding what was read. Otherwise the read goes into *instrument.
int me_bank_read_instrument(MeEngine* engine, MeResource* collection, int32_t index, MeInstrument** instrument,
                            const uint32_t* keyMask, int full);

// Loads wave `index` of `collection` into a new sample, which the caller frees (null on failure).
int me_bank_read_wave(MeEngine* engine, MeResource* collection, int32_t index, MeWaveSample** sample);
