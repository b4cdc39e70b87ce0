// The game layer: the shipped skins read by the real reader, the score table, the life cycle of a
// song on stepped time with a fake player, the buttons by touches, and the reset between songs.
#include <cmath>

#include "platform/scene2d/CCRandom.h"
#include "tests/platform/scene2d/GlFrame.h"

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/scene/game/PlayViewFixture.h"

namespace play_test {
namespace {

TEST_F(PlayViewTest, SheetStyleReadsWhole) {
  LoadSheetStyle();
  EXPECT_EQ(view->SkinFolder(), "skins/SheetStyle/");
  EXPECT_FLOAT_EQ(GetFallDistance(), 188);
  EXPECT_FLOAT_EQ(song.GetFallTime(), 1.0f);
  const NoteSkin& skin = view->Pool()->Skin();
  EXPECT_EQ(skin.slidingY, 280);
  EXPECT_EQ(skin.fallingEndY, 92);
  EXPECT_EQ(skin.judgeY, 130);
  EXPECT_STREQ(skin.noteImage, "skins/SheetStyle/note.png");
  for (int lane = 0; lane < kLaneCount; ++lane) {
    ASSERT_NE(view->Highlight(lane), nullptr) << lane;
    EXPECT_EQ(view->Highlight(lane)->getPosition().x, NotePool::LaneCentreX(lane, 72));
    EXPECT_FALSE(view->Highlight(lane)->getIsVisible());
  }
  for (NoteJudgement j : {NoteJudgement::kPerfect, NoteJudgement::kGood, NoteJudgement::kBad,
                          NoteJudgement::kMiss})
    EXPECT_NE(view->JudgementSprite(j), nullptr);
  for (int d = 0; d < kDigitCount; ++d)
    if (d != kDigitCombo) {
      EXPECT_NE(view->DigitLabel(static_cast<PlayDigit>(d)), nullptr) << d;
    }
  ASSERT_NE(view->ProgressBar(), nullptr);
  ASSERT_NE(view->PauseButton(), nullptr);
  EXPECT_EQ(view->PauseButton()->getPosition(), CCPoint(458, 302));
  ASSERT_NE(view->PauseDialog(), nullptr);
  ASSERT_NE(view->SummaryDialog(), nullptr);
  EXPECT_EQ(view->PauseDialog()->getPosition(), CCPoint(0, 320));
  EXPECT_FALSE(view->SummaryDialog()->getIsVisible());
  EXPECT_NE(DialogButton(view->SummaryDialog(), kTagRetryButton), nullptr);
  EXPECT_NE(DialogButton(view->SummaryDialog(), kTagExitButton), nullptr);
  EXPECT_NE(DialogButton(view->PauseDialog(), kTagContinueButton), nullptr);
  CCNode* keys = view->getChildByTag(kTagKeyMenu);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->getChildrenCount(), 5u);
  EXPECT_EQ(view->Emitters().LastIndex(), 0);
}

TEST_F(PlayViewTest, TilesReadsWithFramesAndAnAnimation) {
  std::vector<uint8_t> text;
  ASSERT_TRUE(scene_port::ReadFile("skins/Tiles/main.xml", &text));
  Attach();
  ASSERT_EQ(view->LoadSkinText(reinterpret_cast<char*>(text.data()), static_cast<int>(text.size()),
                               "skins/Tiles/"),
            1);
  EXPECT_FLOAT_EQ(GetFallDistance(), 188);
  // The judgement words and the marker are frames of the list, not files.
  for (NoteJudgement j : {NoteJudgement::kPerfect, NoteJudgement::kGood, NoteJudgement::kBad,
                          NoteJudgement::kMiss})
    EXPECT_NE(view->JudgementSprite(j), nullptr);
  EXPECT_NE(view->getChildByTag(kTagProgressMarker), nullptr);
  int animated = 0;
  for (CCNode* child : *view->getChildren())
    if (dynamic_cast<CCSprite*>(child) && child->numberOfRunningActions() > 0 &&
        child->getBlendFunc() == kCCBlendAdditive)
      ++animated;
  EXPECT_EQ(animated, 1);
  // The keys share one picture and stand 4 points apart.
  CCNode* keys = view->getChildByTag(kTagKeyMenu);
  ASSERT_NE(keys, nullptr);
  float w = keys->getChildByTag(0)->getContentSize().width;
  EXPECT_FLOAT_EQ(keys->getChildByTag(1)->getPosition().x - keys->getChildByTag(0)->getPosition().x,
                  w + 4);
  EXPECT_FLOAT_EQ(keys->getChildByTag(2)->getPosition().x, 240);
}

// The score table: labels 111 to 113 and the rating of three games.
TEST_F(PlayViewTest, ScoreTable) {
  LoadSheetStyle();
  struct Case {
    int placed, perfect, good, bad, miss;
    const char* score;
    const char* stars;
    const char* counts;
  } cases[] = {
      {10, 8, 2, 1, 0, "Your score: 96 !\n", "<<<<>", "Perfect: 8  Good: 2  Miss: 1"},
      {7, 1, 0, 0, 6, "Your score: 14.28 !\n", ">^^^^", "Perfect: 1  Good: 0  Miss: 6"},
      {0, 0, 0, 2, 0, "Your score: 0 !\n", "^^^^^", "Perfect: 0  Good: 0  Miss: 2"},
  };
  Seconds(1.7f);  // the intro, then play
  ASSERT_TRUE(player.playing);
  for (const Case& c : cases) {
    view->ResetScores();
    view->Pool()->ClearNotes();
    for (int i = 0; i < c.placed; ++i) Feed(60 + 2 * i, 1000u * static_cast<uint32_t>(i));
    view->PumpMidiEvents();
    ASSERT_EQ(view->PlacedNotes(), c.placed);
    for (int i = 0; i < c.perfect; ++i) view->ShowJudgement(NoteJudgement::kPerfect, 1, false);
    for (int i = 0; i < c.good; ++i) view->ShowJudgement(NoteJudgement::kGood, 2, i % 2 == 1);
    for (int i = 0; i < c.bad; ++i) view->ShowJudgement(NoteJudgement::kBad, 3, false);
    for (int i = 0; i < c.miss; ++i) view->ShowJudgement(NoteJudgement::kMiss, 4, false);
    view->ShowSummary();
    CCNode* summary = view->SummaryDialog();
    EXPECT_EQ(LabelText(summary, kTagScoreLabel), c.score);
    EXPECT_EQ(LabelText(summary, kTagRatingLabel), c.stars);
    EXPECT_EQ(LabelText(summary, kTagCountsLabel), c.counts);
    EXPECT_EQ(view->DigitLabel(kDigitPerfect)->getString(), std::to_string(c.perfect));
    EXPECT_EQ(view->DigitLabel(kDigitMiss)->getString(), std::to_string(c.miss));
  }
  // The best of the three stays with the song.
  EXPECT_FLOAT_EQ(song.GetBestScore(), 96);
}


// Intro, start, bar, end and summary on 15 ms frames.
TEST_F(PlayViewTest, LifeCycleOnSteppedTime) {
  LoadSheetStyle();
  CCNode* keys = view->getChildByTag(kTagKeyMenu);
  EXPECT_FALSE(keys->getIsVisible());
  EXPECT_FALSE(view->PauseButton()->getIsVisible());
  // The key sprites slide up in turn, 0.08 s apart, 0.3 s each.
  Frames(10);  // 0.15 s
  float rowY = keys->getChildByTag(0)->getPosition().y;
  EXPECT_LT(view->getChildByTag(kTagFirstIntroKey)->getPosition().y, rowY);
  EXPECT_GT(view->getChildByTag(kTagFirstIntroKey)->getPosition().y,
            view->getChildByTag(kTagFirstIntroKey + 1)->getPosition().y);
  EXPECT_LT(view->getChildByTag(kTagFirstIntroKey + 4)->getPosition().y, 0);
  Frames(23);  // 0.5 s: the first three have arrived
  EXPECT_FLOAT_EQ(view->getChildByTag(kTagFirstIntroKey + 2)->getPosition().y, rowY);
  EXPECT_LT(view->getChildByTag(kTagFirstIntroKey + 4)->getPosition().y, rowY);
  Frames(11);  // 0.66 s: all in, the menu takes over
  EXPECT_TRUE(keys->getIsVisible());
  EXPECT_FALSE(view->getChildByTag(kTagFirstIntroKey + 4)->getIsVisible());
  EXPECT_FALSE(player.playing);
  // Play starts 1 s after the intro.
  Frames(62);  // 1.59 s
  EXPECT_FALSE(player.playing);
  Frames(5);
  EXPECT_TRUE(player.playing);
  EXPECT_TRUE(view->PauseButton()->getIsVisible());
  // The bar runs (5000 + 2060) / 1000 = 7 s.
  Seconds(3.5f);
  EXPECT_NEAR(view->ProgressBar()->getPercentage(), 50, 1.5);
  CCNode* marker = view->getChildByTag(kTagProgressMarker);
  float barW = view->ProgressBar()->getContentSize().width;
  EXPECT_NEAR(marker->getPosition().x,
              view->ProgressBar()->getPercentage() * barW / 100 + 240 - barW / 2, 1.0);
  // The end: the summary opens 3 s later and moves in.
  player.position = 5000;
  Frames(1);
  CCNode* summary = view->SummaryDialog();
  EXPECT_TRUE(summary->getIsVisible());
  EXPECT_EQ(summary->getPosition(), CCPoint(0, 320));
  Seconds(2.9f);
  EXPECT_EQ(LabelText(summary, kTagScoreLabel), "");
  Seconds(0.2f);
  EXPECT_EQ(LabelText(summary, kTagScoreLabel), "Your score: 0 !\n");
  Seconds(0.6f);
  EXPECT_EQ(summary->getPosition(), CCPoint(0, 0));
  EXPECT_FALSE(view->PauseButton()->getIsVisible());
  // Deactivating now does not pause.
  view->PauseOnStop();
  EXPECT_FALSE(view->IsPaused());
  EXPECT_EQ(view->PauseDialog()->getPosition(), CCPoint(0, 320));
  // Retry: the same song 1 s later, from 0.
  player.log.clear();
  Tap(DialogButton(summary, kTagRetryButton));
  EXPECT_TRUE(player.Saw("set song"));
  EXPECT_FALSE(summary->getIsVisible());
  EXPECT_EQ(view->PlacedNotes(), 0);
  EXPECT_FLOAT_EQ(view->ProgressBar()->getPercentage(), 0);
  Seconds(0.9f);
  EXPECT_FALSE(player.playing);
  Seconds(0.2f);
  EXPECT_TRUE(player.playing);
  EXPECT_EQ(player.position, 0u);
}

// The end notice stopped the player before the pump saw the end position: the latch still ends.
TEST_F(PlayViewTest, EndedLatchBringsTheSummary) {
  LoadSheetStyle();
  Seconds(1.7f);
  player.playing = false;
  player.ended = true;
  Seconds(3.1f);
  EXPECT_EQ(LabelText(view->SummaryDialog(), kTagScoreLabel), "Your score: 0 !\n");
}

// Pause, Continue and Exit by touches; Exit stops everything and writes the best score.
TEST_F(PlayViewTest, PauseContinueExitByTouches) {
  LoadSheetStyle();
  int exits = 0;
  view->SetExitHook([](void* n) { ++*static_cast<int*>(n); }, &exits);
  Seconds(1.7f);
  Tap(view->PauseButton());
  EXPECT_TRUE(view->IsPaused());
  EXPECT_FALSE(player.playing);
  EXPECT_FALSE(view->PauseButton()->getIsVisible());
  Seconds(0.6f);
  CCNode* pause = view->PauseDialog();
  EXPECT_EQ(pause->getPosition(), CCPoint(0, 0));
  // Lane keys are off while paused.
  EXPECT_FALSE(static_cast<CCLayer*>(view->getChildByTag(kTagKeyMenu))->getIsTouchEnabled());
  Tap(DialogButton(pause, kTagContinueButton));
  EXPECT_FALSE(view->IsPaused());
  EXPECT_TRUE(player.playing);
  Seconds(0.2f);
  EXPECT_EQ(pause->getPosition(), CCPoint(0, 320));
  // Deactivation mid-song pauses at once with the dialog in place.
  view->PauseOnStop();
  EXPECT_TRUE(view->IsPaused());
  EXPECT_EQ(pause->getPosition(), CCPoint(0, 0));
  // Exit stores the best score.
  song.SetBestScore(87.5f);
  player.log.clear();
  Tap(DialogButton(pause, kTagExitButton));
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(player.log, (std::vector<std::string>{"pause", "stop", "sound off"}));
  EXPECT_FALSE(pause->getIsVisible());
  EXPECT_EQ(pause->getPosition(), CCPoint(0, 320));
  EXPECT_FLOAT_EQ(ReadSongScore(song.fileName), 87.5f);
  // Nothing runs after the exit, not even with the end reached.
  player.ended = true;
  Seconds(4);
  EXPECT_FALSE(view->SummaryDialog()->getIsVisible());
}

// Notes fed in play, judged through the lane keys; a chord counts once, a late hit changes nothing.
TEST_F(PlayViewTest, ChordsAndLateHits) {
  LoadSheetStyle();
  Seconds(1.7f);
  // Three keys at one time make one note.
  Feed(60, 100), Feed(64, 100), Feed(67, 100);
  Frames(1);
  EXPECT_EQ(view->PlacedNotes(), 1);
  EXPECT_EQ(view->Pool()->FallingNotes()->count(), 1u);
  // The note falls 1 s to the judge line; 0.8 s in it is far above it: a late-window press finds it
  // beyond 24 points and counts nothing.
  CCSprite* note = view->Pool()->FallingNotes()->getObjectAtIndex(0);
  Seconds(0.8f);
  int above = static_cast<int>(note->getPosition().y) - view->Pool()->Skin().judgeY;
  ASSERT_GT(above, 24);
  ASSERT_LE(above, 50);
  int lane = note->getTag();
  view->SetLaneState(lane, 1);
  EXPECT_TRUE(view->Highlight(lane)->getIsVisible());
  view->SetLaneState(lane, 0);
  EXPECT_FALSE(view->Highlight(lane)->getIsVisible());
  EXPECT_EQ(view->Good() + view->Perfect() + view->Bad() + view->Miss(), 0);
  EXPECT_EQ(view->Combo(), 0);
}

// Back mid-song, then a second song: no dialog, no old note, no miss from the first.
TEST_F(PlayViewTest, ResetForTheNextSong) {
  LoadSheetStyle();
  Seconds(1.7f);
  for (int i = 0; i < 4; ++i) Feed(60 + 2 * i, 100u * static_cast<uint32_t>(i));
  Frames(2);
  ASSERT_GT(view->Pool()->FallingNotes()->count(), 0u);
  Tap(view->PauseButton());
  Seconds(0.6f);
  view->ResetForNextSong();
  EXPECT_EQ(view->Pool()->FallingNotes()->count(), 0u);
  EXPECT_FALSE(view->IsPaused());
  EXPECT_EQ(view->PauseDialog()->getPosition(), CCPoint(0, 320));
  EXPECT_FALSE(view->SummaryDialog()->getIsVisible());
  // The second song.
  player.SetSong(&midi);
  view->PlayIntro();
  Seconds(1.7f);
  EXPECT_TRUE(player.playing);
  EXPECT_EQ(view->PauseDialog()->getPosition(), CCPoint(0, 320));
  Seconds(3);
  EXPECT_EQ(view->Miss(), 0);
  EXPECT_EQ(view->PlacedNotes(), 0);
  EXPECT_FALSE(view->SummaryDialog()->getIsVisible());
}

// SheetStyle mid-song: notes falling, a lane held, a perfect hit's judgement, combo and burst.
TEST_F(PlayViewTest, GoldenSheetStyleMidSong) {
  ccSeedRandom(7);
  LoadSheetStyle();
  Seconds(1.7f);
  const int keys[] = {48, 62, 76, 55, 69, 60, 71};
  for (int i = 0; i < 7; ++i) {
    Feed(keys[i], 1000u + 200u * static_cast<uint32_t>(i), 480u * static_cast<uint32_t>(i));
    Frames(12);
  }
  view->SetLaneState(3, 1);
  view->ShowJudgement(NoteJudgement::kPerfect, 2, false);
  view->ShowJudgement(NoteJudgement::kPerfect, 2, false);
  view->FireEmitter(240, 130, kHitPerfect, ccc3(0, 255, 255));
  Frames(10);
  director()->tick(0);
  std::vector<uint8_t> frame = gl->readFrame();
  EXPECT_TRUE(scene_test::MatchesGolden("game_sheetstyle_mid_song", frame, gl->width(), gl->height()));
}


}  // namespace
}  // namespace play_test
