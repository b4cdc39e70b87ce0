// The song reader against outside references on files made by abc2midi: every event of every
// list compared with what midicsv reads from the same file, and every song's length with
// python3-mido's MidiFile.length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "sound/players/MidiFile.h"
#include "sound/players/YMidiSong.h"
#include "tests/support/Midicsv.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kFixtures[] = {"meadow-waltz.mid", "ode-to-joy.mid", "ode-to-joy-abc2midi.mid"};

std::string FixturePath(const std::string& name) {
  return testing_support::SourcePath("tests/sound/players/fixtures/" + name);
}

struct Expected {
  uint32_t tick = 0;
  int status = 0, data1 = 0, data2 = 0, data3 = 0;
  bool hasData = false;  // meta and sysex events point at their length field
  bool hasText = false;
  std::string text;
};

// midicsv's text meta records and their meta types.
const std::map<std::string, int> kTextMeta = {
    {"Text_t", 0x01},  {"Copyright_t", 0x02}, {"Title_t", 0x03},     {"Instrument_name_t", 0x04},
    {"Lyric_t", 0x05}, {"Marker_t", 0x06},    {"Cue_point_t", 0x07},
};
const std::map<std::string, int> kChannelStatus = {
    {"Note_off_c", 0x80},   {"Note_on_c", 0x90}, {"Poly_aftertouch_c", 0xA0},
    {"Control_c", 0xB0},    {"Program_c", 0xC0}, {"Channel_aftertouch_c", 0xD0},
    {"Pitch_bend_c", 0xE0},
};

// What the song should hold for one midicsv record; false for a record type this test does not
// know (which fails the test, so that a new fixture never passes unchecked).
bool ToExpected(const std::vector<std::string>& f, Expected* e, int* channel) {
  const std::string& type = f[2];
  auto num = [&](size_t i) { return std::stoi(f.at(i)); };
  e->tick = static_cast<uint32_t>(std::stoul(f[1]));
  *channel = kMidiNonChannel;
  if (auto c = kChannelStatus.find(type); c != kChannelStatus.end()) {
    *channel = num(3);
    e->status = c->second | *channel;
    if (type == "Pitch_bend_c") {
      e->data1 = num(4) & 0x7F;
      e->data2 = num(4) >> 7;
    } else {
      e->data1 = num(4);
      if (f.size() > 5) e->data2 = num(5);
    }
    return true;
  }
  e->hasData = true;
  if (auto t = kTextMeta.find(type); t != kTextMeta.end()) {
    e->status = t->second;
    e->hasText = true;
    e->text = f.at(3);
  } else if (type == "End_track") {
    e->status = 0x2F;
  } else if (type == "Tempo") {
    int v = num(3);
    e->status = 0x51;
    e->data1 = (v >> 16) & 0xFF;
    e->data2 = (v >> 8) & 0xFF;
    e->data3 = v & 0xFF;
  } else if (type == "Time_signature") {
    e->status = 0x58;
    e->data1 = num(3);
    e->data2 = num(4);
    e->data3 = num(5);
  } else if (type == "Key_signature") {
    e->status = 0x59;
    e->data1 = num(3) & 0xFF;
    e->data2 = f.at(4) == "minor" ? 1 : 0;
  } else {
    return false;
  }
  return true;
}

struct Reference {
  int format = -1, tracks = -1, division = -1;
  // Per track (0-based), per channel (kMidiNonChannel or 0..15): events in file order.
  std::map<int, std::map<int, std::vector<Expected>>> events;
};

void ReadReference(const std::string& path, Reference* ref) {
  testing_support::ProgramResult r = testing_support::RunProgram({"midicsv", path});
  ASSERT_EQ(r.exitCode, 0) << "midicsv (Debian package midicsv) did not run on " << path;
  size_t start = 0;
  while (start < r.out.size()) {
    size_t end = r.out.find('\n', start);
    if (end == std::string::npos) end = r.out.size();
    std::string line = r.out.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::vector<std::string> f = testing_support::SplitMidicsvRecord(line);
    ASSERT_GE(f.size(), 3u) << line;
    int track = std::stoi(f[0]);
    if (f[2] == "Header") {
      ref->format = std::stoi(f[3]);
      ref->tracks = std::stoi(f[4]);
      ref->division = std::stoi(f[5]);
      continue;
    }
    if (f[2] == "Start_track" || f[2] == "End_of_file") continue;
    Expected e;
    int channel = 0;
    ASSERT_TRUE(ToExpected(f, &e, &channel)) << "record type not covered: " << line;
    ref->events[track - 1][channel].push_back(e);
  }
}

class AgainstMidicsv : public ::testing::TestWithParam<const char*> {};

