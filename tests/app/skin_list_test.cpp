/*
 * Checks how the list of skins is gathered from main.xml files in the program folder and from a
 * table of built-in resources. Each test fills one or both sources, calls EnumerateSkins and
 * compares the linked list with expected lines. That list is shared by the whole process and kept
 * until FreeSkinList, so the fixture frees it and withdraws the table after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SkinList.h"
#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "tests/support/TestSupport.h"

using testing_support::Narrow;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

const unsigned char kTiles[] =
    "<skin><info name=\"Tiles\" author=\"Tinkla\" description=\"Black and white\"/>"
    "<Background><Image file=\"bk.png\" anchor=\"3\" x=\"0\" y=\"45\" layer=\"0\"></skin>";
// Shares the folder name Disk with a skin on disk, so its title would appear in the list only if
// the built-in copy won.
const unsigned char kShadowed[] = "<skin><info name=\"From the resources\"/></skin>";
const unsigned char kOther[] = "not a skin";

// Sorted by upper-cased name, as the resource generator writes them.
const YAppResEntry kTable[] = {
    {"skins_Disk_main.xml", kShadowed, kShadowed + sizeof(kShadowed) - 1},
    {"skins_main.xml", kOther, kOther + sizeof(kOther) - 1},
    {"skins_Tiles_main.xml", kTiles, kTiles + sizeof(kTiles) - 1},
    {"skins_Tiles_thumb.png", kOther, kOther + sizeof(kOther) - 1},
};

// Joins the four fields with bars, so a skin without an info element reads "Bare|||".
std::vector<std::string> Listed() {
  std::vector<std::string> out;
  for (SkinInfo* s = GetSkinList(); s; s = s->next) {
    out.push_back(Narrow(s->folder) + "|" + Narrow(s->name) + "|" + Narrow(s->author) + "|" + Narrow(s->description));
  }
  return out;
}

class SkinListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1); }
  void TearDown() override {
    FreeSkinList();
    AppResRegisterTable(nullptr, 0);
  }
  TempDir dir_;
};

TEST_F(SkinListTest, FoldersOfTheAppResFolderThenBuiltInSkins) {
  dir_.Write("AppRes/skins/Disk/main.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- layout -->\n<skin>\n"
             "<info name=\"Sheet \xE4\xB9\x90\xE8\xB0\xB1\" author=\"A &amp; B\" "
             "description=\"One line\"/>\n</skin>\n");
  dir_.Write("AppRes/skins/Bare/main.xml", "<skin><Image file=\"x.png\"/></skin>");
  dir_.Write("AppRes/skins/NoMain/thumb.png", "png");
  dir_.Write("AppRes/skins/loose.xml", "<info name=\"not a folder\"/>");
  AppResRegisterTable(kTable, sizeof(kTable) / sizeof(kTable[0]));

  // Bare, Disk and Tiles. A folder without main.xml, a loose file and a resource that names no
  // folder add nothing, and Disk counts once.
  EXPECT_EQ(EnumerateSkins(), 3);
  std::vector<std::string> expected = {
      "Bare|||",
      // Attribute values reach the reader as written (the parser decodes no entities there).
      "Disk|Sheet \xE4\xB9\x90\xE8\xB0\xB1|A &amp; B|One line",
      "Tiles|Tiles|Tinkla|Black and white",
  };
  EXPECT_EQ(Listed(), expected);

  // Once: a second call keeps the list.
  dir_.Write("AppRes/skins/Later/main.xml", "<info name=\"Later\"/>");
  EXPECT_EQ(EnumerateSkins(), 3);
  FreeSkinList();
  EXPECT_EQ(GetSkinList(), nullptr);
  // Only after the list is freed are the folders read again, and Later makes the fourth.
  EXPECT_EQ(EnumerateSkins(), 4);
}

TEST_F(SkinListTest, NoSkinsAnywhere) {
  EXPECT_EQ(EnumerateSkins(), 0);
  EXPECT_EQ(GetSkinList(), nullptr);
}

}  // namespace
