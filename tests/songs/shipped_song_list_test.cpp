// The song list and songs that ship with the program: every listed song can be found and loaded,
// its fields fit the file, and together the songs cover what the game has to handle.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/text/TextConvert.h"
#include "songs/SongCatalogue.h"
#include "songs/SongFiles.h"
#include "sound/players/YMidiSong.h"
#include "tests/songs/SongListFixture.h"
#include "tests/support/TestSupport.h"

using songs_test::ScopedLocale;
using testing_support::Narrow;
using testing_support::ReadFileBytes;
using testing_support::SourcePath;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

// Meta event types of standard MIDI files. In lists marked kMidiNonChannel the event's status
// holds this type, not a channel message.
constexpr uint8_t kMetaLyric = 0x05;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaTimeSignature = 0x58;

// The bytes of a meta event: its data pointer starts at the length field.
std::string MetaBytes(const YMidiEvent& e) {
  const uint8_t* p = e.data;
  uint32_t length = 0;
  // The length is stored seven bits to a byte, high bits first, and a set top bit means another
  // byte follows: 0x81 0x48 gives 1 * 128 + 72 = 200.
  do {
    length = length << 7 | (*p & 0x7F);
  } while (*p++ & 0x80);
  return std::string(reinterpret_cast<const char*>(p), length);
}

// What the tests want to know of a loaded song.
struct SongFacts {
  double seconds = 0;
  bool threeEight = false;
  int tempoValues = 0;
  int channelsWithNotes = 0;
  int lyrics = 0;
  bool chineseLyric = false;
  // Shortest gap in milliseconds between two note starts of the given list.
  double closestNotesMs = 1e9;
};

// Works in two passes: the first goes through all lists for tempos, lyrics and channels, the
// second times the notes of the played list. The order matters, because a tempo change may sit in
// a different list from the notes it affects. The played list must belong to the same song, as its
// ticks are converted with that song's division.
SongFacts Examine(const YMidiSong& song, const YMidiEventList& played) {
  SongFacts facts;
  facts.seconds = static_cast<double>(song.duration) / 1e6;
  // Keyed by tick so that changes gathered from several lists end up in time order, which the ms
  // helper relies on. A later event at the same tick replaces the earlier one.
  std::map<uint32_t, uint32_t> tempos;  // tick -> microseconds per quarter
  std::map<int, bool> channels;
  for (uint32_t l = 0; l < song.listCount; ++l) {
    const YMidiEventList& list = song.lists[l];
    for (uint32_t i = 0; i < list.eventCount; ++i) {
      const YMidiEvent& e = list.events[i];
      if (list.channel == kMidiNonChannel) {
        std::string bytes = e.data ? MetaBytes(e) : "";
        // A tempo is three bytes, highest first: 07 A1 20 is 500000 microseconds per quarter, or
        // 120 beats a minute.
        if (e.status == kMetaTempo && bytes.size() == 3) {
          tempos[e.tick] = static_cast<uint8_t>(bytes[0]) << 16 | static_cast<uint8_t>(bytes[1]) << 8 |
                           static_cast<uint8_t>(bytes[2]);
        } else if (e.status == kMetaTimeSignature && bytes.size() >= 2) {
          // The second byte is the denominator as a power of two, so 3/8 is stored as 3 and 3.
          facts.threeEight |= bytes[0] == 3 && bytes[1] == 3;
        } else if (e.status == kMetaLyric) {
          ++facts.lyrics;
          // One element more than the 63 passed as the limit, so the zeroed buffer keeps a
          // terminator. A single character in the range 4E00 to 9FFF, the CJK ideographs, marks
          // the song as having Chinese lyrics.
          YWCHAR wide[64] = {};
          SetCodePageForLanguage(3);
          int n = LegacyToWide(bytes.data(), static_cast<int>(bytes.size()), wide, 63);
          for (int k = 0; k < n; ++k) facts.chineseLyric |= wide[k] >= 0x4E00 && wide[k] <= 0x9FFF;
        }
      } else if ((e.status & 0xF0) == 0x90 && e.data2 > 0) {
        channels[list.channel] = true;
      }
    }
  }
  // Counts different tempo values, so a song that merely repeats its tempo still counts as having
  // one.
  std::map<uint32_t, bool> distinct;
  for (const auto& t : tempos) distinct[t.second] = true;
  facts.tempoValues = static_cast<int>(distinct.size());
  facts.channelsWithNotes = static_cast<int>(channels.size());

  // Adds up the stretches between tempo changes before the tick, then the rest at the tempo in
  // force; until the first change that is 500000. With division 480 and a change to 250000 at tick
  // 480, tick 960 is 500000 + 250000 microseconds, or 750 ms.
  auto ms = [&](uint32_t tick) {
    double us = 0;
    uint32_t at = 0, tempo = 500000;
    for (const auto& t : tempos) {
      if (t.first >= tick) break;
      us += static_cast<double>(t.first - at) * tempo / song.division;
      at = t.first;
      tempo = t.second;
    }
    return (us + static_cast<double>(tick - at) * tempo / song.division) / 1000;
  };
  // Far enough back that the first note's gap is never below the starting 1e9, so it doesn't count
  // as a close pair.
  double last = -1e9;
  for (uint32_t i = 0; i < played.eventCount; ++i) {
    const YMidiEvent& e = played.events[i];
    // A note-on with velocity 0 is a note-off in MIDI. Two notes of a chord start together and
    // give a gap of 0.
    if ((e.status & 0xF0) != 0x90 || e.data2 == 0) continue;
    double now = ms(e.tick);
    if (now - last < facts.closestNotesMs) facts.closestNotesMs = now - last;
    last = now;
  }
  return facts;
}

class ShippedSongListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetAppFolder(Wide(dir_.path()).c_str()), 1);
    RegisterBuiltInResources();
  }
  // The tree, the resource table and the version are global and would otherwise carry over into
  // the next test.
  void TearDown() override {
    FreeSongTree();
    AppResRegisterTable(nullptr, 0);
    SongListVersion = -1;
  }

  // Every song record of the catalogue, in pre-order.
  std::vector<SongInfo*> Songs(SongInfo** parent = nullptr) {
    // GetNext steps along siblings, so folders are entered by recursion and left out of the
    // result. The pointers are the tree's own; use them before FreeSongTree.
    std::vector<SongInfo*> out;
    SongTree* tree = GetSongTree();
    for (SongInfo** item = parent ? tree->GetFirstChild(parent) : tree->GetFirst(); item; item = tree->GetNext(item)) {
      if ((*item)->folder) {
        std::vector<SongInfo*> below = Songs(item);
        out.insert(out.end(), below.begin(), below.end());
      } else {
        out.push_back(*item);
      }
    }
    return out;
  }

  TempDir dir_;
};

TEST_F(ShippedSongListTest, FourTabsOfNestedFoldersTitledInBothLanguages) {
  std::map<std::string, std::vector<std::string>> titles;
  for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
    // The locale has to be set before LoadSongList, because titles are picked while the list is
    // read.
    ScopedLocale scoped(locale);
    FreeSongTree();
    ASSERT_EQ(LoadSongList(), 1);
    EXPECT_EQ(SongListVersion, 1410230);
    EXPECT_EQ(UseBuiltinSongList, 1);
    SongTree* tree = GetSongTree();
    int top = 0, depth = 0;
    for (SongInfo** item = tree->GetFirst(); item; item = tree->GetNext(item)) {
      ++top;
      EXPECT_EQ((*item)->folder, 1);
    }
    EXPECT_EQ(top, 4);
    tree->Walk(
        nullptr,
        [](SongInfo** item, void* user) {
          int d = 0;
          // Counts the folders above the record: 0 for a tab, 3 for a song inside three nested
          // folders.
          for (SongInfo** p = GetSongTree()->GetParent(item); p; p = GetSongTree()->GetParent(p)) ++d;
          int* deepest = static_cast<int*>(user);
          if (d > *deepest) *deepest = d;
          EXPECT_TRUE((*item)->title && (*item)->title[0]);
          return 1;
        },
        &depth);
    EXPECT_GE(depth, 3) << "songs three folders down";
    for (SongInfo* song : Songs()) titles[locale].push_back(Narrow(song->title));
  }
  // Equal counts show that no song drops out in one language for lack of a title, and they make
  // the pairwise comparison below valid.
  ASSERT_EQ(titles["en_US.UTF-8"].size(), titles["zh_CN.UTF-8"].size());
  EXPECT_GE(titles["en_US.UTF-8"].size(), 12u);
  for (size_t i = 0; i < titles["en_US.UTF-8"].size(); ++i) {
    EXPECT_NE(titles["en_US.UTF-8"][i], titles["zh_CN.UTF-8"][i]) << "a Chinese title each";
  }
}

