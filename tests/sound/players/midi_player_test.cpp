// The MIDI players on the fake device with the real engine and the built bank: the test decides
// when each buffer finishes, and notices are delivered by stepping a virtual-time UI loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/files/AppResource.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/output/MeMixer.h"
#include "sound/players/CYMidiDataPlayer.h"
#include "sound/players/CYMidiFilePlayer.h"
#include "sound/players/MidiFile.h"
#include "sound/players/YMidiSong.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/sound/players/MidiPlayerTestSupport.h"
#include "tests/sound/players/WavePlayerTestSupport.h"

namespace {

using midi_test::Bytes;
using wave_test::LogObserver;
using wave_test::WaitUntil;

constexpr int kRate = 44100;

class MidiPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInResources();
    plat::SetWaveOutSetting("fake");
  }
  void TearDown() override { plat::SetWaveOutSetting(nullptr); }

  // Loads `bytes` into `song` (a copy).
  static void LoadModel(YMidiSong& song, Bytes bytes) { ASSERT_EQ(song.Load(bytes.data(), bytes.size(), 1), 1); }

  ui_loop::VirtualLoop loop;
  plat::FakeWaveOut fake;
  LogObserver observer;
};

TEST_F(MidiPlayers, OpenSynthTakesTheBufferDefaultsAndReleasesAllOnFailure) {
  CYMidiDataPlayer player;
  const struct {
    int count, frames, openedCount, openedFrames;
  } cases[] = {{3, 0, 3, 882}, {1, 882, 2, 882}, {3, 4410, 3, 4410}, {9, 441, 4, 441}};
  for (const auto& c : cases) {
    ASSERT_EQ(player.OpenSynth(u"mgres", kRate, c.count, c.frames), 1);
    EXPECT_TRUE(player.HasSynth());
    EXPECT_EQ(player.GetBufferCount(), c.openedCount);
    EXPECT_EQ(player.GetFramesPerBuffer(), c.openedFrames);
    EXPECT_EQ(fake.Format().channels, 2);
    EXPECT_EQ(fake.Format().bitsPerSample, 16);
  }
  const size_t opens = fake.OpenCount();
  EXPECT_EQ(player.OpenSynth(u"no-such-bank.dls", kRate, 3, 882), 0);
  EXPECT_EQ(player.OpenSynth(u"mgres", 0, 3, 882), 0);
  EXPECT_FALSE(player.HasSynth());
  EXPECT_FALSE(player.IsOpen());
  EXPECT_EQ(fake.OpenCount(), opens);
  fake.SetFailOpen(true);
  EXPECT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 0);
  EXPECT_FALSE(player.HasSynth());
  // Everything refuses without a synthesizer.
  EXPECT_EQ(player.Play(), 0);
  EXPECT_EQ(player.Stop(), 0);
  EXPECT_EQ(player.NoteOn(0, 60, 100), 0);
  EXPECT_EQ(player.Prime(120, 500000), 0);
  YMidiSong song;
  EXPECT_EQ(player.SetSong(&song), 0);
}

