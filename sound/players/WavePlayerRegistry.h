// The players that exist, by a number that is never used twice, so that a notice posted to the
// UI thread can tell whether its player is still there when it arrives.
#pragma once

#include <cstdint>

class CYWavePlayer;

// The registry's entry, kept inside each player (registering never allocates).
struct YWavePlayerLink {
  uint64_t id = 0;
  CYWavePlayer* player = nullptr;
  YWavePlayerLink* next = nullptr;
};

// Gives `link` a fresh id for `player` and lists it. Any thread.
void RegisterWavePlayer(YWavePlayerLink* link, CYWavePlayer* player);
// Takes the entry out; its id then finds nothing. Any thread.
void UnregisterWavePlayer(YWavePlayerLink* link);
// The live player with `id`, or null. The caller must keep the player from being destroyed
// while it uses it (notices are delivered and players destroyed on the UI thread).
CYWavePlayer* FindWavePlayer(uint64_t id);
