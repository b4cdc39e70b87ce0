/*
 * Tests what a SongInfo holds and derives for one song: its user channels, fall time, titles,
 * instrument name and best score. The first tests need only the object, while the fixture's tests
 * also need an app folder and the built-in resources before they load the instrument list or the
 * user data. Those stores and the fall distance are shared between tests, so each is freed or put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "songs/InstrumentList.h"
#include "songs/SongInfo.h"
#include "songs/UserData.h"
#include "tests/support/TestSupport.h"

using testing_support::Narrow;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

TEST(SongInfoTest, UserChannels) {
  SongInfo song;
  // An argument of -1 asks how many channels are held; a channel number asks whether that one is.
  EXPECT_EQ(song.HasUserChannel(-1), 0);
  EXPECT_EQ(song.HasUserChannel(1), 0);
  song.AddUserChannel(1);
  EXPECT_EQ(song.HasUserChannel(-1), 1);
  song.AddUserChannel(2);
  EXPECT_STREQ(song.userChannels, "[1][2]");
  EXPECT_EQ(song.HasUserChannel(-1), 2);
  EXPECT_EQ(song.HasUserChannel(2), 1);
  EXPECT_EQ(song.HasUserChannel(3), 0);
  song.AddUserChannel(12);
  EXPECT_EQ(song.HasUserChannel(12), 1);
  EXPECT_EQ(song.HasUserChannel(0), 0);
  // The text never overflows: what does not fit is left out.
  SongInfo full;
  int added = 0;
  for (int i = 0; i < 100; ++i) added += full.AddUserChannel(100 + i);
  // Each entry such as [100] takes 5 characters, so the 25 that fit use 125 and leave room for the
  // terminator.
  EXPECT_EQ(added, 25);
  EXPECT_LT(std::char_traits<char>::length(full.userChannels), size_t{kUserChannelsSize});
}

TEST(SongInfoTest, FallTime) {
  float saved = GetFallDistance();
  EXPECT_FLOAT_EQ(saved, 200.0f) << "before a skin is read";
  SongInfo song;
  SetFallDistance(188);
  for (float factor : {0.0f, -1.0f}) {
    song.SetSpeedFactor(factor);
    EXPECT_FLOAT_EQ(song.GetFallTime(), 2.0f);
  }
  song.SetSpeedFactor(1.5f);
  EXPECT_FLOAT_EQ(song.GetFallTime(), 1.5f);
  SetFallDistance(200);
  song.SetSpeedFactor(1.0f);
  // The time is the factor times distance / 188: 1.5 at distance 188, and 200 / 188 = 1.0638 here.
  // Factors of zero or below give 2 instead.
  EXPECT_NEAR(song.GetFallTime(), 1.0638f, 1e-4);
  SetFallDistance(saved);
}

TEST(SongInfoTest, TitlesSurviveTheBufferGrowing) {
  SongInfo song;
  song.AddTitle(u"default", u"First");
  song.SelectTitle();
  // The title is selected before the buffer grows, so a pointer left aimed at the old buffer would
  // show up in the last check.
  ASSERT_NE(song.title, nullptr);
  for (int i = 0; i < 50; ++i) song.AddTitle(u"xx-xx", u"a title long enough to grow the buffer");
  EXPECT_EQ(Narrow(song.title), "First");
}

class SongInfoStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1);
    RegisterBuiltInResources();
  }
  void TearDown() override {
    FreeUserData();
    FreeInstrumentList();
    AppResRegisterTable(nullptr, 0);
  }
  TempDir dir_;
};

TEST_F(SongInfoStoreTest, SetProgramNamesTheInstrument) {
  ASSERT_EQ(LoadInstrumentList(), 1);
  SongInfo song;
  song.SetChannel(3, 0);
  song.SetProgram(0);
  EXPECT_EQ(song.chn, 3);
  EXPECT_EQ(song.prg, 0);
  ASSERT_NE(song.instrumentName, nullptr);
  // This compares addresses, not text: the song refers to the list's own string, so the name
  // depends on the list staying loaded.
  EXPECT_EQ(song.instrumentName, GetInstrumentName(0, 0, nullptr));
  // SetProgram looks the name up under the second number given here, so SetChannel has to come
  // first. With 9, program 0 gets a drum name.
  song.SetChannel(4, 9);
  song.SetProgram(0);
  EXPECT_EQ(song.instrumentName, GetInstrumentName(9, 0, nullptr));
  EXPECT_NE(song.instrumentName, GetInstrumentName(0, 0, nullptr)) << "the drum family";
  song.SetProgram(500);
  EXPECT_EQ(song.instrumentName, nullptr);
}

TEST_F(SongInfoStoreTest, UpdateBestScoreKeepsOnlyHigherScores) {
  ASSERT_EQ(LoadUserData(), 1);
  SongInfo song;
  song.SetBestScore(50);
  for (float score : {0.0f, -3.0f, 49.0f, 50.0f}) {
    song.UpdateBestScore(score);
    EXPECT_FLOAT_EQ(song.GetBestScore(), 50.0f) << score;
  }
  // The game stores the score; the update saves what it stored.
  ASSERT_EQ(WriteSongScore(u"s.mid", 61.5f), 1);
  song.UpdateBestScore(61.5f);
  EXPECT_FLOAT_EQ(song.GetBestScore(), 61.5f);
  EXPECT_FALSE(testing_support::ReadFileBytes(dir_.File("userdata")).empty());
}

}  // namespace
