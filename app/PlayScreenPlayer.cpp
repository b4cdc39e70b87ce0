/*
 * Gives out players from one replaceable maker, looked up anew at every call, so installing
 * another affects only later players.
 */
#include "app/PlayScreenPlayer.h"

#include "app/MgPlayScreenPlayer.h"

namespace {
PlayScreenPlayerMaker g_maker = nullptr;
}

void SetPlayScreenPlayerMaker(PlayScreenPlayerMaker maker) { g_maker = maker; }

PlayScreenPlayer* MakePlayScreenPlayer() { return g_maker ? g_maker() : MakeMgPlayScreenPlayer(); }
