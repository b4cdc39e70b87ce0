// The play screen's player on the game's MIDI player.
#pragma once

#include "app/PlayScreenPlayer.h"

// A new player over a counted CMgMidiPlayer, or null.
PlayScreenPlayer* MakeMgPlayScreenPlayer();
