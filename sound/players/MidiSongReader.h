// The parse behind YMidiSong::Load.
#pragma once

#include "sound/players/YMidiSong.h"

// Descrambles the song's bytes (song->data, song->dataLength) when they are a song file, then
// builds the song's tables from them. 1 on success; on failure 0, and the song may hold a
// partly built table block that the caller clears.
int MidiParseSong(YMidiSong* song);
