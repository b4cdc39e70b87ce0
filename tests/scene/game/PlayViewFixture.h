// The game layer on the library's scene port and real Mesa: the built-in skins and string table,
// user data in a temporary program folder, a fake game player, and frames stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "platform/gfx/FontMatch.h"
#include "platform/scene2d/cocos2d.h"
#include "scene/ScenePort.h"
#include "scene/game/PlayView.h"
#include "songs/CurrentSong.h"
#include "songs/SongInfo.h"
#include "songs/UserData.h"
#include "tests/platform/scene2d/GlContext.h"
#include "tests/support/TestSupport.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"

namespace play_test {

using namespace cocos2d;
using testing_support::Wide;

// Transport and end state by hand; the calls as text.
class FakePlayer : public GamePlayer {
 public:
  // The ring that the view reads and Feed fills. SetSong empties it, so notes of the previous song
  // do not reach the next one; while it is null that step is skipped.
  CMgMidiNotePool* ring = nullptr;
  bool playing = false;
  bool ended = false;
  uint32_t position = 0;
  uint32_t duration = 5000;
  uint32_t leadIn = 2060;
  std::vector<std::string> log;

  // The comma operator runs the three parts from left to right and returns the last, so the result
  // is 1 and not the flag.
  int Play() override { return playing = true, log.push_back("play"), 1; }
  int Pause() override { return playing = false, log.push_back("pause"), 1; }
  int Stop() override { return playing = false, log.push_back("stop"), 1; }
  void AllSoundOff() override { log.push_back("sound off"); }
  bool IsPlaying() override { return playing; }
  int SetSong(YMidiSong*) override {
    playing = ended = false;
    position = 0;
    if (ring != nullptr) ring->Clear();
    log.push_back("set song");
    return 1;
  }
  uint32_t GetDurationMs() override { return duration; }
  uint32_t GetLeadInMs() override { return leadIn; }
  uint32_t GetAudioPositionMs() override { return position; }
  bool HasEnded() override { return ended; }
  void NoteOn(int c, int k, int v) override {
    log.push_back("on " + std::to_string(c) + " " + std::to_string(k) + " " + std::to_string(v));
  }
  // The velocity is left out of the line, unlike in NoteOn: a test looks for "off 2 60", but for
  // "on 2 60 90".
  void NoteOff(int c, int k, int) override {
    log.push_back("off " + std::to_string(c) + " " + std::to_string(k));
  }
  // Compares whole lines, so "on 2 60" does not find "on 2 60 90". It tells that a call was made,
  // not when or how often.
  bool Saw(const std::string& call) const {
    for (const std::string& l : log)
      if (l == call) return true;
    return false;
  }
};

constexpr float kFrame = 0.015f;

class PlayViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InstallScenePort()); }

  void SetUp() override {
    ASSERT_TRUE(gl->ok()) << gl->error();
    ASSERT_EQ(CCLiveObjectCount(), 0u);
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    plat::SetCaptionFamily("DejaVu Sans");
    SetDefaultDeviceMetrics();
    RegisterBuiltInResources();
    RegisterBuiltInStringTable();
    InitImages(nullptr);
    ASSERT_EQ(LoadUserData(), 1);
    director()->initViewSize(480, 320);
    director()->setIsViewReady(true);
    scene = CCScene::node();
    director()->runWithScene(scene);
    // runWithScene leaves the scene waiting for the next frame. This tick enters it without
    // letting time pass, so the view is added to a scene that is already running.
    director()->tick(0);
    view = PlayView::Create();
    ASSERT_NE(view, nullptr);
    scene->addChild(view);
    song.AddTitle(u"default", u"Ode");
    song.SelectTitle();
    std::u16string file = u"ode.mid";
    std::copy(file.begin(), file.end(), song.fileName);
    SetCurrentSong(&song);
    // Player and view must share one ring, or SetSong would clear a different one from the one
    // Attach gives to the view.
    player.ring = &ring;
  }
  void TearDown() override {
    // Done while the view still exists, as shutdown takes the scene and the view with it. From
    // here on the view no longer refers to the fake player, the song data or the ring.
    view->AttachPlayer(nullptr, nullptr, nullptr);
    SetCurrentSong(nullptr);
    CCDirector::shutdown();
    EXPECT_EQ(CCLiveObjectCount(), 0u) << "engine objects left after shutdown";
    FreeUserData();
    ShutdownImages();
    ShutdownGraphics();
    FreeCanvasStatePool();
    plat::SetCaptionFamily(nullptr);
  }
  static CCDirector* director() { return CCDirector::sharedDirector(); }

  // One frame as the play screen runs it: the pump, then the scene.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      view->PumpMidiEvents();
      director()->tick(kFrame);
    }
  }
  // Rounds to the nearest whole frame: one second is 66.7 frames and runs 67. Without the half, a
  // quotient that lands just under a whole number would lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  void Attach() { view->AttachPlayer(&midi, &player, &ring); }
  // The built-in SheetStyle skin, the fake player attached, the intro running.
  void LoadSheetStyle() {
    // Attached before the skin is loaded, so the player is already known to the view when loading
    // starts the intro.
    Attach();
    ASSERT_EQ(view->LoadSkin(), 1);
  }

  // A tap at the centre of a node, through the touch dispatcher (window points, top-left).
  void Tap(CCNode* node) {
    ASSERT_NE(node, nullptr);
    CCSize size = node->getContentSize();
    CCPoint at = node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    CCTouch* touch = new CCTouch();
    // World points count y from the bottom and touches from the top, so a node centre at y 270 is
    // touched at 50. The 320 is the height given to initViewSize in SetUp and has to change with
    // it.
    touch->SetTouchInfo(0, at.x, 320 - at.y);
    CCSet* set = new CCSet();
    set->addObject(touch);
    CCTouchDispatcher::sharedDispatcher()->touchesBegan(set, nullptr);
    // Follows the press with no frame in between, so a button is pressed and released at the same
    // point and nothing can move from under the tap.
    CCTouchDispatcher::sharedDispatcher()->touchesEnded(set, nullptr);
    set->release();
    // The set holds a reference of its own. This gives back the one from new, without which the
    // touch would be counted as left over in TearDown.
    touch->release();
  }
  CCMenuItem* DialogButton(CCNode* dialog, int tag) {
    // Looks through the menus that are direct children of the dialog and returns the first item
    // with the tag, or null; menus nested deeper are not searched.
    for (CCNode* child : *dialog->getChildren())
      if (auto* menu = dynamic_cast<CCMenu*>(child))
        if (CCNode* item = menu->getChildByTag(tag)) return static_cast<CCMenuItem*>(item);
    return nullptr;
  }
  std::string LabelText(CCNode* parent, int tag) {
    CCNode* node = parent->getChildByTag(tag);
    if (auto* ttf = dynamic_cast<CCLabelTTF*>(node)) return ttf->getString();
    if (auto* bm = dynamic_cast<CCLabelBMFont*>(node)) return bm->getString();
    return "<none>";
  }

  // A note-on fed into the ring.
  void Feed(int key, uint32_t feedTime, uint32_t tick = 0) {
    // 0x92 is a MIDI note-on for channel 2, and 90 is the velocity. The ring is handed a bare
    // pointer, so the event is kept in the vector; holding it by unique_ptr keeps its address
    // fixed when the vector grows.
    events.push_back(std::make_unique<YMidiEvent>(YMidiEvent{tick, 0x92, static_cast<uint8_t>(key), 90, 0, nullptr}));
    ASSERT_EQ(ring.Push(events.back().get(), &list, nullptr, feedTime, 480), 1);
  }

  testing_support::TempDir dir;
  std::unique_ptr<scene_test::GlContext> gl = std::make_unique<scene_test::GlContext>();
  CCScene* scene = nullptr;
  PlayView* view = nullptr;
  SongInfo song;
  YMidiSong midi{};
  YMidiEventList list{0, 0, 2, 0, 0, nullptr, 0, 0, 0, 1};
  std::vector<std::unique_ptr<YMidiEvent>> events;
  // Declared after the events, so it is destroyed before them and does not outlive what was pushed
  // into it.
  CMgMidiNotePool ring;
  FakePlayer player;
};

}  // namespace play_test
