// The game's player against mido: each row's song is written by tests/scene/game/feed_fixtures.py,
// which also gives every event's time as mido converts its tick. The real player, engine and
// wave thread run on the fake device, one buffer at a time; every Advance records which events
// the feed and the accompaniment's scheduler passed, so each event has the feed clock of the
// buffer that took it. A note of the player's part must reach the ring within one buffer after
// its time, every other event of the part must be sent then too, and an accompaniment event within
// one buffer after its time plus the lead-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/files/AppResource.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "scene/game/CMgMidiNotePool.h"
#include "scene/game/CMgMidiPlayer.h"
#include "scene/game/SongPart.h"
#include "songs/SongInfo.h"
#include "sound/players/YMidiSong.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/sound/players/WavePlayerTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr uint32_t kBufferMs = 20;
constexpr uint32_t kFallMs = 1063;
constexpr int kNever = -1;

// Notes for every list which feed clock took each event, through the feed and the scheduler.
class RecordingPlayer : public CMgMidiPlayer {
 public:
  void Prepare(YMidiSong* song) {
    m_song = song;
    fedAt.assign(song->listCount, {});
    sentAt.assign(song->listCount, {});
    for (uint32_t i = 0; i < song->listCount; ++i) {
      fedAt[i].assign(song->lists[i].eventCount, kNever);
      sentAt[i].assign(song->lists[i].eventCount, kNever);
    }
    m_fed.assign(song->listCount, 0);
    m_sent.assign(song->listCount, 0);
  }
  int Advance(int64_t songMs) override {
    const int result = CMgMidiPlayer::Advance(songMs);
    for (uint32_t i = 0; m_song && i < m_song->listCount; ++i) {
      const YMidiEventList& list = m_song->lists[i];
      for (; m_fed[i] < list.feedCursor; ++m_fed[i]) fedAt[i][m_fed[i]] = static_cast<int>(songMs);
      for (; m_sent[i] < list.playerCursor; ++m_sent[i]) sentAt[i][m_sent[i]] = static_cast<int>(songMs);
    }
    return result;
  }

  std::vector<std::vector<int>> fedAt, sentAt;

 private:
  YMidiSong* m_song = nullptr;
  std::vector<uint32_t> m_fed, m_sent;
};

struct Expected {
  bool meta = false;
  int track = 0, channel = 0;
  uint32_t tick = 0;
  int status = 0, data1 = 0, data2 = 0;
  double ms = 0;
  uint32_t beat = 0;
};

std::vector<Expected> ParseReference(const std::string& text) {
  std::vector<Expected> out;
  std::istringstream in(text);
  for (std::string kind; in >> kind;) {
    Expected e;
    if (kind == "E") {
      in >> e.track >> e.channel >> e.tick >> e.status >> e.data1 >> e.data2 >> e.ms >> e.beat;
    } else {
      e.meta = true;
      e.channel = kMidiNonChannel;
      in >> e.track >> e.tick >> e.status >> e.ms;
    }
    out.push_back(e);
  }
  return out;
}

struct FeedRow {
  const char* name;  // the fixture script's row
  int chn;
  std::vector<int> userChannels;
  int prg, track;  // the song's after the part is chosen
  size_t playerNotes;
};
void PrintTo(const FeedRow& row, std::ostream* os) { *os << row.name; }

class FeedAgainstMido : public ::testing::TestWithParam<FeedRow> {
 protected:
  void SetUp() override {
    RegisterBuiltInResources();
    plat::SetWaveOutSetting("fake");
    pool = new CMgMidiNotePool;
    pool->EnableRefCount();
    player.SetNotePool(pool);
  }
  void TearDown() override { plat::SetWaveOutSetting(nullptr); }

  YMidiEventList* ListOf(int track, int channel) {
    const YMidiTrack& t = song.tracks[track];
    for (uint32_t i = 0; i < t.listCount; ++i)
      if (t.lists[i].channel == channel) return &t.lists[i];
    return nullptr;
  }
  size_t IndexOf(const YMidiEventList* list) const { return static_cast<size_t>(list - song.lists); }

  ui_loop::VirtualLoop loop;
  plat::FakeWaveOut fake;
  testing_support::TempDir dir;
  YMidiSong song;
  CMgMidiNotePool* pool = nullptr;
  RecordingPlayer player;  // last: goes first
};

