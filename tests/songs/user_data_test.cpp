/*
 * Exercises the store of scores and settings kept in the userdata file of the app folder:
 * defaults, reading, saving and recovery after a failed save. Setters change the loaded store
 * only; SaveUserData or FreeUserData carries the changes to disk. A test therefore frees and loads
 * again when it wants to see what the file really holds. Each test has its own temporary folder,
 * set as the app folder before the first load.
 */
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "songs/UserData.h"
#include "tests/songs/SongListFixture.h"
#include "tests/support/TestSupport.h"

using songs_test::Utf16File;
using testing_support::Narrow;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

// The file's text after its byte-order mark, as UTF-8.
std::string WideFileText(const std::string& path) {
  std::string bytes = ReadFileBytes(path);
  std::u16string wide;
  // Starts after the two mark bytes and joins pairs with the low byte first. The casts to unsigned
  // char keep bytes of 0x80 and above from being sign-extended into the other half.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return Narrow(wide);
}

class UserDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1); }
  // Freeing may still write pending changes, so it happens here, while the temporary folder
  // exists; dir_ is destroyed later.
  void TearDown() override { FreeUserData(); }

  std::string UserDataFile() { return dir_.File("userdata"); }
  TempDir dir_;
};

TEST_F(UserDataTest, MissingFileGivesDefaults) {
  ASSERT_EQ(LoadUserData(), 1);
  EXPECT_EQ(Narrow(GetSkinName()), "SheetStyle");
  YWCHAR path[YMAX_PATH];
  EXPECT_EQ(GetSkinPath(path), 16);
  EXPECT_EQ(Narrow(path), "skins/SheetStyle");
  EXPECT_EQ(ReadSongScore(u"castlesky.mid"), 0.0f);
  FreeUserData();
  EXPECT_NE(access(UserDataFile().c_str(), F_OK), 0) << "nothing changed, nothing written";
}

TEST_F(UserDataTest, ReadsStoredScoresInBothForms) {
  dir_.Write("userdata", Utf16File("\n[genral]\nskin = Tiles\n\n[score]\n"
                                   "plain.mid = 87.5\n"
                                   "babaquna_ly.mid = 78956-12-WmxATVh8VE9YfFRP\n"
                                   "single.mid = 1-2\n"
                                   "junk.mid = 1-2-???\n"));
  ASSERT_EQ(LoadUserData(), 1);
  EXPECT_EQ(Narrow(GetSkinName()), "Tiles");
  EXPECT_FLOAT_EQ(ReadSongScore(u"plain.mid"), 87.5f);
  EXPECT_FLOAT_EQ(ReadSongScore(u"babaquna_ly_tnver2.mid"), 95.0f) << "stored under the song key";
  EXPECT_FLOAT_EQ(ReadSongScore(u"babaquna_ly.mid"), 95.0f);
  // A dashed entry that is cut short or cannot be decoded counts as no score; its leading number
  // is not taken as one.
  EXPECT_EQ(ReadSongScore(u"single.mid"), 0.0f);
  EXPECT_EQ(ReadSongScore(u"junk.mid"), 0.0f);
  EXPECT_EQ(ReadSongScore(u"none.mid"), 0.0f);
}

TEST_F(UserDataTest, WritesScoresAndSettingsOnSave) {
  ASSERT_EQ(LoadUserData(), 1);
  ASSERT_EQ(WriteSongScore(u"jianshang_tnver2.sng", 98.25f), 1);
  ASSERT_EQ(SetSkinName(u"Tiles"), 1);
  ASSERT_EQ(SetSpeed(2), 1);
  ASSERT_EQ(SetIntValue(u"channel", u"Castle in the Sky", 3), 1);
  EXPECT_NE(access(UserDataFile().c_str(), F_OK), 0) << "written by the next save only";
  ASSERT_EQ(SaveUserData(), 1);

  std::string text = WideFileText(UserDataFile());
  EXPECT_NE(text.find("\n[score]\njianshang.sng = "), std::string::npos) << text;
  EXPECT_NE(text.find("\n[genral]\nskin = Tiles\nspeed = 2\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("98.25"), std::string::npos) << "the score is not stored in the clear";

  // After a restart the score reads back.
  FreeUserData();
  ASSERT_EQ(LoadUserData(), 1);
  EXPECT_FLOAT_EQ(ReadSongScore(u"jianshang_tnver2.sng"), 98.25f);
  EXPECT_EQ(Narrow(GetSkinName()), "Tiles");

  // A second load does nothing.
  dir_.Write("userdata", Utf16File("\n[genral]\nskin = Other\n"));
  // The store is already loaded, so the changed file is not read. Only after FreeUserData would a
  // load pick it up.
  ASSERT_EQ(LoadUserData(), 1);
  EXPECT_EQ(Narrow(GetSkinName()), "Tiles");
}

TEST_F(UserDataTest, FreeSavesWhatChanged) {
  LoadUserData();
  WriteSongScore(u"scg.sng", 77.0f);
  FreeUserData();
  EXPECT_EQ(Narrow(GetSkinName()), "SheetStyle") << "no store: the default";
  EXPECT_EQ(ReadSongScore(u"scg.sng"), 0.0f);
  // With no store loaded the write is refused and not kept for later: the next load still finds
  // 77.
  EXPECT_EQ(WriteSongScore(u"scg.sng", 1.0f), 0);
  LoadUserData();
  EXPECT_FLOAT_EQ(ReadSongScore(u"scg.sng"), 77.0f);
}

TEST_F(UserDataTest, FailedSaveKeepsTheChangesForTheNextTry) {
  LoadUserData();
  WriteSongScore(u"scg.sng", 77.0f);
  // A folder in the way of the file makes the save fail.
  dir_.Write("userdata/blocker", "");
  // The failed save has to leave the store marked as changed, or the later save would have nothing
  // to write.
  EXPECT_EQ(SaveUserData(), 0);
  std::string blocker = dir_.File("userdata/blocker");
  // rmdir removes only empty folders, so the blocker goes first.
  ASSERT_EQ(unlink(blocker.c_str()), 0);
  ASSERT_EQ(rmdir(UserDataFile().c_str()), 0);
  EXPECT_EQ(SaveUserData(), 1);
  FreeUserData();
  LoadUserData();
  EXPECT_FLOAT_EQ(ReadSongScore(u"scg.sng"), 77.0f);
}

}  // namespace
