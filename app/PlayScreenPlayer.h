// What the play screen needs of the game's MIDI player besides the game layer's transport: the
// synthesizer, the ring it feeds, the lead-in and letting go of a song. The game's MIDI player
// implements it; the program installs the maker at start (tests install a fake). Without a maker
// the play screen has no player, and every song reports that no wave device could be made.
#pragma once

#include <cstdint>

#include "scene/game/CMgMidiNotePool.h"
#include "scene/game/GamePlayer.h"

class PlayScreenPlayer : public GamePlayer {
 public:
  // Opens the wave device and the synthesizer; 1 on success.
  virtual int OpenSynth() = 0;
  virtual void SetNotePool(CMgMidiNotePool* ring) = 0;
  virtual void SetLeadIn(uint32_t ms) = 0;
  // Stops and lets go of the song data, so that it may be reloaded.
  virtual void UnloadSong() = 0;
  // Closes the device and deletes the player.
  virtual void Release() = 0;
};

using PlayScreenPlayerMaker = PlayScreenPlayer* (*)();
void SetPlayScreenPlayerMaker(PlayScreenPlayerMaker maker);
// A new player, or null when no maker is installed or it failed.
PlayScreenPlayer* MakePlayScreenPlayer();