TEST_P(FeedAgainstMido, EveryEventWithinOneBufferOfItsTime) {
  const FeedRow& row = GetParam();
  const std::string path = dir.File(std::string(row.name) + ".mid");
  testing_support::ProgramResult made = testing_support::RunProgram(
      {testing_support::kPython, testing_support::SourcePath("tests/scene/game/feed_fixtures.py"), row.name, path});
  ASSERT_EQ(made.exitCode, 0) << "python3-mido did not write the fixture: " << made.out;
  const std::vector<Expected> expected = ParseReference(made.out);
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(song.LoadFile(testing_support::Wide(path).c_str()), 1);

  ASSERT_EQ(player.OpenSynth(), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  player.SetLeadIn(kFallMs);
  const uint32_t leadIn = player.GetLeadIn();
  ASSERT_EQ(leadIn, kFallMs + 60);
  SongInfo info;
  info.chn = row.chn;
  for (int n : row.userChannels) ASSERT_EQ(info.AddUserChannel(n), 1);
  ChooseSongPart(&info, &song);
  EXPECT_EQ(info.prg, row.prg);
  EXPECT_EQ(info.track, row.track);
  player.Prepare(&song);
  ASSERT_EQ(player.Play(), 1);

  // Until the accompaniment has passed the song's end, draining the ring as the game would.
  std::vector<MidiNoteEvent> ring;
  const int64_t endFrames = (player.GetDurationMs() + leadIn + 3 * kBufferMs) * CMgMidiPlayer::kRate / 1000;
  while (player.GetRenderedFrames() < endFrames) {
    const int64_t before = player.GetRenderedFrames();
    ASSERT_TRUE(fake.CompleteNext());
    ASSERT_TRUE(wave_test::WaitUntil([&] { return player.GetRenderedFrames() > before; }));
    for (MidiNoteEvent e; pool->Pop(&e);) ring.push_back(e);
  }
  ASSERT_EQ(player.Stop(), 1);

  // Event k of a list in file order is the k-th line of its track and channel.
  std::vector<uint32_t> seen(song.listCount, 0);
  struct Pushed {
    const YMidiEvent* event;
    const YMidiEventList* list;
    uint32_t tick;
    double ms;
    uint32_t beat;
  };
  std::vector<Pushed> wanted;
  int accompaniment = 0;
  for (const Expected& e : expected) {
    YMidiEventList* list = ListOf(e.track, e.channel);
    ASSERT_NE(list, nullptr) << e.track << " " << e.channel;
    const size_t l = IndexOf(list);
    // Meta events sit in the list between the channel events: find this one from the last.
    uint32_t k = seen[l];
    while (k < list->eventCount && (list->events[k].tick != e.tick || list->events[k].status != e.status)) ++k;
    ASSERT_LT(k, list->eventCount) << "tick " << e.tick;
    seen[l] = k + 1;
    const YMidiEvent& event = list->events[k];
    SCOPED_TRACE(::testing::Message() << "track " << e.track << " channel " << e.channel << " tick " << e.tick
                                      << " status " << e.status << " at " << e.ms << " ms");
    if (e.meta) {
      wanted.push_back({&event, list, e.tick, e.ms, 0});
      continue;
    }
    ASSERT_EQ(event.data1, e.data1);
    ASSERT_EQ(event.data2, e.data2);
    if (list->playMark == 1) {
      // The feed passes it within one buffer after its time; the scheduler never sends it.
      EXPECT_GE(player.fedAt[l][k], e.ms);
      EXPECT_LT(player.fedAt[l][k], e.ms + kBufferMs);
      EXPECT_EQ(player.sentAt[l][k], kNever);
      if ((e.status & 0xF0) == 0x90 && e.data2 > 0) wanted.push_back({&event, list, e.tick, e.ms, e.beat});
    } else {
      ++accompaniment;
      EXPECT_GE(player.sentAt[l][k] - static_cast<double>(leadIn), e.ms);
      EXPECT_LT(player.sentAt[l][k] - static_cast<double>(leadIn), e.ms + kBufferMs);
    }
  }
  size_t notes = 0;
  for (const Pushed& p : wanted) notes += p.beat ? 1 : 0;
  EXPECT_EQ(notes, row.playerNotes);
  if (row.playerNotes == 0) {
    EXPECT_GT(accompaniment, 0);
  }

  // The ring holds exactly those, in feed order: by tick, the later list first on equal ticks.
  std::stable_sort(wanted.begin(), wanted.end(), [&](const Pushed& a, const Pushed& b) {
    return a.tick != b.tick ? a.tick < b.tick : IndexOf(a.list) > IndexOf(b.list);
  });
  ASSERT_EQ(ring.size(), wanted.size());
  for (size_t i = 0; i < ring.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "pushed " << i << " tick " << wanted[i].tick);
    EXPECT_EQ(ring[i].event, wanted[i].event);
    EXPECT_EQ(ring[i].eventList, wanted[i].list);
    EXPECT_EQ(ring[i].sequence, &song.sequences[0]);
    EXPECT_GE(ring[i].feedTime, wanted[i].ms);
    EXPECT_LT(ring[i].feedTime, wanted[i].ms + kBufferMs);
    if (wanted[i].beat) {
      EXPECT_EQ(ring[i].beatLength, wanted[i].beat);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FeedAgainstMido,
    ::testing::Values(
        // Lists: the non-channel list, channel 0 (program 5), channel 1.
        FeedRow{"tempo", 1, {}, 5, 0, 24},
        FeedRow{"signatures", 1, {}, 0, 0, 22},
        // Channel 0 in tracks 1 and 2, channel 1 in track 2: the first two channel lists.
        FeedRow{"equal_ticks", -1, {1, 2}, 10, 0, 40},
        FeedRow{"all_channels", kAllEventLists, {}, -1, -1, 30},
        // chn names channel 0; the user channels take the second channel list alone.
        FeedRow{"three_channels", 1, {2}, 50, 1, 20},
        FeedRow{"three_channels", -1, {1, 2}, 40, 0, 30},
        FeedRow{"no_part", -1, {}, -1, -1, 0}),
    [](const ::testing::TestParamInfo<FeedRow>& info) {
      std::string name = info.param.name;
      for (int n : info.param.userChannels) name += "_" + std::to_string(n);
      return name;
    });

}  // namespace
