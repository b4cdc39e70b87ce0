/*
 * Holds one borrowed pointer; setting it deletes neither the old nor new record.
 */
#include "songs/CurrentSong.h"

namespace {

SongInfo* g_currentSong = nullptr;  // UI thread only

}  // namespace

SongInfo* GetCurrentSong() { return g_currentSong; }

void SetCurrentSong(SongInfo* song) { g_currentSong = song; }