TEST_F(MidiPlayers, SongFilesAreDescrambledAndUnknownKindsRefused) {
  CYMidiFilePlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  Bytes plain = midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 960}});
  Bytes bytes = plain;
  ASSERT_EQ(player.LoadSong(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
  EXPECT_EQ(player.GetSongDurationMs(), 1000u);
  Bytes kind3 = plain;
  kind3[8] = 0x03;
  EXPECT_EQ(player.LoadSong(kind3.data(), static_cast<int32_t>(kind3.size())), 0);
  Bytes garbage(40, 0x55);
  EXPECT_EQ(player.LoadSong(garbage.data(), static_cast<int32_t>(garbage.size())), 0);
  EXPECT_EQ(player.LoadFile(u"no-such-song.mid"), 0);
}

TEST_F(MidiPlayers, TheTemplateSongLastsTwoHoursAndLeavesChannelSixteenAudible) {
  uint8_t bytes[CYMidiNotePlayer::kTemplateLength];
  CYMidiNotePlayer::MakeTemplate(bytes, 120, 500000);
  YMidiSong song;
  ASSERT_EQ(song.Load(bytes, sizeof bytes, 1), 1);
  EXPECT_EQ(song.division, 120);
  EXPECT_EQ(song.endTick, 1719300u);
  EXPECT_NEAR(static_cast<double>(song.duration) / 1e6, 7164.0, 2.0);
  bool sawVolume = false;
  for (uint32_t i = 0; i < song.listCount; ++i) {
    const YMidiEventList& list = song.lists[i];
    for (uint32_t e = 0; e < list.eventCount; ++e) {
      if (list.events[e].status == 0xBF && list.events[e].data1 == 7) {
        sawVolume = true;
        EXPECT_EQ(list.events[e].data2, 100);
      }
    }
  }
  EXPECT_TRUE(sawVolume);

  CYMidiNotePlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.Prime(120, 500000), 1);
  EXPECT_NEAR(player.GetSongDurationMs() / 1000.0, 7164.0, 2.0);
  ASSERT_EQ(player.Play(), 1);
  EXPECT_EQ(player.NoteOn(15, 60, 100), 1);
  EXPECT_EQ(player.NoteOn(16, 60, 100), 0);
  EXPECT_EQ(player.NoteOff(15, 60, 0), 1);
  EXPECT_EQ(player.AllSoundOff(), 1);
}

// A song at 120 beats a minute, division 480: events at ticks 0, 480, 960 and 961 on channel 0,
// a tempo change to 250000 at 1920 in the track's non-channel list, and more events after it.
Bytes SchedulerSong() {
  return midi_test::Song(480, {{0, 0}}, {{0, 500000}, {1920, 250000}},
                         {{0, 0, 60, 10}, {480, 0, 62, 10}, {960, 0, 64, 1}, {1920, 0, 65, 10}, {2400, 0, 67, 10}});
}

// The tick of the next event the data player would send from the channel list, or -1.
int64_t NextChannelTick(const YMidiSong& song) {
  for (uint32_t i = 0; i < song.listCount; ++i) {
    const YMidiEventList& l = song.lists[i];
    if (l.channel != 0) continue;
    return l.playerCursor < l.eventCount ? int64_t{l.events[l.playerCursor].tick} : -1;
  }
  return -1;
}

TEST_F(MidiPlayers, AdvanceSendsWhatIsDueAndFollowsTempoChanges) {
  YMidiSong song;
  LoadModel(song, SchedulerSong());
  CYMidiDataPlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  // Whole microseconds per tick, as the scheduler counts: 1041 up to tick 1920, then 520.
  EXPECT_EQ(player.GetDurationMs(), (1920 * 1041 + 490 * 520) / 1000);
  const struct {
    int64_t ms;
    int64_t next;  // tick of the next unsent channel event
  } steps[] = {{0, 10}, {999, 960}, {1000, 961}, {1001, 1920}, {2000, 1930}, {2248, 2400}, {2249, 2410}, {2254, -1}};
  for (const auto& s : steps) {
    EXPECT_EQ(player.Advance(s.ms), 1);
    EXPECT_EQ(NextChannelTick(song), s.next) << s.ms;
  }
  EXPECT_EQ(song.sequences[0].tempo, 250000u);
}

TEST_F(MidiPlayers, MutedListsSendNothingWhileTheTempoStillChanges) {
  YMidiSong song;
  LoadModel(song, SchedulerSong());
  CYMidiDataPlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  for (uint32_t i = 0; i < song.listCount; ++i) {
    if (song.lists[i].channel == 0) song.lists[i].flags |= kMidiListMuted;
  }
  player.Advance(3000);
  EXPECT_EQ(NextChannelTick(song), 0);
  EXPECT_EQ(song.sequences[0].tempo, 250000u);
}

