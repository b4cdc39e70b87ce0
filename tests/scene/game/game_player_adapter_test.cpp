// The adapter maps the game layer's calls onto the game player's operations of the same meaning.
#include <gtest/gtest.h>

#include <string>

#include "scene/game/CMgMidiNotePool.h"
#include "scene/game/CMgMidiPlayer.h"
#include "scene/game/GamePlayerAdapter.h"

namespace {

// The game player's operations as the players library names them.
struct PlayerLike {
  std::string calls;
  int state = 0;
  int64_t duration = 0;
  int Play() { return calls += "play ", state = 1, 1; }
  int Pause() { return calls += "pause ", state = 2, 1; }
  int Stop() { return calls += "stop ", state = 0, 1; }
  int AllSoundOff() { return calls += "off ", 1; }
  int GetState() const { return state; }
  int SetSong(YMidiSong*) { return calls += "song ", 1; }
  int64_t GetDurationMs() const { return duration; }
  uint32_t GetLeadIn() const { return 2060; }
  uint32_t GetAudioPositionMs() const { return 1234; }
  bool HasSongEnded() const { return true; }
  int NoteOn(int c, int k, int v) { return calls += "on" + std::to_string(c + k + v) + " ", 1; }
  int NoteOff(int c, int k, int v) { return calls += "noff" + std::to_string(c + k + v) + " ", 1; }
};

TEST(GamePlayerAdapter, ForwardsEachCall) {
  PlayerLike p;
  GamePlayerAdapter<PlayerLike> a(&p);
  GamePlayer& g = a;
  EXPECT_FALSE(g.IsPlaying());
  g.Play();
  EXPECT_TRUE(g.IsPlaying());
  g.Pause();
  EXPECT_FALSE(g.IsPlaying());
  g.Stop();
  g.AllSoundOff();
  g.SetSong(nullptr);
  g.NoteOn(1, 2, 3);
  g.NoteOff(1, 2, 0);
  EXPECT_EQ(p.calls, "play pause stop off song on6 noff3 ");
  EXPECT_EQ(g.GetLeadInMs(), 2060u);
  EXPECT_EQ(g.GetAudioPositionMs(), 1234u);
  EXPECT_TRUE(g.HasEnded());
  p.duration = 5000;
  EXPECT_EQ(g.GetDurationMs(), 5000u);
  p.duration = -1;
  EXPECT_EQ(g.GetDurationMs(), 0u);
}

// The game's own player fits: a fresh one is stopped, at 0 and not ended.
TEST(GamePlayerAdapter, TheGamePlayer) {
  CMgMidiPlayer player;
  GamePlayerAdapter<CMgMidiPlayer> a(&player);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_FALSE(a.HasEnded());
  EXPECT_EQ(a.GetAudioPositionMs(), 0u);
  EXPECT_EQ(a.GetLeadInMs(), 0u);
  EXPECT_EQ(a.SetSong(nullptr), 0);
}

}  // namespace
