// Which event lists of a song the player plays (the rest is accompaniment), from the song's
// catalogue record. Run once before play starts.
#pragma once

#include "songs/SongInfo.h"
#include "sound/players/YMidiSong.h"

// Marks the player's lists with play mark 1, over all lists of all sequences in list order:
// chn 888 takes every channel list; another chn inside the list count takes that list and sets
// the song's prg and track from it. A non-empty user-channel text then decides every channel list
// alone: channel lists are numbered from 1 and "[n]" takes list n; the first taken sets prg and
// track. Lists not named keep their mark.
void ChooseSongPart(SongInfo* song, YMidiSong* midi);
