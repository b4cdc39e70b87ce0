/*
 * Checks how LoadSongList turns SongList.ini into the song tree. Tests write a built-in list under
 * AppRes, a downloaded one in the app folder, or both; Load then drops the old tree, reads again
 * and returns the new one as an indented outline to compare with a literal. Tree, user data,
 * version and flags are global, so the fixture loads the user data before any list and resets the
 * catalogue's state after each test. The locale is fixed as well, since it decides which titles
 * appear.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "songs/SongCatalogue.h"
#include "songs/UserData.h"
#include "tests/songs/SongListFixture.h"
#include "tests/support/TestSupport.h"

using songs_test::ScopedLocale;
using songs_test::Utf16File;
using testing_support::Narrow;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

std::string Text(const YWCHAR* text) { return text ? Narrow(text) : "<null>"; }

// Returns UTF-8 text; the Write helpers of the fixture turn it into the UTF-16 that its first line
// declares. The header tag stays open with the body after it, and the loader has to accept that.
std::string List(int version, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<SongList version=\"1\">\n"
         "<header version=\"" +
         std::to_string(version) + "\">\n" + body + "</SongList>\n";
}

// File name and title go in unescaped, so they must not hold characters that are special in XML.
std::string Song(const std::string& file, const std::string& title) {
  return "<song chn=\"1\" track=\"0\" prg=\"0\"><file name=\"" + file +
         "\" size=\"10\"/><title lang=\"default\" value=\"" + title + "\"/></song>\n";
}

// One line per record in pre-order: indent by depth, F for folders, the title.
std::string Outline(SongTree* tree, SongInfo** parent = nullptr, int depth = 0) {
  std::string out;
  SongInfo** item = parent ? tree->GetFirstChild(parent) : tree->GetFirst();
  for (; item; item = tree->GetNext(item)) {
    // Two spaces per level, so a record inside two folders is indented by four.
    out +=
        std::string(static_cast<size_t>(depth) * 2, ' ') + ((*item)->folder ? "F " : "") + Text((*item)->title) + "\n";
    out += Outline(tree, item, depth + 1);
  }
  return out;
}

class SongCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1);
    // With an empty resource table the built-in list can come only from the AppRes folder, and a
    // test that writes none has no list at all.
    AppResRegisterTable(nullptr, 0);
    ASSERT_EQ(LoadUserData(), 1);
  }
  void TearDown() override {
    FreeSongTree();
    FreeUserData();
    UseBuiltinSongList = 1;
    SongListVersion = -1;
  }
  // Both lists have the same file name; the folder alone tells the built-in one from the
  // downloaded one.
  void WriteBuiltin(const std::string& xml) { dir_.Write("AppRes/SongList.ini", Utf16File(xml)); }
  void WriteDownloaded(const std::string& xml) { dir_.Write("SongList.ini", Utf16File(xml)); }
  std::string Load() {
    FreeSongTree();
    EXPECT_EQ(LoadSongList(), 1);
    // Tells a tree that doesn't exist apart from an empty one, whose outline is an empty string.
    return GetSongTree() ? Outline(GetSongTree()) : "<no tree>";
  }

  // No list here has a title for this locale, so default titles are expected unless a test sets
  // another locale.
  ScopedLocale locale_{"en_GB.UTF-8"};
  TempDir dir_;
};

TEST_F(SongCatalogueTest, FolderFormNestsFoldersAndReadsEverySongField) {
  // These two songs are present in the built-in folder and need no download; b.mid and d.mid are
  // left out on purpose for the counts below.
  dir_.Write("AppRes/default/a.mid", "x");
  dir_.Write("AppRes/default/c.mid", "x");
  WriteBuiltin(List(1410230,
                    "<song><file name=\"top.mid\"/><title lang=\"default\" value=\"Outside\"/></song>\n"
                    "<SongFolder><FolderTitle lang=\"default\" value=\"Classics\"/>"
                    "<FolderTitle lang=\"zh-cn\" value=\"经典\"/>\n"
                    "  <song chn=\"2\" track=\"1\" prg=\"40\" fll=\"1.5\" ly=\"true\" gamecenter=\"1\" cata=\"7\">"
                    "<file name=\"a.mid\" size=\"1234\"/><userchannel id=\"1\"/><userchannel id=\"2\"/>"
                    "<title lang=\"default\" value=\"Alpha\"/></song>\n"
                    "  <SongFolder><FolderTitle lang=\"default\" value=\"Inner\"/>\n" +
                        Song("b.mid", "Beta") + "    <SongFolder><FolderTitle lang=\"default\" value=\"Deep\"/>" +
                        Song("c.mid", "Gamma") + "</SongFolder>\n  </SongFolder>\n" + Song("d.mid", "Delta") +
                        "</SongFolder>\n<SongFolder><FolderTitle lang=\"default\" value=\"Empty\"/></SongFolder>\n"));
  // The song placed before the first folder doesn't appear, while a folder without songs does.
  EXPECT_EQ(Load(),
            "F Classics\n  Alpha\n  F Inner\n    Beta\n    F Deep\n      Gamma\n  Delta\n"
            "F Empty\n");
  EXPECT_EQ(SongListVersion, 1410230);
  EXPECT_EQ(UseBuiltinSongList, 1);

  SongTree* tree = GetSongTree();
  SongInfo* alpha = *tree->GetFirstChild(tree->GetFirst());
  EXPECT_EQ(Text(alpha->fileName), "a.mid");
  EXPECT_EQ(alpha->size, 1234);
  EXPECT_EQ(alpha->chn, 2);
  EXPECT_EQ(alpha->track, 1);
  EXPECT_EQ(alpha->prg, 40);
  EXPECT_EQ(alpha->cata, 7);
  EXPECT_FLOAT_EQ(alpha->speedFactor, 1.5f);
  // The list says "true" here and "1" for gamecenter; both read as 1.
  EXPECT_EQ(alpha->ly, 1);
  EXPECT_EQ(alpha->gamecenter, 1);
  EXPECT_EQ(alpha->label, 0);
  // The ids of the two userchannel elements are joined in one string, each in brackets.
  EXPECT_STREQ(alpha->userChannels, "[1][2]");
  EXPECT_EQ(alpha->needsDownload, 0);

  // b.mid and d.mid exist nowhere: each folder above them counts them.
  EXPECT_EQ(CountSongsToDownload(nullptr), 2);
  SongInfo** classics = tree->GetFirst();
  EXPECT_EQ((*classics)->songsToDownload, 2);
  // The second child of Classics, after Alpha. It counts Beta but not Gamma, whose file exists;
  // Delta brings Classics to 2.
  SongInfo** inner = tree->GetNext(tree->GetFirstChild(classics));
  EXPECT_EQ((*inner)->songsToDownload, 1);
  EXPECT_EQ((*tree->GetLastChild(inner))->songsToDownload, 0);
  EXPECT_EQ((*tree->GetNext(classics))->songsToDownload, 0);
  // A song file directly in the app folder counts as downloaded. The list is loaded again before
  // counting, and the total falls from 2 to 1.
  dir_.Write("d.mid", "downloaded");
  EXPECT_EQ(Load().empty(), false);
  EXPECT_EQ(CountSongsToDownload(nullptr), 1);
}

TEST_F(SongCatalogueTest, PlainFormHangsSongsBelowTheirCategoryHeading) {
  // Songs with a label become headings, and the others go below the heading with the same cata,
  // whatever their order: F1 precedes P1 in the file but follows it in the outline. The song with
  // cata 9 has no heading and is dropped, and the SongFolder is skipped.
  WriteBuiltin(
      "<SongList><header version=\"5\">"
      "<song label=\"1\" cata=\"1\"><title lang=\"default\" value=\"Pop\"/></song>"
      "<song label=\"true\" cata=\"2\"><title lang=\"default\" value=\"Folk\"/></song>"
      "<song cata=\"2\"><file name=\"f.mid\"/><title lang=\"default\" value=\"F1\"/></song>"
      "<song cata=\"1\"><file name=\"p.mid\"/><title lang=\"default\" value=\"P1\"/></song>"
      "<song cata=\"9\"><file name=\"n.mid\"/><title lang=\"default\" value=\"None\"/></song>"
      "<SongFolder><FolderTitle lang=\"default\" value=\"Ignored\"/></SongFolder>"
      "</SongList>");
  EXPECT_EQ(Load(), "F Pop\n  P1\nF Folk\n  F1\n");
  EXPECT_EQ(SongListVersion, 5);
}

TEST_F(SongCatalogueTest, TheDownloadedListIsUsedOnlyWhenStrictlyNewer) {
  WriteBuiltin(List(1410230, "<SongFolder><FolderTitle lang=\"default\" value=\"Built-in\"/>" + Song("a.mid", "A") +
                                 "</SongFolder>"));
  // The downloaded version must be greater than 1410230: an equal one loses, 1410231 wins. A list
  // without a header or with a negative version counts as broken. The last two fields are the flag
  // and version expected after loading.
  struct Case {
    std::string downloaded;
    const char* expected;
    int builtin;
    int version;
  } cases[] = {
      {"", "F Built-in\n  A\n", 1, 1410230},
      {List(1410230, "<SongFolder><FolderTitle lang=\"default\" value=\"Download\"/></SongFolder>"),
       "F Built-in\n  A\n", 1, 1410230},
      {List(1410231, "<SongFolder><FolderTitle lang=\"default\" value=\"Download\"/></SongFolder>"), "F Download\n", 0,
       1410231},
      {List(1, "<SongFolder><FolderTitle lang=\"default\" value=\"Download\"/></SongFolder>"), "F Built-in\n  A\n", 1,
       1410230},
      // Broken downloads leave the built-in list in use.
      {"<SongList version=\"1\"><SongFolder><FolderTitle lang=\"default\" value=\"D\"/>"
       "</SongFolder></SongList>",
       "F Built-in\n  A\n", 1, 1410230},
      {List(-3, "<SongFolder><FolderTitle lang=\"default\" value=\"D\"/></SongFolder>"), "F Built-in\n  A\n", 1,
       1410230},
  };
  for (const Case& c : cases) {
    // An empty text stands for no download, so the file is removed rather than written empty.
    if (c.downloaded.empty()) {
      std::remove(dir_.File("SongList.ini").c_str());
    } else {
      WriteDownloaded(c.downloaded);
    }
    EXPECT_EQ(Load(), c.expected) << c.downloaded;
    EXPECT_EQ(UseBuiltinSongList, c.builtin) << c.downloaded;
    EXPECT_EQ(SongListVersion, c.version) << c.downloaded;
  }
  // A download that is not UTF-16 text at all.
  dir_.Write("SongList.ini", "<SongList version=\"1\"><header version=\"99999999\">");
  // The text was written as single bytes without a byte-order mark, so even its very high version
  // doesn't let it win.
  EXPECT_EQ(Load(), "F Built-in\n  A\n");
  EXPECT_EQ(UseBuiltinSongList, 1);
}

TEST_F(SongCatalogueTest, AMissingBuiltinListGivesAnEmptyCatalogue) {
  // Set to a value no list supplies, so the -1 below must come from the load itself.
  SongListVersion = 77;
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(SongListVersion, -1);
  // A missing list is no failure: loading returns 1 and leaves a tree without records.
  ASSERT_NE(GetSongTree(), nullptr);
  EXPECT_EQ(CountSongsToDownload(nullptr), 0);
}

TEST_F(SongCatalogueTest, LoadingClearsTheSettingsFlag) {
  WriteBuiltin(List(1, ""));
  SongSettingsChanged = 1;
  Load();
  EXPECT_EQ(SongSettingsChanged, 0);
}

TEST_F(SongCatalogueTest, TitlesFollowTheLocale) {
  WriteBuiltin(List(1,
                    "<SongFolder><FolderTitle lang=\"default\" value=\"Folk\"/>"
                    "<FolderTitle lang=\"zh-cn\" value=\"民歌\"/>\n"
                    "<song><file name=\"both.mid\"/><title lang=\"default\" value=\"Jasmine\"/>"
                    "<title lang=\"zh-cn\" value=\"茉莉花\"/></song>\n"
                    "<song><file name=\"hidden.mid\"/><title lang=\"zh-cn\" value=\"\"/>"
                    "<title lang=\"default\" value=\"Not in Chinese\"/></song>\n"
                    "<song><file name=\"zh.mid\"/><title lang=\"zh-cn\" value=\"中\"/></song>\n"
                    "<song><file name=\"later.mid\"/><title lang=\"default\" value=\"First\"/>"
                    "<title lang=\"default\" value=\"Second\"/><title lang=\"fr-fr\" value=\"French\"/></song>\n"
                    "</SongFolder>\n"));
  // A title in the locale's language beats the default one, which is the fallback. An empty title
  // hides the song for that language, as with hidden.mid in Chinese, and so does having neither
  // title, as with zh.mid elsewhere. Of two titles for the same language the first counts.
  struct Case {
    const char* locale;
    const char* outline;
  } cases[] = {
      {"zh_CN.UTF-8", "F 民歌\n  茉莉花\n  中\n  First\n"},
      {"en_US.UTF-8", "F Folk\n  Jasmine\n  Not in Chinese\n  First\n"},
      {"fr_FR.UTF-8", "F Folk\n  Jasmine\n  Not in Chinese\n  French\n"},
      {"C", "F Folk\n  Jasmine\n  Not in Chinese\n  First\n"},
  };
  for (const Case& c : cases) {
    // Lasts for one turn of the loop, then the fixture's locale is back.
    ScopedLocale locale(c.locale);
    EXPECT_EQ(Load(), c.outline) << c.locale;
  }
}

TEST_F(SongCatalogueTest, SongsWithoutAPlainFileNameAreDropped) {
  // One character too long: the 128-character name is dropped, while the same name cut to 127 is
  // kept.
  std::string long_name(128, 'x');
  WriteBuiltin(List(1, "<SongFolder><FolderTitle lang=\"default\" value=\"F\"/>" + Song("ok.mid", "Ok") +
                           Song("../up.mid", "Up") + Song("sub/x.mid", "Sub") + Song("a\\b.mid", "Back") +
                           Song("c:x.mid", "Drive") + Song(long_name, "Long") + Song(long_name.substr(1), "Longest") +
                           "<song><title lang=\"default\" value=\"No file\"/></song>"
                           "<song label=\"1\"><title lang=\"default\" value=\"Label\"/></song>"
                           "</SongFolder>"));
  // Names with a slash, backslash or colon are dropped, so a listed name can't lead out of the
  // song folder. A label without a file is no heading inside a folder and goes too.
  EXPECT_EQ(Load(), "F F\n  Ok\n  Longest\n");
}

TEST_F(SongCatalogueTest, DeepNestingIsCutAndKeepsItsSongs) {
  std::string body;
  for (int i = 0; i < 1000; ++i) body += "<SongFolder><FolderTitle lang=\"default\" value=\"F\"/>";
  body += Song("deep.mid", "Deep");
  for (int i = 0; i < 1000; ++i) body += "</SongFolder>";
  body += "<SongFolder><FolderTitle lang=\"default\" value=\"Next\"/></SongFolder>";
  WriteBuiltin(List(1, body));
  std::string outline = Load();
  // Of the 1000 nested folders 32 are kept; the song and the folder after them make 34.
  EXPECT_EQ(GetSongTree()->GetCount(), 32 + 1 + 1);
  // The kept folders take depths 0 to 31, so the song hangs at depth 32, indented by 64 spaces.
  EXPECT_NE(outline.find(std::string(64, ' ') + "Deep\n"), std::string::npos);
  // The folder after the nested block is still read, so cutting the depth doesn't end the list
  // early.
  EXPECT_EQ(outline.substr(outline.size() - 7), "F Next\n");
  EXPECT_EQ(CountSongsToDownload(nullptr), 1);
}

TEST_F(SongCatalogueTest, BestScoresComeFromTheUserData) {
  // SetUp has already loaded user data from an empty folder, so it is freed and loaded again once
  // the file is there.
  FreeUserData();
  dir_.Write("userdata", Utf16File("[score]\nsong.mid = 87.5\n"));
  ASSERT_EQ(LoadUserData(), 1);
  // The score is stored under song.mid but is found for song_tnver3.mid, so that suffix doesn't
  // count in the lookup. A song without an entry scores 0.
  WriteBuiltin(List(1, "<SongFolder>" + Song("song_tnver3.mid", "S") + Song("other.mid", "O") + "</SongFolder>"));
  Load();
  SongInfo** folder = GetSongTree()->GetFirst();
  EXPECT_FLOAT_EQ((*GetSongTree()->GetFirstChild(folder))->GetBestScore(), 87.5f);
  EXPECT_FLOAT_EQ((*GetSongTree()->GetLastChild(folder))->GetBestScore(), 0.0f);
}

}  // namespace
