// The application on the headless window backend with real Mesa and a fake game player: its two
// views, the play screen's first surface (the game layer, the skin, the lead-in), StartSong's
// alerts, and the shutdown.
#include <string>
#include <vector>

#include "app/PlayScreenPlayer.h"
#include "base/ini/CYIniW.h"
#include "base/text/TextConvert.h"
#include "platform/audio/FakeWaveOut.h"
#include "scene/game/PlayView.h"
#include "songs/ScoreText.h"
#include "songs/SongFiles.h"
#include "songs/UserData.h"
#include "tests/app/PlayScreenApp.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/TestSupport.h"

namespace {

using playscreen::g_alerts;
using playscreen::Narrow;
using testing_support::Wide;

// Records what the play screen asks of the player; `synth` decides whether songs are taken.
class FakePlayer : public PlayScreenPlayer {
 public:
  int OpenSynth() override { return ++opens, synth; }
  void SetNotePool(CMgMidiNotePool* r) override { ring = r; }
  void SetLeadIn(uint32_t ms) override { leadIns.push_back(ms); }
  void UnloadSong() override { ++unloads; }
  void Release() override { ++releases; }
  int Play() override { return ++plays, 1; }
  int Pause() override { return 1; }
  int Stop() override { return 1; }
  void AllSoundOff() override {}
  bool IsPlaying() override { return false; }
  int SetSong(YMidiSong* song) override { return songs.push_back(song), synth; }
  uint32_t GetDurationMs() override { return 60000; }
  uint32_t GetLeadInMs() override { return leadIns.empty() ? 0 : leadIns.back(); }
  uint32_t GetAudioPositionMs() override { return 0; }
  bool HasEnded() override { return false; }
  void NoteOn(int, int, int) override {}
  void NoteOff(int, int, int) override {}

  int synth = 1;
  int opens = 0, unloads = 0, releases = 0, plays = 0;
  CMgMidiNotePool* ring = nullptr;
  std::vector<uint32_t> leadIns;
  std::vector<YMidiSong*> songs;
};

FakePlayer* g_player = nullptr;

PlayScreenPlayer* MakeFake() { return g_player; }

// The fake player, or with `realPlayer` the game's own player on the fake wave device.
class PlayScreenTest : public playscreen::PlayScreenApp {
 protected:
  void ChoosePlayer() override {
    g_player = &player;
    if (realPlayer) {
      plat::SetWaveOutSetting("fake");
      fake.SetFailOpen(failDevice);
    } else {
      SetPlayScreenPlayerMaker(MakeFake);
    }
  }

  FakePlayer player;
  bool realPlayer = false;
  bool failDevice = false;
  plat::FakeWaveOut fake;
};

// The game's own MIDI player on the fake wave device.
class RealPlayerTest : public PlayScreenTest {
 protected:
  RealPlayerTest() { realPlayer = true; }
};

class NoDeviceTest : public PlayScreenTest {
 protected:
  NoDeviceTest() { realPlayer = true, failDevice = true; }
};

TEST_F(PlayScreenTest, StartUpMakesBothViewsAndThePlayerOnce) {
  ASSERT_NE(FindView(kMainViewId), nullptr);
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(FindView(kMainViewId)->GetViewFlags() & 0x7, 5u);
  EXPECT_EQ(FindView(kPlayViewId)->GetViewFlags() & 0x7, 7u);
  EXPECT_EQ(GetTopView(), FindView(kMainViewId));
  EXPECT_EQ(player.opens, 1);
  EXPECT_EQ(player.ring, Game()->GetRing());
  // No surface before the play view is first shown.
  EXPECT_EQ(Game()->GetLayer(), nullptr);
}

TEST_F(PlayScreenTest, FirstSongMakesTheLayerReadsTheSkinAndPlaysTheIntroOnce) {
  SongInfo first, second;
  Song(first, u"ode-to-joy.mid");
  Song(second, u"greensleeves.mid");
  ASSERT_EQ(Game()->StartSong(&first), 1);
  EXPECT_TRUE(g_alerts.empty());
  EXPECT_EQ(GetCurrentSong(), &first);
  ShowFirstFrames();
  EXPECT_EQ(GetTopView(), FindView(kPlayViewId));
  PlayView* layer = Game()->GetLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->SkinFolder(), "skins/SheetStyle/");
  pump.RunFor(10000);
  EXPECT_EQ(player.plays, 1);

  // The lead-in: once from the fall distance before the skin, again once the skin was read.
  ASSERT_EQ(player.leadIns.size(), 2u);
  ASSERT_EQ(Game()->StartSong(&second), 1);
  EXPECT_EQ(Game()->GetLayer(), layer);
  ASSERT_EQ(player.leadIns.size(), 3u);
  EXPECT_EQ(player.leadIns[1], player.leadIns[2]) << "the first song's lead-in against the second's";
  EXPECT_GE(player.unloads, 2);
  pump.RunFor(10000);
  EXPECT_EQ(player.plays, 2);
}

TEST_F(PlayScreenTest, AfterAPurgeTheNextSongBuildsTheLayerAndSceneAgain) {
  SongInfo song;
  Song(song, u"ode-to-joy.mid");
  ASSERT_EQ(Game()->StartSong(&song), 1);
  ShowFirstFrames();
  pump.RunFor(10000);
  ASSERT_EQ(player.plays, 1);
  Game()->PurgeEngineScenes();
  ASSERT_EQ(Game()->GetDirector()->getRunningScene(), nullptr);
  ASSERT_EQ(Game()->StartSong(&song), 1);
  ASSERT_NE(Game()->GetLayer(), nullptr);
  pump.RunFor(20);
  EXPECT_NE(Game()->GetDirector()->getRunningScene(), nullptr);
  EXPECT_EQ(Game()->GetLayer()->SkinFolder(), "skins/SheetStyle/");
  pump.RunFor(10000);
  EXPECT_EQ(player.plays, 2);
}