TEST_F(MidiPlayers, TheDataPlayerSeeksForwardOnly) {
  YMidiSong song;
  LoadModel(song, midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 480 * 20}}));  // 10 s
  CYMidiDataPlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  ASSERT_EQ(player.SeekMs(5000), 1);
  EXPECT_NEAR(player.GetPositionMs(), 5008, 1);  // in 16 ms steps
  ASSERT_EQ(player.SeekMs(1000), 1);
  EXPECT_NEAR(player.GetPositionMs(), 5008, 1);
  // Beyond the end the seek stops at the end: tick 9600 at 1041 us a tick, rounded up to a ms.
  ASSERT_EQ(player.SeekTick(1000000), 1);
  EXPECT_EQ(player.GetPositionMs(), 9994);
  // A paused player stays paused at the new place with nothing filled.
  ASSERT_EQ(player.SetSong(&song), 1);
  ASSERT_EQ(player.Play(), 1);
  ASSERT_EQ(player.Pause(), 1);
  ASSERT_EQ(player.SeekMs(2000), 1);
  EXPECT_EQ(player.GetState(), kWavePaused);
  // From the 60 ms the fills of Play reached, in 16 ms steps.
  EXPECT_GE(player.GetPositionMs(), 2000);
  EXPECT_LT(player.GetPositionMs(), 2016);
  EXPECT_EQ(player.GetRenderedFrames() * 1000 / kRate, player.GetPositionMs());  // nothing filled since
}

TEST_F(MidiPlayers, TheDataPlayerReportsTheEndOnceAndStops) {
  YMidiSong song;
  LoadModel(song, midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 48}}));  // 50 ms
  CYMidiDataPlayer player;
  player.SetObserver(&observer);
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  ASSERT_EQ(player.Play(), 1);  // fills 0, 20 and 40 ms
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(fake.CompleteNext());
  ASSERT_TRUE(WaitUntil([&] { return player.GetPositionMs() >= 60; }));
  loop.pump.RunFor(100);
  EXPECT_EQ(observer.Count(kWaveNoticeFinished), 1);
  EXPECT_EQ(player.GetState(), kWaveStopped);
}

TEST_F(MidiPlayers, AnEndNoticeOfAnEarlierSongIsDropped) {
  YMidiSong first, second;
  LoadModel(first, midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 10}}));
  LoadModel(second, midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 4800}}));
  CYMidiDataPlayer player;
  player.SetObserver(&observer);
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.SetSong(&first), 1);
  ASSERT_EQ(player.Play(), 1);  // the second fill finds the end and posts after 50 ms
  ASSERT_EQ(player.SetSong(&second), 1);
  ASSERT_EQ(player.Play(), 1);
  loop.pump.RunFor(200);
  EXPECT_EQ(observer.Count(kWaveNoticeFinished), 0);
  EXPECT_EQ(player.GetState(), kWavePlaying);
}

TEST_F(MidiPlayers, TheFilePlayerReportsTheEndOnceAndAgainAfterPlay) {
  Bytes bytes = midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 48}});  // 50 ms
  CYMidiFilePlayer player;
  player.SetObserver(&observer);
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.LoadSong(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
  for (int round = 1; round <= 2; ++round) {
    ASSERT_EQ(player.Play(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(fake.CompleteNext());
    ASSERT_TRUE(WaitUntil([&] { return player.GetPositionMs() >= 60; }));
    loop.pump.RunFor(10);
    EXPECT_EQ(observer.Count(kWaveNoticeFinished), round);
    EXPECT_EQ(player.GetState(), kWaveStopped);
  }
}

TEST_F(MidiPlayers, StopThenPlayRefillsAndPlayAfterPauseResumes) {
  Bytes bytes = midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 4800}});
  CYMidiFilePlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.LoadSong(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
  ASSERT_EQ(player.Play(), 1);
  EXPECT_EQ(player.GetRenderedFrames(), 3 * 882);
  ASSERT_EQ(player.Pause(), 1);
  EXPECT_EQ(player.Pause(), 1);
  ASSERT_EQ(player.Play(), 1);
  EXPECT_EQ(player.GetRenderedFrames(), 3 * 882);  // the queued buffers stay
  ASSERT_EQ(player.Stop(), 1);
  EXPECT_EQ(player.GetRenderedFrames(), 0);
  ASSERT_EQ(player.Play(), 1);
  EXPECT_EQ(player.GetRenderedFrames(), 3 * 882);
}

