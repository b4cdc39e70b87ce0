// The song being played: set when the play screen starts a song, read by the game.
#pragma once

#include "songs/SongInfo.h"

// Null while no song plays. The record is borrowed from the catalogue, which outlives play.
SongInfo* GetCurrentSong();
void SetCurrentSong(SongInfo* song);
