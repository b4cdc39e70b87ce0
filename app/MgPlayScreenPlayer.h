// The play screen's player on the game's MIDI player.
#pragma once

#include "app/PlayScreenPlayer.h"

class CMgMidiPlayer;

// A new player over a counted CMgMidiPlayer, or null.
PlayScreenPlayer* MakeMgPlayScreenPlayer();
// The play screen's player over `player`, which must be counted and is given one reference;
// Release closes it and lets that reference go. Null (the reference let go) when out of memory.
PlayScreenPlayer* WrapMgMidiPlayer(CMgMidiPlayer* player);
