// Known answers for the song-file descramblers: with key bytes 0..N-1 and an all-zero payload the
// output is the key walk itself, one key position per byte.
#include <gtest/gtest.h>

#include <vector>

#include "sound/players/MidiFile.h"
#include "sound/players/SongFileKey.h"
#include "tests/support/MidiBytes.h"

using namespace midi_bytes;

namespace {

// The positions the walk visits: windows of 11 key bytes starting at `top`, then one lower each
// time, down to 0, then from `top` again.
std::vector<uint8_t> KeyWalkPositions(int top, size_t count) {
  std::vector<uint8_t> out;
  while (out.size() < count) {
    for (int start = top; start >= 0 && out.size() < count; --start) {
      for (int p = start; p < start + 11 && out.size() < count; ++p) out.push_back(uint8_t(p));
    }
  }
  return out;
}

TEST(MidiUnscramble, Kind2WithKey0To19GivesTheKeyWalk) {
  Bytes data = Header(0x0201, 0, 96);
  data[7] = 26;  // a 34-byte header chunk
  for (size_t i = 0; i < kSongFileKeySize; ++i) data.push_back(uint8_t(i) ^ kSongFileKey[i]);
  const size_t payload = 250;  // more than two cycles of 110
  data.resize(data.size() + payload, 0);
  Bytes stored(data.begin() + 14, data.begin() + 34);

  ASSERT_EQ(MidiUnscrambleV2(data.data(), data.size()), static_cast<int64_t>(data.size()));
  EXPECT_EQ(data[8], 0);
  EXPECT_EQ(data[9], 1);
  EXPECT_EQ(Bytes(data.begin() + 14, data.begin() + 34), stored);
  Bytes out(data.begin() + 34, data.end());
  EXPECT_EQ(out, KeyWalkPositions(9, payload));
  const Bytes first24 = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 7, 8};
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 24), first24);
  EXPECT_EQ(out[110], 9);  // the cycle starts again
}

TEST(MidiUnscramble, Kind1WithKey0To15GivesTheKeyWalkMovedOverTheKeyBlock) {
  Bytes data = Header(0x0100, 0, 96);
  for (int i = 0; i < 16; ++i) data.push_back(uint8_t(i));
  const size_t payload = 150;  // more than two cycles of 66
  data.resize(data.size() + payload, 0);

  ASSERT_EQ(MidiUnscrambleV1(data.data(), data.size()), static_cast<int64_t>(data.size() - 16));
  EXPECT_EQ(data[8], 0);
  Bytes out(data.begin() + 14, data.begin() + 14 + payload);
  EXPECT_EQ(out, KeyWalkPositions(5, payload));
  EXPECT_EQ(out[66], 5);
  EXPECT_EQ(Bytes(data.end() - 16, data.end()), Bytes(16, 0));
}

TEST(MidiUnscramble, RefusesWrongKindsAndShortDataWithoutTouchingIt) {
  struct Case {
    const char* name;
    Bytes data;
    bool kind1;
  };
  Bytes kind2Short = Header(0x0200, 0, 96);
  kind2Short[7] = 22;        // 30-byte header...
  kind2Short.resize(33, 0);  // ...but the stored key block needs 34 bytes
  Bytes kind2SmallHeader = Header(0x0200, 0, 96);
  kind2SmallHeader.resize(60, 0);
  Bytes kind1Short = Header(0x0100, 0, 96);
  kind1Short.resize(14 + 15, 0);
  Bytes plain = Header(0x0000, 0, 96);
  plain.resize(60, 0);
  const Case cases[] = {
      {"kind 2 shorter than 34 bytes", kind2Short, false}, {"kind 2 header below 30 bytes", kind2SmallHeader, false},
      {"plain file given to kind 2", plain, false},        {"kind 1 without its key block", kind1Short, true},
      {"plain file given to kind 1", plain, true},         {"kind 2 file given to kind 1", kind2SmallHeader, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes data = c.data;
    int64_t r = c.kind1 ? MidiUnscrambleV1(data.data(), data.size()) : MidiUnscrambleV2(data.data(), data.size());
    EXPECT_EQ(r, -1);
    EXPECT_EQ(data, c.data);
  }
}

}  // namespace
