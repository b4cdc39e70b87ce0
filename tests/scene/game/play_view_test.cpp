// The game layer: the shipped skins read by the real reader, the score table, the life cycle of a
// song on stepped time with a fake player, the buttons by touches, and the reset between songs.
#include <cmath>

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

}  // namespace
}  // namespace play_test
