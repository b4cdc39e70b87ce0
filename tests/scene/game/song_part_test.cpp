/*
 * Checks which event lists ChooseSongPart marks for playing, and which program and track it leaves
 * in the song. One test body runs over a table of cases: it builds four lists and a song, makes
 * the choice and reads the marks back from the lists. A last test passes null and empty arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/SongPart.h"

namespace {

// chn is an index from 0 into all the lists, with 888 taking those that have a channel; user
// channels, when given, replace that choice.
struct PartCase {
  const char* name;
  int chn;
  std::vector<int> userChannels;
  std::vector<int> marks;  // play mark of each list after the choice
  int prg, track;
};

// Lists in song order: the non-channel list, then channels 3 (program 40), 9 (program 0) and
// 5 (mixed programs).
class SongPartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(SongPartTest, MarksThePlayersLists) {
  const PartCase& c = GetParam();
  YMidiEventList lists[4] = {};
  const int channels[4] = {kMidiNonChannel, 3, 9, 5};
  const int programs[4] = {-1, 40, 0, kMidiMixedPrograms};
  for (int i = 0; i < 4; ++i) lists[i].channel = channels[i], lists[i].program = programs[i];
  YMidiSong midi;
  midi.lists = lists;
  midi.listCount = 4;
  SongInfo song;
  song.chn = c.chn;
  // The non-channel list is at index 0, so id 2 is both the second channel list and lists[2],
  // channel 9.
  for (int id : c.userChannels) ASSERT_EQ(song.AddUserChannel(id), 1);
  ChooseSongPart(&song, &midi);
  std::vector<int> marks;
  for (const YMidiEventList& list : lists) marks.push_back(list.playMark);
  EXPECT_EQ(marks, c.marks);
  EXPECT_EQ(song.prg, c.prg);
  EXPECT_EQ(song.track, c.track);
  midi.lists = nullptr;  // the song's tables are the test's
  midi.listCount = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SongPartTest,
    ::testing::Values(PartCase{"AllChannelLists", 888, {}, {0, 1, 1, 1}, -1, -1},
                      PartCase{"OneListByIndex", 1, {}, {0, 1, 0, 0}, 40, 3},
                      PartCase{"TheNonChannelListByIndex", 0, {}, {1, 0, 0, 0}, -1, kMidiNonChannel},
                      PartCase{"IndexPastTheListsNamesNone", 4, {}, {0, 0, 0, 0}, -1, -1},
                      PartCase{"NoPart", -1, {}, {0, 0, 0, 0}, -1, -1},
                      PartCase{"SecondOfThreeChannelListsOverridesChn", 1, {2}, {0, 0, 1, 0}, 0, 9},
                      PartCase{"FirstTwoTakeTheFirstsSound", -1, {1, 2}, {0, 1, 1, 0}, 40, 3},
                      PartCase{"UserChannelsOverride888", 888, {3}, {0, 0, 0, 1}, kMidiMixedPrograms, 5},
                      PartCase{"AChannelNumberPastTheListsTakesNone", -1, {7}, {0, 0, 0, 0}, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The calls must return without following a null pointer, and prg reads -1 although 888 asks for
// the channel lists.
TEST(SongPart, NothingWithoutASongOrLists) {
  SongInfo song;
  song.chn = 888;
  ChooseSongPart(&song, nullptr);
  YMidiSong empty;
  ChooseSongPart(&song, &empty);
  ChooseSongPart(nullptr, &empty);
  EXPECT_EQ(song.prg, -1);
}

}  // namespace
