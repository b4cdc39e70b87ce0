// How long a note falls from its sliding start to the judge line.
#pragma once

#include "songs/SongInfo.h"

// Tag of the skin's lane backgrounds in the game layer.
constexpr int kLaneBackgroundsTag = 600;

// Seconds: the song's falling time (SongInfo::GetFallTime; a song record with default values
// when `song` is null), one second less when the skin has lane backgrounds, never below 0.
float NoteFallTime(const SongInfo* song, bool laneBackgrounds);
