// What the play screen needs of the game's MIDI player besides the game layer's transport: the
// synthesizer, the ring it feeds, the lead-in and letting go of a song. By default it is the
// game's MIDI player; tests install a maker of their own. A maker that gives null leaves the play
// screen without a player, and every song then reports that no wave device could be made.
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
// Null puts the game's MIDI player back.
void SetPlayScreenPlayerMaker(PlayScreenPlayerMaker maker);
// A new player from the installed maker (null: the game's MIDI player), or null.
PlayScreenPlayer* MakePlayScreenPlayer();
