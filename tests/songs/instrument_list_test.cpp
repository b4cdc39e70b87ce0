/*
 * Checks the instrument names and families that LoadInstrumentList builds from Program.ini. The
 * fixture points the app folder at an empty temporary directory and registers the built-in
 * resources, so a test sees the built-in list unless it empties the resource table or writes an
 * AppRes copy of its own before loading. Lookups go by channel and program, and the family comes
 * back through an optional pointer.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "songs/InstrumentList.h"
#include "tests/songs/SongListFixture.h"
#include "tests/support/TestSupport.h"

using testing_support::Narrow;
using testing_support::ReadFileBytes;
using testing_support::SourcePath;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

// Instrument names hold no-break spaces (a key name ends at its first white space).
std::string Readable(const YWCHAR* name) {
  // A null name becomes visible text, so a missing instrument shows up as a plain mismatch;
  // building a u16string from null would be undefined.
  if (!name) return "<null>";
  std::u16string text(name);
  for (char16_t& c : text) {
    if (c == u'\u00A0') c = u' ';
  }
  return Narrow(text);
}

class InstrumentListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No AppRes folder: the list comes from the built-in copy of res/Program.ini.
    ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1);
    RegisterBuiltInResources();
  }
  void TearDown() override {
    FreeInstrumentList();
    AppResRegisterTable(nullptr, 0);
  }
  TempDir dir_;
};

TEST_F(InstrumentListTest, NamesForDrumsAndMelodicPrograms) {
  ASSERT_EQ(LoadInstrumentList(), 1);
  struct Case {
    int channel, program;
    const char* name;
    int family;
  } cases[] = {
      {9, 0, "Percussive", 14},
      {0, 0, "Acoustic Grand Piano", 0},
      {9, 1, "Bright Acoustic Piano", 0},
      {3, 8, "Celesta", 1},
      {0, 40, "Violin", 5},
      {1, 73, "Flute", 9},
      {0, 112, "Tinkle Bell", 14},
      {0, 127, "Gunshot", 15},
      {9, 128, "Percussion", 16},
      {0, 129, "Mixed", 16},
  };
  // Channel 9 with program 0 yields the name of a family, not of program 0. Up to 127 the family
  // is the program divided by 8, so 73 gives 9; 128 and 129 make up family 16.
  for (const Case& c : cases) {
    int family = -1;
    EXPECT_EQ(Readable(GetInstrumentName(c.channel, c.program, &family)), c.name) << c.channel << "/" << c.program;
    EXPECT_EQ(family, c.family) << c.channel << "/" << c.program;
  }
  // A lookup that fails must leave the caller's family value as it was.
  int untouched = 7;
  EXPECT_EQ(GetInstrumentName(0, 130, &untouched), nullptr);
  EXPECT_EQ(GetInstrumentName(0, -1, &untouched), nullptr);
  EXPECT_EQ(untouched, 7);
  EXPECT_NE(GetInstrumentName(9, 0, nullptr), nullptr);
}

TEST_F(InstrumentListTest, SeventeenFamiliesOfWholeProgramRanges) {
  ASSERT_EQ(LoadInstrumentList(), 1);
  int families = 0, program = 0;
  for (YIniSectionW* s = GetInstrumentFamilies(); s; s = s->next, ++families) {
    int keys = 0;
    for (YIniKeyW* k = s->firstKey; k; k = k->next, ++keys) {
      // The program number runs on across families: 16 families of 8 keys use up 0 to 127. The two
      // keys of the last family are only counted.
      if (program < 128) {
        EXPECT_EQ(Narrow(k->value), std::to_string(program++)) << Readable(k->Name());
      }
    }
    EXPECT_EQ(keys, families < 16 ? 8 : 2) << Readable(s->Name());
  }
  EXPECT_EQ(families, 17);
  EXPECT_EQ(program, 128);

  // One 32 x 32 icon per family, in one column.
  std::string png = ReadFileBytes(SourcePath("res/Program.png"));
  // A PNG starts with an 8-byte signature and the IHDR length and type, which puts the big-endian
  // width at byte 16 and the height at byte 20.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto be32 = [&png](size_t at) {
    return static_cast<unsigned>(
        static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
        static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 32u);
  EXPECT_EQ(be32(20), 32u * 17);
}

TEST_F(InstrumentListTest, MissingListGivesNoNames) {
  // This undoes the registration from SetUp, leaving no source for the list; loading still returns
  // 1.
  AppResRegisterTable(nullptr, 0);
  ASSERT_EQ(LoadInstrumentList(), 1);
  EXPECT_EQ(GetInstrumentName(9, 0, nullptr), nullptr);
  EXPECT_EQ(GetInstrumentName(0, 0, nullptr), nullptr);
  EXPECT_EQ(GetInstrumentFamilies(), nullptr);
}

TEST_F(InstrumentListTest, TheAppResFolderCopyWins) {
  // Drums named after whichever family starts at 112, wherever it stands.
  dir_.Write("AppRes/Program.ini", songs_test::Utf16File("\n[Keys]\nPiano = 0\n\n[Hits]\nBell = 112\nGong = 113\n"));
  ASSERT_EQ(LoadInstrumentList(), 1);
  // Here [Hits] is the second section, so the percussion family is 1 and not the usual 14.
  int family = -1;
  EXPECT_EQ(Readable(GetInstrumentName(9, 0, &family)), "Hits");
  EXPECT_EQ(family, 1);
  EXPECT_EQ(Readable(GetInstrumentName(9, 113, &family)), "Gong");
  EXPECT_EQ(GetInstrumentName(0, 5, &family), nullptr);
}

}  // namespace