TEST_F(MidiPlayers, DestroyedRightAfterASeek) {
  YMidiSong song;
  LoadModel(song, midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 4800}}));
  {
    CYMidiDataPlayer player;
    player.SetObserver(&observer);
    ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
    ASSERT_EQ(player.SetSong(&song), 1);
    ASSERT_EQ(player.Play(), 1);
    ASSERT_EQ(player.SeekMs(1000), 1);
  }
  loop.pump.RunFor(200);
  EXPECT_EQ(observer.Count(kWaveNoticePosition), 0);
}

}  // namespace

namespace {

// The largest sample of what the device has played.
int PlayedPeak(const plat::FakeWaveOut& fake) {
  std::vector<int16_t> played(fake.PlayedSize() / 2);
  fake.CopyPlayed(0, reinterpret_cast<uint8_t*>(played.data()), played.size() * 2);
  int peak = 0;
  for (int16_t v : played) peak = std::max(peak, std::abs(int{v}));
  return peak;
}

TEST_F(MidiPlayers, NotesSentWhileNothingPlaysAreDroppedByStopAndSetSong) {
  YMidiSong song;
  LoadModel(song, midi_test::Song(480, {{0, 0}}, {}, {}, 4800));  // silent for 5 s
  CYMidiDataPlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  for (int flushBy = 0; flushBy < 3; ++flushBy) {
    ASSERT_EQ(player.SetSong(&song), 1);
    for (int key = 60; key < 64; ++key) ASSERT_EQ(player.NoteOn(0, key, 120), 1);
    if (flushBy == 0) {
      ASSERT_EQ(player.Stop(), 1);
    }
    if (flushBy == 1) {
      ASSERT_EQ(player.SetSong(&song), 1);
    }
    fake.ClearPlayed();
    ASSERT_EQ(player.Play(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(fake.CompleteNext());
    if (flushBy < 2) {
      EXPECT_EQ(PlayedPeak(fake), 0) << flushBy;
    } else {
      EXPECT_GT(PlayedPeak(fake), 1000);  // kept: they sound once play begins
    }
    ASSERT_EQ(player.Stop(), 1);
  }
}

TEST_F(MidiPlayers, SeekTickSendsNoNoteOnTheWayAndTheTicksOwnInTheFirstFill) {
  // A note held from tick 0 to 1920 and another at 960 (999.36 ms at 1041 us a tick).
  const struct {
    uint32_t secondNote;  // 0: none
    bool sounds;
  } cases[] = {{0, false}, {960, true}};
  for (const auto& c : cases) {
    std::vector<midi_test::Note> notes{{0, 0, 60, 1920}};
    if (c.secondNote) notes.push_back({c.secondNote, 0, 64, 480});
    YMidiSong song;
    LoadModel(song, midi_test::Song(480, {{0, 0}}, {}, notes, 480));
    CYMidiDataPlayer player;
    ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
    ASSERT_EQ(player.SetSong(&song), 1);
    ASSERT_EQ(player.SeekTick(960), 1);
    EXPECT_EQ(player.GetPositionMs(), 1000);
    fake.ClearPlayed();
    ASSERT_EQ(player.Play(), 1);
    ASSERT_TRUE(fake.CompleteNext());  // the first 20 ms after the seek
    if (c.sounds) {
      EXPECT_GT(PlayedPeak(fake), 1000) << "the note at the tick sounds in the first fill";
    } else {
      EXPECT_EQ(PlayedPeak(fake), 0) << "the note held since tick 0 was not chased";
    }
    ASSERT_EQ(player.Stop(), 1);
  }
}

// Division 1 at the default tempo: 500 ms a tick. A note at tick 8700 sounds at 4350 s, past
// 2^32 microseconds (about 71.6 minutes); the song ends at tick 8720.
TEST_F(MidiPlayers, TheDataPlayersClockRunsOnPastSeventyOneMinutes) {
  YMidiSong song;
  LoadModel(song, midi_test::Song(1, {{0, 0}}, {}, {{0, 0, 60, 1}, {8700, 0, 64, 10}}, 10));
  CYMidiDataPlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  EXPECT_EQ(player.GetDurationMs(), 4360000);
  ASSERT_EQ(player.SeekTick(8700), 1);
  EXPECT_EQ(player.GetPositionMs(), 4350000);
  const int64_t seekFrame = int64_t{4350000} * kRate / 1000;
  EXPECT_EQ(player.GetRenderedFrames(), seekFrame);
  fake.ClearPlayed();
  ASSERT_EQ(player.Play(), 1);
  ASSERT_TRUE(fake.CompleteNext());
  // The first fill's clock is the tick's time, so the note there is sent and sounds.
  EXPECT_GT(PlayedPeak(fake), 1000);
  ASSERT_TRUE(WaitUntil([&] { return player.GetRenderedFrames() == seekFrame + 4 * 882; }));
  EXPECT_EQ(player.GetPositionMs(), (seekFrame + 882) * 1000 / kRate);
  ASSERT_EQ(player.Stop(), 1);
}

// Exposes the engine's song player, and through it the engine's output mixer.
class EngineProbe : public CYMidiFilePlayer {
 public:
  MeMixer* OutputMixer() const { return reinterpret_cast<MePlayerHandle*>(SongPlayer())->mixer->output; }
};

TEST_F(MidiPlayers, EngineEventsPostedWhileRenderingAreDeliveredAfterEachBuffer) {
  // Every mix pass calls the listener at once and posts its tick to the engine's event queue,
  // which has no worker of its own. Ticks still queued at the end are delivered when the mixer
  // closes: the counts outlive the player.
  struct Counts {
    std::atomic<int> passes{0};
    std::atomic<int> ticks{0};
  } counts;
  Bytes bytes = midi_test::Song(480, {{0, 0}}, {}, {{0, 0, 60, 4800}});
  EngineProbe player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.LoadSong(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
  MeMixer* mixer = player.OutputMixer();
  me_mixer_set_listener(
      mixer, [](void* u, const void*, const MeSampleFormat*, int32_t) { ++static_cast<Counts*>(u)->passes; }, &counts);
  me_mixer_set_tick(
      mixer, [](void* u) { ++static_cast<Counts*>(u)->ticks; }, &counts, 1);
  ASSERT_EQ(player.Play(), 1);  // three buffers rendered on this thread
  EXPECT_GT(counts.passes.load(), 0);
  EXPECT_EQ(counts.ticks.load(), counts.passes.load());
  for (int buffer = 1; buffer <= 3; ++buffer) {
    const int64_t before = player.GetRenderedFrames();
    ASSERT_TRUE(fake.CompleteNext());
    // The count moves after the buffer's ticks were dispatched, on the wave thread.
    ASSERT_TRUE(WaitUntil([&] { return player.GetRenderedFrames() > before; }));
    EXPECT_EQ(counts.ticks.load(), counts.passes.load()) << buffer;
  }
  ASSERT_EQ(player.Stop(), 1);
  me_mixer_set_tick(mixer, nullptr, nullptr, 0);
  me_mixer_set_listener(mixer, nullptr, nullptr);
}

}  // namespace