TEST_F(PlayScreenTest, BackClosesThePlayView) {
  SongInfo song;
  Song(song, u"ode-to-joy.mid");
  ASSERT_EQ(Game()->StartSong(&song), 1);
  pump.RunFor(20);
  ASSERT_EQ(GetTopView(), FindView(kPlayViewId));
  EXPECT_EQ(Game()->OnBack(), 1);
  pump.RunFor(500);
  EXPECT_EQ(GetTopView(), FindView(kMainViewId));
}

TEST_F(PlayScreenTest, SongErrorsAlertAndLeaveThePlayViewHidden) {
  dir.Write("notasong.mid", "this is not a song");
  struct Case {
    const char16_t* file;
    int synth;
    std::string alert;
  } cases[] = {
      {u"missing.mid", 1, "Load file Error: "},
      {u"notasong.mid", 1, "Load file Error: "},
      {u"ode-to-joy.mid", 0, "Create wave device error!: "},
  };
  for (const Case& c : cases) {
    g_alerts.clear();
    player.synth = c.synth;
    SongInfo song;
    Song(song, c.file);
    EXPECT_EQ(Game()->StartSong(&song), 0) << Narrow(c.file);
    ASSERT_EQ(g_alerts.size(), 1u) << Narrow(c.file);
    EXPECT_EQ(g_alerts[0].compare(0, c.alert.size(), c.alert), 0) << g_alerts[0];
    EXPECT_EQ(GetCurrentSong(), &song);
    pump.RunFor(20);
    EXPECT_EQ(GetTopView(), FindView(kMainViewId)) << Narrow(c.file);
    SetCurrentSong(nullptr);
  }
}

// The views and the scene engine go with ExitInstance; the user data is saved when the
// application object is deleted.
TEST_F(PlayScreenTest, ExitInstanceClosesTheViewsAndTheEngineAndTheUserDataIsSaved) {
  SongInfo song;
  Song(song, u"ode-to-joy.mid");
  ASSERT_EQ(Game()->StartSong(&song), 1);
  ShowFirstFrames();
  ASSERT_GT(cocos2d::CCLiveObjectCount(), 0u);
  ASSERT_EQ(WriteSongScore(u"ode-to-joy.mid", 42.5f), 1);
  app->ExitInstance();
  EXPECT_EQ(GetViewCount(), 0);
  EXPECT_EQ(player.releases, 1);
  EXPECT_EQ(cocos2d::CCLiveObjectCount(), 0u) << "the scene engine was not shut down";
  delete app;
  app = nullptr;
  // Read back from the file the program left, through the score codec.
  CYIniW saved;
  ASSERT_EQ(saved.Load(Wide(dir.File("userdata")).c_str()), 1);
  YWCHAR key[256];
  ASSERT_GT(MakeSongKey(u"ode-to-joy.mid", key, 256), 0);
  char text[kScoreTextSize] = {};
  ASSERT_GT(WideToUtf8(saved.GetValue(u"score", key, u""), -1, text, kScoreTextSize), 1);
  EXPECT_FLOAT_EQ(DecodeScore(text), 42.5f);
}

TEST_F(RealPlayerTest, TheDeviceIsOpenFromStartUpToExitInstance) {
  EXPECT_TRUE(fake.IsOpen());
  EXPECT_EQ(fake.OpenCount(), 1u);
  SongInfo song;
  Song(song, u"ode-to-joy.mid");
  ASSERT_EQ(Game()->StartSong(&song), 1);
  EXPECT_TRUE(g_alerts.empty());
  pump.RunFor(20);
  EXPECT_NE(Game()->GetLayer(), nullptr);
  app->ExitInstance();
  EXPECT_FALSE(fake.IsOpen());
  delete app;
  app = nullptr;
}

// The score a summary left in the song's record: Exit stores it and closes the view, Back only
// closes the view.
TEST_F(RealPlayerTest, ExitStoresTheScoreAndBackDoesNot) {
  for (bool exit : {false, true}) {
    SongInfo song;
    Song(song, u"ode-to-joy.mid");
    ASSERT_EQ(Game()->StartSong(&song), 1);
    pump.RunFor(20);
    ASSERT_EQ(GetTopView(), FindView(kPlayViewId));
    song.SetBestScore(87.5f);
    if (exit) {
      cocos2d::CCNode* button = cocos2d::CCNode::node();
      button->setTag(kTagExitButton);
      Game()->GetLayer()->OnButton(button);
    } else {
      ASSERT_EQ(Game()->OnBack(), 1);
    }
    pump.RunFor(500);
    EXPECT_EQ(GetTopView(), FindView(kMainViewId)) << exit;
    EXPECT_FLOAT_EQ(ReadSongScore(u"ode-to-joy.mid"), exit ? 87.5f : 0.0f) << exit;
  }
  // Read back from the saved file through the score codec.
  FreeUserData();
  ASSERT_EQ(LoadUserData(), 1);
  EXPECT_FLOAT_EQ(ReadSongScore(u"ode-to-joy.mid"), 87.5f);
}

TEST_F(NoDeviceTest, NoWaveDeviceGivesTheDeviceAlert) {
  SongInfo song;
  Song(song, u"ode-to-joy.mid");
  EXPECT_EQ(Game()->StartSong(&song), 0);
  ASSERT_EQ(g_alerts.size(), 1u);
  EXPECT_EQ(g_alerts[0].rfind("Create wave device error!: ", 0), 0u) << g_alerts[0];
  EXPECT_EQ(GetTopView(), FindView(kMainViewId));
}

}  // namespace
