// The game layer with the real game player, engine and wave thread on the fake device: the
// device completes one 20 ms buffer for every 20 ms of stepped time while the player plays, and the
// UI loop runs on the same virtual time, so the feed's notes, the audio position, the end notice
// and the summary follow the song as in the program.
#include <gtest/gtest.h>

#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "scene/game/CMgMidiPlayer.h"
#include "scene/game/GamePlayerAdapter.h"
#include "scene/game/NoteFallTime.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/scene/game/PlayViewFixture.h"
#include "tests/sound/players/MidiPlayerTestSupport.h"
#include "tests/sound/players/WavePlayerTestSupport.h"

namespace {

using namespace play_test;

constexpr int kFrameMs = 15;
constexpr int kBufferMs = 20;

// The player's part on channel 0: a chord of three keys at 1 s, single notes at 2 s and 3 s; the
// accompaniment on channel 1 until 4 s. 1000 microseconds per tick.
midi_bytes::Bytes FirstSong() {
  return midi_test::Song(480, {{0, 0}, {1, 32}}, {{0, 480000}},
                         {{960, 0, 60, 240},
                          {960, 0, 64, 240},
                          {960, 0, 67, 240},
                          {1920, 0, 62, 240},
                          {2880, 0, 65, 240},
                          {0, 1, 48, 960},
                          {1920, 1, 50, 1920}});
}

class RealPlayerPlayView : public PlayViewTest {
 protected:
  void SetUp() override {
    plat::SetWaveOutSetting("fake");
    PlayViewTest::SetUp();
    if (HasFatalFailure()) return;
    song.chn = 1;  // channel 0's list
    gameRing = new CMgMidiNotePool;
    gameRing->EnableRefCount();
    mg.SetNotePool(gameRing);
    ASSERT_EQ(mg.OpenSynth(), 1);
    ASSERT_NO_FATAL_FAILURE(LoadSong(first, FirstSong()));
  }
  void TearDown() override {
    mg.Close();
    PlayViewTest::TearDown();
    mg.SetNotePool(nullptr);  // the last reference
    plat::SetWaveOutSetting(nullptr);
  }

  // As the play screen starts a song: set it, the lead-in from the fall time, attach.
  void LoadSong(YMidiSong& into, const midi_bytes::Bytes& bytes) {
    midi_bytes::Bytes copy = bytes;
    ASSERT_EQ(into.Load(copy.data(), copy.size(), 1), 1);
    ASSERT_EQ(mg.SetSong(&into), 1);
    SetLeadIn();
    view->AttachPlayer(&into, &adapter, gameRing);
  }
  void SetLeadIn() {
    const bool lanes = view->getChildByTag(kLaneBackgroundsTag) != nullptr;
    mg.SetLeadIn(static_cast<uint32_t>(NoteFallTime(&song, lanes) * 1000.0f));
  }
  void StartSheetStyle() {
    ASSERT_EQ(view->LoadSkin(), 1);
    SetLeadIn();  // the skin set the fall distance
  }

