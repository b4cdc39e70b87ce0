// The game's player with the real engine and wave thread on the fake device: buffers are
// completed one at a time, and what the feed pushes and the scheduler sends is read back from the
// ring and the song's cursors.
#include "scene/game/CMgMidiPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/files/AppResource.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "scene/game/CMgMidiNotePool.h"
#include "sound/players/YMidiSong.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/sound/players/MidiPlayerTestSupport.h"
#include "tests/sound/players/WavePlayerTestSupport.h"

namespace {

using midi_bytes::Bytes;
using wave_test::WaitUntil;

class MgMidiPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInResources();
    plat::SetWaveOutSetting("fake");
    pool = new CMgMidiNotePool;
    pool->EnableRefCount();
    player.SetNotePool(pool);
  }
  void TearDown() override { plat::SetWaveOutSetting(nullptr); }

  void Load(const Bytes& bytes) {
    Bytes copy = bytes;
    ASSERT_EQ(song.Load(copy.data(), copy.size(), 1), 1);
  }
  YMidiEventList* ChannelList(int channel) {
    for (uint32_t i = 0; i < song.listCount; ++i) {
      if (song.lists[i].channel == channel) return &song.lists[i];
    }
    return nullptr;
  }
  // Lets one buffer finish and waits until the wave thread has filled the next.
  void Step() {
    const int64_t before = player.GetRenderedFrames();
    ASSERT_TRUE(fake.CompleteNext());
    ASSERT_TRUE(WaitUntil([&] { return player.GetRenderedFrames() > before; }));
  }

  ui_loop::VirtualLoop loop;
  plat::FakeWaveOut fake;
  YMidiSong song;
  CMgMidiNotePool* pool = nullptr;
  CMgMidiPlayer player;  // last: goes first
};

TEST_F(MgMidiPlayerTest, TheLeadInAddsTheQueuedOutput) {
  ASSERT_EQ(player.OpenSynth(), 1);
  EXPECT_EQ(player.GetBufferCount(), 3);
  EXPECT_EQ(player.GetFramesPerBuffer(), 882);
  player.SetLeadIn(1063);
  EXPECT_EQ(player.GetLeadIn(), 1123u);
}

