// Round trip through the song packer: a plain MIDI file packed as kind 1 and kind 2 loads to the
// same tables as the plain file.
#include <gtest/gtest.h>

#include <string>

#include "sound/players/MidiFile.h"
#include "sound/players/YMidiSong.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

// The packer is run as its own program from the build directory, so it must be built before these
// tests start, and they judge it by its exit code and the file it writes.
const std::string kSngpack = std::string(TINKLA_BINARY_DIR) + "/tools/sngpack/sngpack";

const char* const kFixtures[] = {"meadow-waltz.mid", "ode-to-joy.mid", "ode-to-joy-abc2midi.mid"};

// The bytes a meta or sysex event points at: its length field and its data.
std::string PointedBytes(const YMidiSong& song, const YMidiEvent& e) {
  // Each song's events point into that song's own buffer, so addresses would never match and the
  // bytes are compared instead. An event without data gives an empty string.
  if (!e.data) return {};
  uint32_t length = 0;
  // The end of the song's data bounds the read, and `used` is the size of the length field itself.
  // A one-byte field holding 3 gives a string of 1 + 3 = 4 bytes.
  int used = MidiReadVarLen(e.data, song.data + song.dataLength, &length);
  if (used < 0) return "<bad>";
  return std::string(reinterpret_cast<const char*>(e.data), size_t(used) + length);
}

void ExpectSameTables(const YMidiSong& a, const YMidiSong& b) {
  EXPECT_EQ(a.format, b.format);
  EXPECT_EQ(a.division, b.division);
  EXPECT_EQ(a.endTick, b.endTick);
  EXPECT_EQ(a.duration, b.duration);
  // The counts must match before the loops run, since they index both songs with the counts of
  // `a`. A failed ASSERT leaves only this function; the calling test goes on with its next check.
  ASSERT_EQ(a.sequenceCount, b.sequenceCount);
  ASSERT_EQ(a.trackCount, b.trackCount);
  ASSERT_EQ(a.listCount, b.listCount);
  ASSERT_EQ(a.eventCount, b.eventCount);
  for (uint32_t s = 0; s < a.sequenceCount; ++s) {
    EXPECT_EQ(a.sequences[s].listCount, b.sequences[s].listCount);
    EXPECT_EQ(a.sequences[s].duration, b.sequences[s].duration);
  }
  for (uint32_t t = 0; t < a.trackCount; ++t) {
    EXPECT_EQ(a.tracks[t].endTick, b.tracks[t].endTick);
    EXPECT_EQ(a.tracks[t].listCount, b.tracks[t].listCount);
  }
  for (uint32_t i = 0; i < a.listCount; ++i) {
    const YMidiEventList& la = a.lists[i];
    const YMidiEventList& lb = b.lists[i];
    EXPECT_EQ(la.channel, lb.channel);
    EXPECT_EQ(la.track, lb.track);
    EXPECT_EQ(la.program, lb.program);
    EXPECT_EQ(la.eventCount, lb.eventCount);
  }
  for (uint32_t e = 0; e < a.eventCount; ++e) {
    const YMidiEvent& ea = a.events[e];
    const YMidiEvent& eb = b.events[e];
    SCOPED_TRACE("event " + std::to_string(e));
    EXPECT_EQ(ea.tick, eb.tick);
    EXPECT_EQ(ea.status, eb.status);
    EXPECT_EQ(ea.data1, eb.data1);
    EXPECT_EQ(ea.data2, eb.data2);
    EXPECT_EQ(ea.data3, eb.data3);
    EXPECT_EQ(PointedBytes(a, ea), PointedBytes(b, eb));
  }
}

class SongFileRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(SongFileRoundTrip, BothKindsLoadToThePlainFilesTables) {
  const std::string plainPath = testing_support::SourcePath(std::string("tests/sound/players/fixtures/") + GetParam());
  std::string plain = testing_support::ReadFileBytes(plainPath);
  ASSERT_GT(plain.size(), 100u);
  YMidiSong reference;
  // Loaded once and kept for both kinds, so each packed file is compared with the same tables.
  ASSERT_EQ(reference.Load(plain.data(), plain.size(), 1), 1);

  testing_support::TempDir dir;
  for (int kind : {1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    std::string packed = dir.File("song" + std::to_string(kind) + ".sng");
    ASSERT_EQ(testing_support::RunProgram({kSngpack, "--kind", std::to_string(kind), plainPath, packed}).exitCode, 0);
    std::string bytes = testing_support::ReadFileBytes(packed);
    // Byte 8 is the high byte of the format field in a MIDI header, 0 in a plain file of format 0,
    // 1 or 2; the packer stores the kind there.
    ASSERT_EQ(bytes[8], kind);
    EXPECT_EQ(bytes.find("MTrk"), std::string::npos);  // the tracks no longer read as tracks

    YMidiSong song;
    ASSERT_EQ(song.LoadFile(testing_support::Wide(packed).c_str()), 1);
    ExpectSameTables(reference, song);
    if (kind == 1) {
      // The plain file again, followed by the 16 zeroed bytes the key block left behind.
      EXPECT_EQ(bytes.size(), plain.size() + 16);
      ASSERT_EQ(song.dataLength, plain.size());
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(song.data), song.dataLength), plain);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(song.data) + song.dataLength, 16), std::string(16, '\0'));
    } else {
      // Kind 2 keeps its length: a 34-byte header, then the plain file's tracks.
      ASSERT_EQ(song.dataLength, bytes.size());
      // A plain header takes 14 bytes, so `substr(14)` starts at the first track. The packed
      // header is 20 bytes longer, which moves the same tracks to offset 34.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(song.data) + 34, song.dataLength - 34), plain.substr(14));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SongFileRoundTrip, ::testing::ValuesIn(kFixtures));

TEST(Sngpack, RefusesWhatIsNotAPlainMidiFile) {
  testing_support::TempDir dir;
  const std::string plainPath = testing_support::SourcePath("tests/sound/players/fixtures/meadow-waltz.mid");
  // This run has to succeed: its output is the input of the next one. Were `a.sng` missing, the
  // next run would exit with 1 for that reason and prove nothing about packed input.
  ASSERT_EQ(testing_support::RunProgram({kSngpack, "--kind", "2", plainPath, dir.File("a.sng")}).exitCode, 0);
  EXPECT_EQ(testing_support::RunProgram({kSngpack, "--kind", "1", dir.File("a.sng"), dir.File("b.sng")}).exitCode, 1);
  EXPECT_EQ(testing_support::RunProgram({kSngpack, "--kind", "1", dir.File("missing"), dir.File("c.sng")}).exitCode, 1);
  // An input that can't be packed gives exit code 1, an unknown kind gives 2, even though the
  // input file here is a good one.
  EXPECT_EQ(testing_support::RunProgram({kSngpack, "--kind", "3", plainPath, dir.File("d.sng")}).exitCode, 2);
}

}  // namespace
