/*
 * Checks two functions: one shortens a song file name to the key its score is kept under, the
 * other turns a bare file name into a path. The lookup tests run against a temporary app folder
 * holding built-in and downloaded copies, plus a resource table with one entry. The folder and the
 * table are set up before a lookup, and UseBuiltinSongList then decides which copy wins. TearDown
 * puts the table and that flag back, because both outlast a single test.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "songs/SongCatalogue.h"
#include "songs/SongFiles.h"
#include "tests/support/TestSupport.h"

using testing_support::Narrow;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

std::string Key(const std::u16string& name) {
  YWCHAR key[128];
  int n = MakeSongKey(name.c_str(), key, 128);
  return n ? Narrow(key) : "<none>";
}

TEST(SongFilesTest, SongKey) {
  struct Case {
    const char* name;
    const char* key;
  } cases[] = {
      {"scg.sng", "scg.sng"},
      {"jianshang_tnver2.sng", "jianshang.sng"},
      {"babaquna_ly_tnver2.mid", "babaquna_ly.mid"},
      {"song_tnver", "song"},
      {"song_tnver12", "song"},
      {"a_tnver3.b.mid", "a.b.mid"},
      {"_tnver.mid", ".mid"},
      {"plain", "plain"},
      {"tnver.mid", "tnver.mid"},
  };
  for (const Case& c : cases) EXPECT_EQ(Key(Wide(c.name)), c.key) << c.name;

  YWCHAR small[8];
  EXPECT_EQ(MakeSongKey(u"", small, 4), 0);
  EXPECT_EQ(MakeSongKey(nullptr, small, 4), 0);
  EXPECT_EQ(MakeSongKey(u"long.mid", small, 4), 0);
  EXPECT_EQ(MakeSongKey(u"abc_tnver9.m", small, 4), 0) << "abc.m needs 6 units";
  // The returned length leaves out the terminator: ab.m has 4 units and needs 5, so it just fits.
  EXPECT_EQ(MakeSongKey(u"ab_tnver9.m", small, 5), 4);
}

class ResolveSongFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1);
    AppResRegisterTable(kTable, 1);
    dir_.Write("AppRes/default/both.mid", "built-in");
    dir_.Write("both.mid", "downloaded");
    dir_.Write("AppRes/default/builtin.mid", "built-in");
    dir_.Write("downloaded.mid", "downloaded");
  }
  void TearDown() override {
    AppResRegisterTable(nullptr, 0);
    UseBuiltinSongList = 1;
  }

  std::string Resolve(const char* name) {
    // Filled beforehand so that a failed lookup also shows that the buffer was left alone.
    YWCHAR path[YMAX_PATH] = u"untouched";
    int found = ResolveSongFile(Wide(name).c_str(), path);
    std::string p = Narrow(path);
    if (p.rfind(dir_.path(), 0) == 0) p = "<app>" + p.substr(dir_.path().size());
    return found ? p : "0:" + p;
  }

  static constexpr unsigned char kData[] = "resource";
  // The underscore stands where the path default/resource.mid has its slash. The end pointer, 8
  // bytes on, leaves out the literal's terminating zero.
  static constexpr YAppResEntry kTable[] = {{"default_resource.mid", kData, kData + 8}};
  TempDir dir_;
};

TEST_F(ResolveSongFileTest, TheListInUseDecidesWhichCopyComesFirst) {
  struct Case {
    int builtinList;
    const char* name;
    const char* expected;
  } cases[] = {
      {1, "both.mid", "default/both.mid"},
      {0, "both.mid", "<app>/both.mid"},
      {1, "builtin.mid", "default/builtin.mid"},
      {0, "builtin.mid", "default/builtin.mid"},
      {1, "downloaded.mid", "<app>/downloaded.mid"},
      {0, "downloaded.mid", "<app>/downloaded.mid"},
      {1, "resource.mid", "default/resource.mid"},
      {0, "resource.mid", "default/resource.mid"},
      {1, "missing.mid", "0:untouched"},
      {0, "missing.mid", "0:untouched"},
  };
  for (const Case& c : cases) {
    UseBuiltinSongList = c.builtinList;
    EXPECT_EQ(Resolve(c.name), c.expected) << c.name << " with list " << c.builtinList;
  }
  // With a null buffer the call still reports whether the song exists.
  EXPECT_EQ(ResolveSongFile(u"both.mid", nullptr), 1);
}

TEST_F(ResolveSongFileTest, NamesThatAreNotBareFileNamesAreRefused) {
  // These files exist, so a refusal below comes from the form of the name and not from a missing
  // file.
  dir_.Write("AppRes/default/sub/x.mid", "x");
  dir_.Write("AppRes/x.mid", "x");
  dir_.Write("AppRes/default/a..b.mid", "x");
  for (int list : {1, 0}) {
    UseBuiltinSongList = list;
    for (const char* name : {"../x.mid", "sub/x.mid", "sub\\x.mid", "..", "a..b.mid", "c:x.mid", "/etc/passwd", ""}) {
      EXPECT_EQ(Resolve(name), "0:untouched") << name;
    }
  }
}

}  // namespace