  // One frame as the play screen runs it, then 15 ms for the UI loop and the device.
  void Frame() {
    ++frameCount;
    view->PumpMidiEvents();
    director()->tick(kFrame);
    loop.pump.RunFor(kFrameMs);
    if (mg.GetState() != kWavePlaying) return;
    deviceMs += kFrameMs;
    while (deviceMs >= kBufferMs && mg.GetState() == kWavePlaying) {
      deviceMs -= kBufferMs;
      const int64_t before = mg.GetRenderedFrames();
      ASSERT_TRUE(fake.CompleteNext());
      ASSERT_TRUE(wave_test::WaitUntil([&] { return mg.GetRenderedFrames() > before || mg.GetState() != kWavePlaying; }));
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  template <typename Done>
  int FramesUntil(Done done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit && !HasFatalFailure()) Frame(), ++n;
    return n;
  }
  CCSprite* FirstFallingNote() {
    auto* notes = view->Pool()->FallingNotes();
    return notes->count() > 0 ? notes->getObjectAtIndex(0) : nullptr;
  }

  ui_loop::VirtualLoop loop;
  plat::FakeWaveOut fake;
  YMidiSong first, second;
  CMgMidiNotePool* gameRing = nullptr;
  CMgMidiPlayer mg;
  GamePlayerAdapter<CMgMidiPlayer> adapter{&mg};
  int deviceMs = 0;
  int frameCount = 0;
};

// Intro, start, the notes of the feed, a late hit, misses, the end, the summary and Retry.
TEST_F(RealPlayerPlayView, LifeCycle) {
  StartSheetStyle();
  const uint32_t leadIn = mg.GetLeadIn();
  const bool lanes = view->getChildByTag(kLaneBackgroundsTag) != nullptr;
  EXPECT_EQ(leadIn, static_cast<uint32_t>(NoteFallTime(&song, lanes) * 1000.0f) + 60);
  const uint32_t duration = static_cast<uint32_t>(mg.GetDurationMs());
  // The keys arrive in turn.
  CCNode* keys = view->getChildByTag(kTagKeyMenu);
  const float rowY = keys->getChildByTag(0)->getPosition().y;
  Frames(23);  // 0.345 s
  EXPECT_FLOAT_EQ(view->getChildByTag(kTagFirstIntroKey)->getPosition().y, rowY);
  EXPECT_LT(view->getChildByTag(kTagFirstIntroKey + 4)->getPosition().y, rowY);
  const int intro = 23 + FramesUntil([&] { return keys->getIsVisible(); });
  EXPECT_NEAR(intro * kFrame, 0.62, 0.03);
  // Play starts 1 s after the intro.
  Frames(62);
  EXPECT_FALSE(adapter.IsPlaying());
  EXPECT_LE(FramesUntil([&] { return adapter.IsPlaying(); }, 6), 5);
  ASSERT_TRUE(adapter.IsPlaying());
  const int playFrame = frameCount;
  EXPECT_TRUE(view->PauseButton()->getIsVisible());
  // The chord's three keys come in one buffer: one note placed. Play filled 60 ms at once, so the
  // feed reaches the chord at 960 ms 900 ms in.
  FramesUntil([&] { return view->PlacedNotes() > 0; });
  EXPECT_NEAR((frameCount - playFrame) * kFrame, 0.92, 0.04);
  EXPECT_EQ(view->PlacedNotes(), 1);
  EXPECT_EQ(view->Pool()->FallingNotes()->count(), 1u);
  // A press that finds the note more than 24 points above the line counts nothing.
  CCSprite* chord = FirstFallingNote();
  ASSERT_NE(chord, nullptr);
  const int judgeY = view->Pool()->Skin().judgeY;
  FramesUntil([&] { return chord->getPosition().y - judgeY <= 50; });
  ASSERT_GT(chord->getPosition().y - judgeY, 24);
  view->SetLaneState(chord->getTag(), 1);
  view->SetLaneState(chord->getTag(), 0);
  EXPECT_EQ(view->Good() + view->Perfect() + view->Bad() + view->Miss(), 0);
  EXPECT_EQ(view->Combo(), 0);
  // The bar runs (duration + lead-in) / 1000 whole seconds.
  const float barSeconds = static_cast<float>((duration + leadIn) / 1000);
  Seconds(barSeconds / 2 - (frameCount - playFrame) * kFrame);
  EXPECT_NEAR(view->ProgressBar()->getPercentage(), 50, 2);
  // The end: the accompaniment reaches it a lead-in after the feed.
  FramesUntil([&] { return view->SummaryDialog()->getIsVisible(); });
  EXPECT_GE(adapter.GetAudioPositionMs(), duration);
  EXPECT_EQ(view->SummaryDialog()->getPosition(), CCPoint(0, 320));
  EXPECT_EQ(view->PlacedNotes(), 3);
  Seconds(0.3f);
  EXPECT_FALSE(adapter.IsPlaying());  // the end notice stopped it
  Seconds(2.6f);
  EXPECT_EQ(LabelText(view->SummaryDialog(), kTagScoreLabel), "");
  Seconds(0.2f);
  EXPECT_EQ(LabelText(view->SummaryDialog(), kTagScoreLabel), "Your score: 0 !\n");
  // The late hit played its note (it burst, uncounted); the other two fell unplayed.
  EXPECT_EQ(view->Miss(), 2);
  Seconds(0.6f);
  EXPECT_EQ(view->SummaryDialog()->getPosition(), CCPoint(0, 0));
  // Deactivating in the summary does not pause.
  view->PauseOnStop();
  EXPECT_FALSE(view->IsPaused());
  // Retry: the same song from 0, 1 s later.
  Tap(DialogButton(view->SummaryDialog(), kTagRetryButton));
  EXPECT_EQ(view->PlacedNotes(), 0);
  EXPECT_EQ(view->Miss(), 0);
  EXPECT_FALSE(adapter.HasEnded());
  Seconds(0.9f);
  EXPECT_FALSE(adapter.IsPlaying());
  Seconds(0.15f);
  ASSERT_TRUE(adapter.IsPlaying());
  EXPECT_LE(mg.GetRenderedFrames(), 8 * CMgMidiPlayer::kFrames);
  EXPECT_EQ(adapter.GetAudioPositionMs(), 0u);
  EXPECT_NEAR(FramesUntil([&] { return view->PlacedNotes() > 0; }) * kFrame, 0.9, 0.1);
}

// Pause, Continue and Exit by touches move the real player; Exit writes the best score.
TEST_F(RealPlayerPlayView, PauseContinueExitByTouches) {
  StartSheetStyle();
  int exits = 0;
  view->SetExitHook([](void* n) { ++*static_cast<int*>(n); }, &exits);
  FramesUntil([&] { return adapter.IsPlaying(); });
  Seconds(0.5f);
  Tap(view->PauseButton());
  EXPECT_EQ(mg.GetState(), kWavePaused);
  const int64_t frozen = mg.GetRenderedFrames();
  Seconds(0.6f);
  EXPECT_EQ(mg.GetRenderedFrames(), frozen);
  EXPECT_EQ(view->PauseDialog()->getPosition(), CCPoint(0, 0));
  Tap(DialogButton(view->PauseDialog(), kTagContinueButton));
  EXPECT_TRUE(adapter.IsPlaying());
  Seconds(0.3f);
  EXPECT_GT(mg.GetRenderedFrames(), frozen);
  Tap(view->PauseButton());
  Seconds(0.6f);
  song.SetBestScore(42.25f);
  Tap(DialogButton(view->PauseDialog(), kTagExitButton));
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(mg.GetState(), kWaveStopped);
  EXPECT_FLOAT_EQ(ReadSongScore(song.fileName), 42.25f);
  Seconds(1);
  EXPECT_FALSE(adapter.IsPlaying());
}

// Back mid-song, then a second song: no dialog, no note of the first, no miss from it.
TEST_F(RealPlayerPlayView, BackMidSongThenASecondSong) {
  StartSheetStyle();
  FramesUntil([&] { return view->PlacedNotes() >= 2; });
  ASSERT_EQ(view->PlacedNotes(), 2);
  Tap(view->PauseButton());
  Seconds(0.6f);
  // Back: the play screen unloads, resets the layer and starts the next song.
  mg.UnloadSong();
  view->ResetForNextSong();
  ASSERT_NO_FATAL_FAILURE(LoadSong(second, midi_test::Song(480, {{0, 0}}, {{0, 480000}}, {{2400, 0, 72, 240}})));
  view->PlayIntro();
  EXPECT_EQ(view->Pool()->FallingNotes()->count(), 0u);
  EXPECT_EQ(view->PauseDialog()->getPosition(), CCPoint(0, 320));
  EXPECT_FALSE(view->SummaryDialog()->getIsVisible());
  FramesUntil([&] { return adapter.IsPlaying(); });
  EXPECT_FALSE(view->IsPaused());
  // Until the second song's one note is out nothing falls and nothing is missed.
  FramesUntil([&] { return view->PlacedNotes() > 0; });
  EXPECT_EQ(view->Miss(), 0);
  EXPECT_EQ(view->PlacedNotes(), 1);
  FramesUntil([&] { return view->SummaryDialog()->getIsVisible(); });
  EXPECT_EQ(view->Miss(), 1);
  EXPECT_EQ(view->PlacedNotes(), 1);
  EXPECT_EQ(view->PauseDialog()->getPosition(), CCPoint(0, 320));
}

}  // namespace