TEST_P(AgainstMidicsv, EveryListMatchesEventByEvent) {
  const std::string path = FixturePath(GetParam());
  Reference ref;
  ASSERT_NO_FATAL_FAILURE(ReadReference(path, &ref));
  YMidiSong song;
  ASSERT_EQ(song.LoadFile(testing_support::Wide(path).c_str()), 1);
  EXPECT_EQ(song.format, ref.format);
  ASSERT_EQ(static_cast<int>(song.trackCount), ref.tracks);
  EXPECT_EQ(song.division, ref.division);
  ASSERT_EQ(song.sequenceCount, 1u);

  uint32_t totalEvents = 0;
  for (uint32_t t = 0; t < song.trackCount; ++t) {
    const YMidiTrack& track = song.tracks[t];
    const std::map<int, std::vector<Expected>>& byChannel = ref.events[int(t)];
    // std::map orders kMidiNonChannel (-1) first and then the channels ascending: the list order.
    ASSERT_EQ(track.listCount, byChannel.size()) << "track " << t;
    uint32_t i = 0;
    for (const auto& [channel, expected] : byChannel) {
      const YMidiEventList& list = track.lists[i++];
      SCOPED_TRACE("track " + std::to_string(t) + " channel " + std::to_string(channel));
      EXPECT_EQ(list.channel, channel);
      EXPECT_EQ(list.track, static_cast<int>(t));
      ASSERT_EQ(list.eventCount, expected.size());
      totalEvents += list.eventCount;
      for (uint32_t k = 0; k < list.eventCount; ++k) {
        const YMidiEvent& got = list.events[k];
        const Expected& want = expected[k];
        SCOPED_TRACE("event " + std::to_string(k));
        EXPECT_EQ(got.tick, want.tick);
        EXPECT_EQ(got.status, want.status);
        EXPECT_EQ(got.data1, want.data1);
        EXPECT_EQ(got.data2, want.data2);
        EXPECT_EQ(got.data3, want.data3);
        EXPECT_EQ(got.data != nullptr, want.hasData);
        if (want.hasText && got.data) {
          uint32_t length = 0;
          int used = MidiReadVarLen(got.data, song.data + song.dataLength, &length);
          ASSERT_GT(used, 0);
          EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data + used), length), want.text);
        }
      }
    }
    EXPECT_EQ(track.endTick, track.lists[0].events[track.lists[0].eventCount - 1].tick);
  }
  EXPECT_EQ(song.eventCount, totalEvents);
}

// The song's length agrees with mido's, which works in exact fractions of a tick: the song counts
// whole microseconds per tick, so it may come short by less than a microsecond for every tick.
TEST_P(AgainstMidicsv, DurationMatchesMidoWithinTheTickRounding) {
  const std::string path = FixturePath(GetParam());
  testing_support::ProgramResult r = testing_support::RunProgram(
      {testing_support::kPython, "-c", "import sys, mido; print(repr(mido.MidiFile(sys.argv[1]).length))", path});
  ASSERT_EQ(r.exitCode, 0) << "python3-mido did not run on " << path;
  double midoMicros = std::strtod(r.out.c_str(), nullptr) * 1e6;
  ASSERT_GT(midoMicros, 1e6);

  YMidiSong song;
  ASSERT_EQ(song.LoadFile(testing_support::Wide(path).c_str()), 1);
  double ours = static_cast<double>(song.duration);
  EXPECT_LE(ours, midoMicros + 1.0);
  EXPECT_GE(ours, midoMicros - static_cast<double>(song.endTick) - 1.0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AgainstMidicsv, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(AgainstMidicsv, FixturesHaveWhatTheyAreMeantToShow) {
  // Running status, lyric and text events, tempo changes, 3/8 time and several channels: keep
  // the fixtures honest about what the comparisons above cover.
  YMidiSong waltz, ode, raw;
  ASSERT_EQ(waltz.LoadFile(testing_support::Wide(FixturePath("meadow-waltz.mid")).c_str()), 1);
  ASSERT_EQ(ode.LoadFile(testing_support::Wide(FixturePath("ode-to-joy.mid")).c_str()), 1);
  ASSERT_EQ(raw.LoadFile(testing_support::Wide(FixturePath("ode-to-joy-abc2midi.mid")).c_str()), 1);
  auto count = [](const YMidiSong& s, auto pred) {
    int n = 0;
    for (uint32_t i = 0; i < s.listCount; ++i) {
      for (uint32_t e = 0; e < s.lists[i].eventCount; ++e) n += pred(s.lists[i], s.lists[i].events[e]);
    }
    return n;
  };
  auto isMeta = [](int type) {
    return [type](const YMidiEventList& l, const YMidiEvent& e) {
      return l.channel == kMidiNonChannel && e.status == type;
    };
  };
  EXPECT_GE(count(waltz, isMeta(0x51)), 2);
  EXPECT_GE(count(ode, isMeta(0x51)), 2);
  EXPECT_GE(count(waltz, isMeta(0x05)), 10);
  EXPECT_GE(count(ode, isMeta(0x05)), 10);
  EXPECT_GE(count(raw, isMeta(0x01)), 10);
  EXPECT_EQ(count(waltz,
                  [](const YMidiEventList& l, const YMidiEvent& e) {
                    return l.channel == kMidiNonChannel && e.status == 0x58 && e.data1 == 3 && e.data2 == 3;
                  }),
            1);
  EXPECT_GE(ode.listCount - ode.trackCount, 3u);  // channel lists beyond one per track
  // Programs: 0 then 73 on the melody channel, 32 then 33 on the bass.
  bool mixed = false;
  for (uint32_t i = 0; i < waltz.listCount; ++i) mixed |= waltz.lists[i].program == kMidiMixedPrograms;
  EXPECT_TRUE(mixed);

  // mido's writer leaves out repeated status bytes: the file is shorter than abc2midi's while
  // holding the same note events.
  auto notes = [](const YMidiEventList& l, const YMidiEvent&) { return l.channel >= 0; };
  EXPECT_EQ(count(ode, notes), count(raw, notes));
  EXPECT_LT(ode.dataLength, raw.dataLength);
}

}  // namespace