// The player's part on channel 0 and the accompaniment on channel 1, a note each every 500 ms.
TEST_F(MgMidiPlayerTest, TheFeedRunsALeadInAheadOfTheAccompaniment) {
  std::vector<midi_test::Note> notes;
  for (uint32_t t = 0; t < 480 * 8; t += 480) {
    notes.push_back({t, 0, 60, 240});
    notes.push_back({t, 1, 48, 240});
  }
  Load(midi_test::Song(480, {{0, 0}, {1, 32}}, {{0, 500000}}, notes));
  ChannelList(0)->playMark = 1;
  ASSERT_EQ(player.OpenSynth(), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  player.SetLeadIn(1063);
  ASSERT_EQ(player.Play(), 1);
  std::vector<MidiNoteEvent> fed;
  const YMidiEventList* accompaniment = ChannelList(1);
  while (player.GetRenderedFrames() < 44100 * 3) {
    Step();
    const int64_t renderedMs = player.GetRenderedFrames() * 1000 / 44100;
    // The last fill ran at renderedMs - 20: before the lead-in nothing of the accompaniment.
    if (renderedMs - 20 < 1123) {
      EXPECT_EQ(accompaniment->playerCursor, 0u) << renderedMs;
    }
    for (MidiNoteEvent e; pool->Pop(&e);) fed.push_back(e);
  }
  EXPECT_GT(accompaniment->playerCursor, 0u);
  ASSERT_GE(fed.size(), 5u);
  for (const MidiNoteEvent& e : fed) {
    EXPECT_EQ(e.eventList, ChannelList(0));
    EXPECT_EQ(e.event->status, 0x90);
    const double ms = e.event->tick * (500000 / 480) / 1000.0;
    EXPECT_GE(e.feedTime, ms);
    EXPECT_LT(e.feedTime, ms + 20);
    EXPECT_EQ(e.beatLength, 480u);
  }
  player.SetSong(&song);
  MidiNoteEvent e;
  EXPECT_EQ(pool->Pop(&e), 0);  // emptied by SetSong
}

// A 3/8 time signature and a tempo change in the track's non-channel list.
TEST_F(MgMidiPlayerTest, TimeSignatureAndTempoReachTheFeedFirst) {
  Bytes track = {0x00, 0xFF, 0x58, 0x04, 0x03, 0x03, 0x18, 0x08};  // 3/8
  midi_bytes::Append(track, {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100});
  midi_bytes::Append(track, {0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90});  // 480: 250000
  midi_bytes::Append(track, {0x83, 0x60, 0x90, 62, 100});                       // 960
  midi_bytes::Append(track, {0x83, 0x60, 0xFF, 0x2F, 0x00});
  Load(midi_bytes::File(0, 480, {track}));
  ChannelList(0)->playMark = 1;
  ASSERT_EQ(player.OpenSynth(), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  player.SetLeadIn(1000);  // 1060
  ASSERT_EQ(player.Play(), 1);
  while (player.GetRenderedFrames() < 44100) Step();
  // The feed has passed the tempo change at 500 ms; the scheduler, 1060 ms behind, keeps its rate.
  const YMidiSequence& seq = song.sequences[0];
  EXPECT_EQ(seq.feedUsPerTick, 250000u / 480);
  EXPECT_EQ(seq.playerUsPerTick, 500000u / 480);
  std::vector<MidiNoteEvent> fed;
  for (MidiNoteEvent e; pool->Pop(&e);) fed.push_back(e);
  ASSERT_EQ(fed.size(), 2u);
  // At tick 0 the channel list, later in the sequence, is fed before the time signature.
  EXPECT_EQ(fed[0].beatLength, 480u);
  EXPECT_EQ(fed[1].beatLength, 240u);
  EXPECT_EQ(fed[1].event->tick, 960u);
  EXPECT_GE(fed[1].feedTime, 500u + 250u);
  EXPECT_LT(fed[1].feedTime, 500u + 250u + 20u);
  while (player.GetRenderedFrames() < 44100 * 2) Step();
  EXPECT_EQ(seq.playerUsPerTick, 250000u / 480);  // the scheduler got there
}

// Division 1 in 3/8, and a tempo on the player's part's own non-channel list whose next gap
// (300 ticks of 14316558 us) passes 32 bits of microseconds by 104 us.
TEST_F(MgMidiPlayerTest, ASlowGapADivisionOf1In3_8AndATempoOnThePartsOwnList) {
  Bytes track = {0x00, 0xFF, 0x58, 0x04, 0x03, 0x03, 0x18, 0x08};         // 3/8
  midi_bytes::Append(track, {0x00, 0xC0, 0x00, 0x01, 0x90, 60, 100});     // tick 1: 500 ms
  midi_bytes::Append(track, {0x00, 0xFF, 0x51, 0x03, 0xDA, 0x74, 0x0E});  // 14316558 us a tick
  midi_bytes::Append(track, {0x82, 0x2C, 0x90, 62, 100});                 // tick 301: 71 min on
  midi_bytes::Append(track, {0x00, 0xFF, 0x2F, 0x00});
  Load(midi_bytes::File(0, 1, {track}));
  ChannelList(0)->playMark = 1;
  ChannelList(kMidiNonChannel)->playMark = 1;
  ASSERT_EQ(player.OpenSynth(), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  player.SetLeadIn(1000);  // 1060
  ASSERT_EQ(player.Play(), 1);
  while (player.GetRenderedFrames() < 44100 * 9 / 10) Step();
  // The scheduler, still in its lead-in, has the tempo from the feed.
  EXPECT_EQ(song.sequences[0].playerUsPerTick, 14316558u);
  while (player.GetRenderedFrames() < 44100 * 2) Step();
  std::vector<MidiNoteEvent> fed;
  for (MidiNoteEvent e; pool->Pop(&e);) fed.push_back(e);
  ASSERT_EQ(fed.size(), 1u);  // the note after the gap is an hour away
  EXPECT_EQ(fed[0].event->tick, 1u);
  EXPECT_EQ(fed[0].beatLength, 1u);  // half of 1 in 3/8, never 0
}

// Division 1 at the default tempo: 500 ms a tick. After a seek to tick 8700 (4350 s, past 2^32
// microseconds) the first fill feeds up to that time: the notes at ticks 1 and 8700, not the one
// at 9000.
TEST_F(MgMidiPlayerTest, TheFeedAfterASeekPastSeventyOneMinutesReachesTheSeekTime) {
  Load(midi_test::Song(1, {{0, 0}}, {}, {{1, 0, 60, 1}, {8700, 0, 62, 1}, {9000, 0, 64, 1}}, 10));
  ChannelList(0)->playMark = 1;
  ASSERT_EQ(player.OpenSynth(), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  player.SetLeadIn(1000);
  ASSERT_EQ(player.SeekTick(8700), 1);
  ASSERT_EQ(player.GetRenderedFrames(), int64_t{4350000} * 44100 / 1000);
  ASSERT_EQ(player.Play(), 1);
  Step();
  std::vector<uint32_t> ticks;
  for (MidiNoteEvent e; pool->Pop(&e);) ticks.push_back(e.event->tick);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{1, 8700}));
}

TEST_F(MgMidiPlayerTest, NextFeedListTakesTheLaterListOnEqualTicks) {
  Load(midi_test::Song(480, {}, {}, {{0, 0, 60, 10}, {0, 1, 62, 10}, {0, 2, 64, 10}}));
  song.lists[3].flags |= kMidiListMuted;
  YMidiSequence* seq = &song.sequences[0];
  ASSERT_GE(seq->listCount, 4u);
  // Lists: non-channel, channels 0, 1, 2 in order of appearance; channel 2 muted.
  YMidiEventList* next = MidiNextFeedList(seq);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->channel, 1);
}

TEST_F(MgMidiPlayerTest, APlayingPlayerIsDestroyed) {
  Load(midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 4800}}));
  auto* other = new CMgMidiPlayer;
  other->SetNotePool(pool);
  ASSERT_EQ(other->OpenSynth(), 1);
  ChannelList(0)->playMark = 1;
  ASSERT_EQ(other->SetSong(&song), 1);
  ASSERT_EQ(other->Play(), 1);
  ASSERT_TRUE(fake.CompleteNext());
  delete other;  // with the wave thread still filling
  EXPECT_EQ(pool->GetRefCount(), 1);
}

}  // namespace
