// The program's application object over the library's whole start-up on the headless window
// backend with real Mesa, its program folder a fresh temporary folder: the play screen's tests
// start it after choosing the game player's device, and record the alerts instead of showing them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppAlert.h"
#include "app/CPlayGameView.h"
#include "app/CTinklaApp.h"
#include "app/PlayScreenPlayer.h"
#include "base/files/AppPaths.h"
#include "platform/audio/WaveOutSetting.h"
#include "platform/scene2d/cocos2d.h"
#include "scene/ScenePort.h"
#include "songs/CurrentSong.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"

namespace playscreen {

inline std::string Narrow(const YWCHAR* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text);
  return out;
}

// "title: message" of each alert since the test's start.
inline std::vector<std::string> g_alerts;

inline void RecordAlert(const YWCHAR* message, const YWCHAR* title) {
  g_alerts.push_back(Narrow(title) + ": " + Narrow(message));
}

// The engine's frame deltas on the test's virtual clock.
inline double VirtualSeconds(void* clock) {
  return static_cast<double>(static_cast<plat::VirtualClock*>(clock)->NowMs()) / 1000.0;
}

class PlayScreenApp : public apptest::AppTest {
 protected:
  // Once for the program: the engine's allocator is set before its first object.
  static void SetUpTestSuite() {
    static const bool installed = InstallScenePort();
    ASSERT_TRUE(installed);
  }

  void SetUp() override {
    ASSERT_EQ(SetAppFolder(testing_support::Wide(dir.path()).c_str()), 1);
    AppTest::SetUp();
    g_alerts.clear();
    ChoosePlayer();
    app = new CTinklaApp(nullptr, u"");
    ASSERT_EQ(app->InitInstance(), 1);
    // The program shows its alerts as dialogs; the tests record them instead.
    SetAppAlertHook(RecordAlert);
    // The start-up view hands over to the real views 500 ms after its first paint.
    pump.RunFor(600);
  }
  void TearDown() override {
    if (app) {
      app->ExitInstance();
      delete app;
    }
    SetPlayScreenPlayerMaker(nullptr);
    plat::SetWaveOutSetting(nullptr);
    SetAppAlertHook(nullptr);
    SetCurrentSong(nullptr);
    AppTest::TearDown();
    EXPECT_EQ(cocos2d::CCLiveObjectCount(), 0u) << "engine objects left after shutdown";
  }

  // Sets the player maker or the wave-out setting before the views are made.
  virtual void ChoosePlayer() = 0;

  CPlayGameContainer* Game() {
    auto* view = static_cast<CPlayGameView*>(FindView(kPlayViewId));
    return view ? view->GetGame() : nullptr;
  }
  // The play view shown on its first frames, the engine then stepping on the virtual clock.
  void ShowFirstFrames() {
    pump.RunFor(20);
    ASSERT_NE(Game()->GetDirector(), nullptr);
    Game()->GetDirector()->setClock(VirtualSeconds, &clock);
  }
  // A catalogue record with a title for a song file.
  static void Song(SongInfo& song, const std::u16string& file) {
    song.AddTitle(u"default", u"Song");
    song.SelectTitle();
    std::copy(file.begin(), file.end(), song.fileName);
  }

  testing_support::TempDir dir;
  CTinklaApp* app = nullptr;
};

}  // namespace playscreen
