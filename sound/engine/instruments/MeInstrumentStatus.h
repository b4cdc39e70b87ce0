// Statuses of instrument lookup and loading, beside the engine's common codes (MeStatus.h).
#pragma once

constexpr int ME_E_ALREADY_PRESENT = 14;    // counts as success
constexpr int ME_E_WAVE_NOT_CACHED = 50;    // a wave given back that the cache does not hold
constexpr int ME_E_WAVE_LOAD = 51;          // a wave could not be loaded for another reason
constexpr int ME_E_NO_INSTRUMENT = 64;      // the collection has no such instrument
constexpr int ME_E_DRUM_NOTE_MISSING = 65;  // the kit has no region for the note
constexpr int ME_E_NOTES_MISSING = 66;      // found, but the kit lacks some notes asked for
constexpr int ME_E_NO_BANK_SOURCE = 68;     // nothing to search
constexpr int ME_E_NOT_IN_COLLECTION = 69;
