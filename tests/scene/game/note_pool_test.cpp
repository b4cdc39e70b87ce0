#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/game/NoteFieldFixture.h"

namespace {

using namespace cocos2d;
using note_test::kFrame;
using note_test::NoteFieldTest;
using Log = std::vector<std::string>;

// Notes placed at a distance from the judge line (positive: still above it), then one press.
struct Placed {
  int key;
  int distance;
};
struct JudgeCase {
  const char* name;
  std::vector<Placed> notes;
  int lane;
  Log told;  // what the owner hears from the press
};

class JudgingTest : public NoteFieldTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgingTest, OnePress) {
  const JudgeCase& c = GetParam();
  uint32_t feed = 0;
  for (const Placed& p : c.notes) {
    ASSERT_EQ(Add(Note(p.key, feed)), 1);
    feed += 200;
    CCSprite* s = Newest();
    s->setPosition(CCPoint(s->getPosition().x, 60.0f + p.distance + 0.5f));
  }
  owner.log.clear();
  pool->OnLane(c.lane, 1);
  EXPECT_EQ(owner.log, c.told);
}

// Key 62 falls in lane 1 (index 1), 60 in lane 0, 64 in lane 2. The burst's colour is the
// oldest falling note's (keys 60-71 green... by octave: 60 / 12 - 1 = 4, cyan).
INSTANTIATE_TEST_SUITE_P(
    Table, JudgingTest,
    ::testing::Values(JudgeCase{"Perfect12", {{62, 12}}, 1, {"perfect 1", "on 2 62 90", "burst 1 0,255,255"}},
                      JudgeCase{"Good13Early", {{62, 13}}, 1, {"good 1 early", "on 2 62 90", "burst 2 0,255,255"}},
                      JudgeCase{"Good24Early", {{62, 24}}, 1, {"good 1 early", "on 2 62 90", "burst 2 0,255,255"}},
                      JudgeCase{"Good13Late", {{62, -13}}, 1, {"good 1 late", "on 2 62 90", "burst 2 0,255,255"}},
                      JudgeCase{"LateHit25ShowsNothing", {{62, 25}}, 1, {"on 2 62 90", "burst 3 0,255,255"}},
                      JudgeCase{"FarBelowIsALateHit", {{62, -30}}, 1, {"on 2 62 90", "burst 3 0,255,255"}},
                      JudgeCase{"OnlyNoteAt51IsBad", {{62, 51}}, 1, {"bad 1", "on 6 49 100"}},
                      JudgeCase{"WalksPastOtherLanes",
                                {{60, -40}, {64, 30}, {62, 5}},
                                1,
                                {"perfect 1", "on 2 62 90", "burst 1 0,255,255"}},
                      JudgeCase{"StoppedByAnotherLaneAbove50", {{60, 51}, {62, 0}}, 1, {"bad 1", "on 6 49 100"}},
                      JudgeCase{"BurstTakesTheOldestNotesColour",
                                {{40, -80}, {62, 0}},
                                1,
                                {"perfect 1", "on 2 62 90", "burst 1 255,0,255"}},
                      JudgeCase{"NoNoteFallingSoundsTheDefault", {}, 3, {"on 6 51 100"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoteFieldTest, AJudgedNoteIsNotJudgedAgainAndAUnplayedNoteIsOneMiss) {
  ASSERT_EQ(Add(Note(62, 0)), 1);
  Newest()->setPosition(CCPoint(Newest()->getPosition().x, 60));
  pool->OnLane(1, 1);
  EXPECT_EQ(Newest()->getTag(), kJudgedNoteTag);
  owner.log.clear();
  pool->OnLane(1, 1);  // the judged note is skipped: a bad press
  EXPECT_EQ(owner.log, (Log{"bad 1", "on 6 49 100"}));
  step(100, 1.0f / 30);  // the hit effect ends: back to the pool without a miss
  EXPECT_EQ(Falling(), 0);
  EXPECT_EQ(owner.misses, 0);
}

TEST_F(NoteFieldTest, AStrayLaneAndALowKeyAreIgnored) {
  pool->OnLane(5, 1);
  pool->OnLane(-1, 1);
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(Add(Note(12, 0)), 0);
  EXPECT_EQ(Add(Note(13, 0)), 1);
}

// A song that names no part plays the default note on channel 0.
TEST_F(NoteFieldTest, NoPartPlaysTheDefaultNoteOnChannel0) {
  song.track = -1;
  song.prg = -1;
  pool->OnLane(0, 1);
  EXPECT_EQ(owner.log, (Log{"on 0 48 100"}));
}

TEST_F(NoteFieldTest, Merging) {
  ASSERT_EQ(Add(Note(60, 1000, 480)), 1);
  EXPECT_EQ(Add(Note(64, 1100, 490)), 0);  // 100 ms: merged
  EXPECT_EQ(Falling(), 1);
  EXPECT_EQ(RecordOf(Newest())->key, 60u | 64u << 8);
  EXPECT_EQ(Newest()->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("note.png"));
  EXPECT_EQ(Add(Note(67, 1050)), 0);  // the third key: the compound picture, in white
  EXPECT_EQ(Newest()->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("compound.png"));
  EXPECT_EQ(Newest()->getContentSize(), CCSize(48, 24));
  EXPECT_EQ(Newest()->getColor(), ccWHITE);
  EXPECT_EQ(Add(Note(70, 1060)), 0);
  EXPECT_EQ(Add(Note(72, 1070)), 0);  // a fifth key is dropped
  EXPECT_EQ(RecordOf(Newest())->key, 60u | 64u << 8 | 67u << 16 | 70u << 24);
  EXPECT_EQ(Add(Note(62, 1101)), 1);  // 101 ms after the chord: a note of its own
  EXPECT_EQ(Falling(), 2);

  // A lyric at the newest note's tick shows on its label; at another tick it is dropped.
  std::vector<uint8_t> la = {3, 'l', 'a', ' '};
  std::vector<uint8_t> other = {2, 'n', 'o'};
  RecordOf(Newest())->tick = 960;
  EXPECT_EQ(Add(Lyric(5, &other, 961, 1200)), 0);
  auto* label = static_cast<CCLabelTTF*>(Newest()->getChildByTag(kLyricLabelTag));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->getIsVisible());
  EXPECT_EQ(Add(Lyric(5, &la, 960, 1200)), 0);
  EXPECT_TRUE(label->getIsVisible());
  EXPECT_STREQ(label->getString(), "la");
  EXPECT_EQ(Falling(), 2);  // a lyric never falls nor merges as a key
  EXPECT_EQ(RecordOf(Newest())->key, 62u);

  // A merged chord sounds all its keys when hit, and only the sustained ones are let go.
  pool->ClearNotes();
  ASSERT_EQ(Add(Note(60, 5000, 0, 48)), 1);
  Add(Note(64, 5010));
  Add(Note(67, 5020));
  Newest()->setPosition(CCPoint(Newest()->getPosition().x, 60));
  owner.log.clear();
  pool->OnLane(0, 1);
  pool->OnLane(0, 0);
  EXPECT_EQ(owner.log, (Log{"perfect 0", "on 2 60 90", "on 2 64 90", "on 2 67 90", "burst 1 0,255,255", "off 2 60 128",
                            "off 2 64 128", "off 2 67 128"}));
}

TEST_F(NoteFieldTest, NotesStopAtTheRingOfPooledSpritesAndTakeThemInTurn) {
  for (int i = 0; i < kNoteSpriteCount; ++i) ASSERT_EQ(Add(Note(60, 200u * i)), 1) << i;
  EXPECT_EQ(Add(Note(60, 200u * 200)), 0);  // the next in turn still falls
  pool->ClearNotes();
  EXPECT_EQ(Falling(), 0);
  EXPECT_EQ(Add(Note(60, 0)), 1);
}

// Lane sound off sends note-offs only for the sustained programs.
TEST_F(NoteFieldTest, SustainedPrograms) {
  const struct {
    int program;
    bool sustained;
  } rows[] = {{15, false}, {16, true},  {23, true},  {24, false}, {44, true},   {45, false},
              {95, true},  {96, false}, {109, true}, {111, true}, {112, false}, {129, false}};
  uint32_t feed = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(Add(Note(62, feed += 500, 0, row.program)), 1);
    Newest()->setPosition(CCPoint(Newest()->getPosition().x, 60));
    pool->OnLane(1, 1);
    owner.log.clear();
    pool->OnLane(1, 0);
    EXPECT_EQ(owner.log, row.sustained ? Log{"off 2 62 128"} : Log{}) << row.program;
    EXPECT_EQ(pool->Lane(1).sounding, !row.sustained) << row.program;
    pool->ClearNotes();
    owner.log.clear();
  }
}

// Fall time: 1.0 x 200 / 188 s from the sliding start to the judge line, then on at the same
// speed to the falling end, where the unplayed note is one miss.
TEST_F(NoteFieldTest, ANoteReachesTheJudgeLineAtItsFallTime) {
  const float fall = 200.0f / 188;
  ASSERT_EQ(Add(Note(62, 0)), 1);
  CCSprite* s = Newest();
  step(1, kFrame);  // the frame that starts the fall
  float reached = -1, gone = -1;
  for (int frame = 1; frame <= 240 && gone < 0; ++frame) {
    step(1, kFrame);
    if (reached < 0 && s->getPosition().y <= 60.0f) reached = frame * kFrame;
    if (Falling() == 0) gone = frame * kFrame;
  }
  EXPECT_NEAR(reached, fall, kFrame);
  // 60 points past the line at the fall's speed: 240 points in the fall time.
  EXPECT_NEAR(gone, fall * 300 / 240, 2 * kFrame);
  EXPECT_EQ(owner.log, (Log{"miss 1"}));
}

TEST_F(NoteFieldTest, LaneBackgroundsTakeASecondOffTheFall) {
  layer->addChild(CCNode::node(), 0, kLaneBackgroundsTag);
  EXPECT_NEAR(NoteFallTime(&song, true), 200.0f / 188 - 1, 1e-6);
  EXPECT_EQ(NoteFallTime(&song, false), song.GetFallTime());
  EXPECT_EQ(NoteFallTime(nullptr, false), 200.0f / 188);
  song.speedFactor = 0.5f;
  EXPECT_EQ(NoteFallTime(&song, true), 0.0f);  // never below 0
  song.speedFactor = 3.0f;
  ASSERT_EQ(Add(Note(62, 0)), 1);
  step(1, kFrame);
  float reached = -1;
  for (int frame = 1; frame <= 300 && reached < 0; ++frame) {
    step(1, kFrame);
    if (Newest()->getPosition().y <= 60.0f) reached = frame * kFrame;
  }
  EXPECT_NEAR(reached, 3.0f * 200 / 188 - 1, kFrame);
}

// A sliding scale of 1.0 keeps notes flat and unscaled; another scale skews them by lane and
// lets them grow to 1.0 while they slide to the falling start.
TEST_F(NoteFieldTest, SlidingScaleSkewsAndGrows) {
  ASSERT_EQ(Add(Note(60, 0)), 1);
  CCSprite* flat = Newest();
  ASSERT_EQ(Add(Note(61, 1000, 0, 0, 2, 90, false)), 1);
  CCSprite* offBeat = Newest();
  EXPECT_EQ(flat->getSkewX(), 0);
  EXPECT_EQ(flat->getScale(), 1.0f);
  EXPECT_EQ(offBeat->getScale(), 0.7f);
  step(20, kFrame);
  EXPECT_EQ(flat->getScale(), 1.0f);
  EXPECT_EQ(offBeat->getScale(), 0.7f);
  pool->ClearNotes();

  pool->Skin().slidingScale = 0.3f;
  const int keys[5] = {60, 62, 64, 66, 69};
  const float skews[5] = {30, 15, 0, -15, -30};
  std::vector<CCSprite*> notes;
  for (int lane = 0; lane < 5; ++lane) {
    ASSERT_EQ(Add(Note(keys[lane], 1000u * lane)), 1);
    notes.push_back(Newest());
    EXPECT_EQ(Newest()->getSkewX(), skews[lane]);
    EXPECT_FLOAT_EQ(Newest()->getScale(), 0.3f);
    EXPECT_EQ(Newest()->getPosition().x, NotePool::LaneCentreX(lane, 40));
  }
  // The slide is doubled: 100 of the 290 points of the way, so a third of the fall.
  const float slide = 200.0f / 188 * 100 / 290;
  step(static_cast<int>(slide / kFrame) / 2, kFrame);
  EXPECT_GT(notes[0]->getScale(), 0.3f);
  EXPECT_LT(notes[0]->getScale(), 1.0f);
  step(static_cast<int>(slide / kFrame) / 2 + 2, kFrame);
  for (int lane = 0; lane < 5; ++lane) {
    EXPECT_FLOAT_EQ(notes[lane]->getScale(), 1.0f);
    EXPECT_EQ(notes[lane]->getSkewX(), skews[lane]);  // the skew stays
    EXPECT_EQ(notes[lane]->getPosition().x, NotePool::LaneCentreX(lane, 60));
  }
}

TEST_F(NoteFieldTest, HitEffects) {
  // Without an explode sheet: scale and fade, the label to the note's centre, above the notes.
  ASSERT_EQ(Add(Note(62, 0)), 1);
  CCSprite* s = Newest();
  s->setPosition(CCPoint(s->getPosition().x, 60));
  pool->OnLane(1, 1);
  EXPECT_EQ(s->getZOrder(), 20);
  EXPECT_EQ(s->getBlendFunc(), kCCBlendAlpha);
  step(100, 1.0f / 60);
  EXPECT_NEAR(s->getScale(), 5.0f, 0.05f);
  EXPECT_LT(s->getOpacity(), 10);
  step(1, 1.0f / 60);
  EXPECT_FALSE(s->getIsVisible());
  EXPECT_EQ(Falling(), 0);

  // With the sheet: eleven cells, one per delay, the last one staying; additive all the while.
  SetSkinFileName(pool->Skin().explodeImage, "explode.png");
  pool->Skin().explodeDelay = 0.1f;
  pool->PreloadExplode();
  ASSERT_NE(CCTextureCache::sharedTextureCache()->textureForKey("explode.png"), nullptr);
  ASSERT_EQ(Add(Note(62, 1000)), 1);
  s = Newest();
  s->setPosition(CCPoint(s->getPosition().x, 70));
  pool->OnLane(1, 1);
  step(1, 0.05f);
  EXPECT_EQ(s->getTextureRect(), CCRect(0, 0, 256, 256));
  EXPECT_EQ(s->getBlendFunc(), kCCBlendAdditive);
  step(10, 0.1f);
  EXPECT_EQ(s->getTextureRect(), CCRect(256, 512, 256, 256));
  EXPECT_EQ(s->getBlendFunc(), kCCBlendAdditive);
  step(2, 0.1f);
  EXPECT_EQ(Falling(), 0);
  // The next note from that sprite shows the note picture again.
  for (int i = 0; i < kNoteSpriteCount; ++i) Add(Note(62, 5000u + 200 * i));
  EXPECT_EQ(pool->FallingNotes()->getObjectAtIndex(kNoteSpriteCount - 2)->getTextureRect(), CCRect(0, 0, 32, 32));
  EXPECT_EQ(owner.misses, 0);
}

TEST_F(NoteFieldTest, PausedNotesStandStill) {
  ASSERT_EQ(Add(Note(62, 0)), 1);
  step(10, kFrame);
  float y = Newest()->getPosition().y;
  pool->SetPaused(true);
  step(30, kFrame);
  EXPECT_EQ(Newest()->getPosition().y, y);
  pool->SetPaused(false);
  step(1, kFrame);
  EXPECT_LT(Newest()->getPosition().y, y);
}

}  // namespace

namespace {

TEST_F(NoteFieldTest, ANewSkinReplacesThePoolAndTheFallingNotes) {
  const size_t objects = CCLiveObjectCount();
  EXPECT_EQ(layer->getChildrenCount(), static_cast<unsigned>(kNoteSpriteCount));
  ASSERT_EQ(Add(Note(62, 0, 0, 48)), 1);
  Newest()->setPosition(CCPoint(Newest()->getPosition().x, 60));
  pool->OnLane(1, 1);  // a sustained lane now sounds
  ASSERT_EQ(Add(Note(64, 500)), 1);
  owner.log.clear();
  ASSERT_EQ(pool->CreateNotePool("note.png"), 1);
  EXPECT_EQ(owner.log, (Log{"off 2 62 90"}));  // the old notes go, the sounding lane stops
  EXPECT_EQ(Falling(), 0);
  step(1, kFrame);
  EXPECT_EQ(layer->getChildrenCount(), static_cast<unsigned>(kNoteSpriteCount));
  EXPECT_EQ(CCLiveObjectCount(), objects);
  EXPECT_EQ(pool->CreateNotePool("missing.png"), 0);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(Add(Note(62, 0)), 0);  // no pool, no note
}

}  // namespace