TEST_F(ShippedSongListTest, EverySongIsBuiltInLoadsAndMatchesItsFields) {
  ASSERT_EQ(LoadSongList(), 1);
  SongFacts all;
  // Indexed directly by the kind byte, which is 1 or 2; element 0 stays unused.
  int sngKinds[3] = {};
  bool longSong = false, threeEight = false, tempoChange = false, channels = false;
  bool closeNotes = false, chineseLyric = false, englishLyric = false;
  for (SongInfo* song : Songs()) {
    std::string name = Narrow(song->fileName);
    SCOPED_TRACE(name);
    EXPECT_EQ(song->needsDownload, 0);
    YWCHAR path[YMAX_PATH];
    ASSERT_EQ(ResolveSongFile(song->fileName, path), 1);
    // The resolved path is relative, and LoadFile below takes it as it is.
    EXPECT_EQ(Narrow(path), "default/" + name);
    // The size in the list is the file's.
    std::string bytes = ReadFileBytes(SourcePath("res/default/" + name));
    EXPECT_EQ(song->size, static_cast<int>(bytes.size()));
    // The kind of an .sng file is read from byte 8, so the file must be longer than that.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".sng") {
      ASSERT_GT(bytes.size(), 9u);
      int kind = static_cast<uint8_t>(bytes[8]);
      ASSERT_TRUE(kind == 1 || kind == 2) << kind;
      ++sngKinds[kind];
    }

    YMidiSong midi;
    ASSERT_EQ(midi.LoadFile(path), 1);
    // Despite the names, chn is an index into the song's lists, while track is compared with the
    // MIDI channel of that list and prg with its program. The range is asserted first because chn
    // is used as an index right after.
    ASSERT_GE(song->chn, 0);
    ASSERT_LT(song->chn, static_cast<int>(midi.listCount));
    const YMidiEventList& played = midi.lists[song->chn];
    EXPECT_EQ(played.channel, song->track);
    EXPECT_EQ(played.program, song->prg);
    EXPECT_GE(song->speedFactor, 0.0f);

    SongFacts facts = Examine(midi, played);
    EXPECT_GE(facts.channelsWithNotes, 2) << "a melody and an accompaniment";
    // The list's ly flag must be set exactly when the file holds at least one lyric event.
    EXPECT_EQ(song->ly, facts.lyrics > 0 ? 1 : 0);
    // These flags gather over all songs, so each feature needs only one song that shows it.
    longSong |= facts.seconds > 180;
    threeEight |= facts.threeEight;
    tempoChange |= facts.tempoValues > 1;
    channels |= facts.channelsWithNotes >= 3;
    closeNotes |= facts.closestNotesMs < 100;
    chineseLyric |= facts.chineseLyric;
    englishLyric |= facts.lyrics > 0 && !facts.chineseLyric;
  }
  EXPECT_TRUE(longSong) << "a song over three minutes";
  EXPECT_TRUE(threeEight) << "a piece in 3/8";
  EXPECT_TRUE(tempoChange);
  EXPECT_TRUE(channels) << "a song on three or more channels";
  EXPECT_TRUE(closeNotes) << "notes of the player's part within 100 ms";
  EXPECT_TRUE(chineseLyric) << "lyrics in code page 936";
  EXPECT_TRUE(englishLyric);
  EXPECT_GT(sngKinds[1], 0);
  EXPECT_GT(sngKinds[2], 0);
}

TEST_F(ShippedSongListTest, TheListIsUtf16AndEveryBuiltInSongIsListed) {
  std::string list = ReadFileBytes(SourcePath("res/SongList.ini"));
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list.substr(0, 2), std::string("\xFF\xFE", 2));
  ASSERT_EQ(LoadSongList(), 1);
  std::map<std::string, int> listed;
  // Counts how often each file is listed, so a song listed twice fails the check for exactly 1
  // below.
  for (SongInfo* song : Songs()) ++listed[Narrow(song->fileName)];
  const YAppResEntry* table = nullptr;
  size_t count = AppResGetTable(&table);
  int builtIn = 0;
  for (size_t i = 0; i < count; ++i) {
    std::string name = table[i].name;
    if (name.rfind("default_", 0) != 0) continue;
    ++builtIn;
    // Dropping the eight characters of "default_" leaves the file name: default_a.mid becomes
    // a.mid. An unlisted name is added here with count 0 and fails.
    EXPECT_EQ(listed[name.substr(8)], 1) << name;
  }
  // The loop catches built-in songs that aren't listed; equal totals also catch listed songs that
  // aren't built in.
  EXPECT_EQ(builtIn, static_cast<int>(listed.size()));
}

}  // namespace
