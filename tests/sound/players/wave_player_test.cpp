// The wave player on the fake device: the test decides when each buffer finishes, and notices
// are delivered by stepping a virtual-time UI loop.
#include "sound/players/CYWavePlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "platform/audio/WavePacer.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/sound/players/WavePlayerTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

using wave_test::LogObserver;
using wave_test::RampPlayer;
using wave_test::WaitUntil;

constexpr int kRate = 44100;
// 882 / 44100 = 0.02 s. In 16-bit stereo a frame is 4 bytes, so a full buffer holds 3528 bytes.
constexpr int kFrames = 882;  // 20 ms

// Members are destroyed in reverse order, so the player, declared last, goes before the observer,
// the device and the loop it works with. TearDown relies on the same order when it resets the
// player first.
class WavePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setting is looked up when a player opens, so a test may still change it after this
    // point, as the one with an unknown backend does.
    plat::SetWaveOutSetting("fake");
    player = std::make_unique<RampPlayer>();
    player->SetObserver(&observer);
  }
  void TearDown() override {
    player.reset();
    plat::SetWaveOutSetting(nullptr);
  }

  bool OpenGame() { return player->Open(2, 16, kRate, 3, kFrames) == 1; }
  // Lets the buffer at the device finish and waits until the player has refilled (`fills`).
  void CompleteAndWaitFills(int fills) {
    // The refill happens some time after the buffer completes, hence the wait. `fills` keeps
    // counting over stops and seeks, so callers pass the running total, not the number since the
    // last call.
    ASSERT_TRUE(fake.CompleteNext());
    ASSERT_TRUE(WaitUntil([&] { return player->fills.load() >= fills; }));
  }
  // Lets the buffer finish and waits until the position has reached `ms`.
  void CompleteAndWaitPosition(int64_t ms) {
    ASSERT_TRUE(fake.CompleteNext());
    ASSERT_TRUE(WaitUntil([&] { return player->GetPositionMs() >= ms; }));
  }

  ui_loop::VirtualLoop loop;
  plat::FakeWaveOut fake;
  LogObserver observer;
  std::unique_ptr<RampPlayer> player;
};

TEST_F(WavePlayerTest, BufferCountIsClampedToTwoToFour) {
  const struct {
    int asked;
    int opened;
  } cases[] = {{-1, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {64, 4}};
  for (const auto& c : cases) {
    ASSERT_EQ(player->Open(2, 16, kRate, c.asked, kFrames), 1) << c.asked;
    EXPECT_EQ(player->GetBufferCount(), c.opened) << c.asked;
    EXPECT_EQ(player->GetFramesPerBuffer(), kFrames);
    // The same player is reopened for each case, so the count has to start from 0 again. Play
    // fills every buffer of the ring once before anything completes, which makes the count equal
    // the ring size.
    player->fills = 0;
    ASSERT_EQ(player->Play(), 1);
    EXPECT_EQ(player->fills.load(), c.opened) << c.asked;
    player->Close();
  }
}

TEST_F(WavePlayerTest, OpenDefaultOpensThreeBuffersOfATenthOfASecond) {
  ASSERT_EQ(player->OpenDefault(2, 16, kRate), 1);
  EXPECT_EQ(player->GetBufferCount(), 3);
  // 44100 / 10 = 4410 frames. The format follows from the arguments: 2 channels of 2 bytes make a
  // block of 4, and 44100 * 4 = 176400 bytes a second.
  EXPECT_EQ(player->GetFramesPerBuffer(), 4410);
  plat::WaveFormat f = fake.Format();
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(f.sampleRate, 44100u);
  EXPECT_EQ(f.blockAlign, 4);
  EXPECT_EQ(f.avgBytesPerSec, 176400u);
}

TEST_F(WavePlayerTest, ZeroOrNegativeParametersAreRefused) {
  // The last row has no zero or negative value, but one channel of 4 bits makes a frame smaller
  // than a whole byte.
  const int cases[][4] = {{2, 16, 0, kFrames},    {2, 16, kRate, 0},    {0, 16, kRate, kFrames},
                          {2, 0, kRate, kFrames}, {2, 16, -1, kFrames}, {1, 4, kRate, kFrames}};
  for (const auto& c : cases) {
    EXPECT_EQ(player->Open(c[0], c[1], c[2], 3, c[3]), 0);
    EXPECT_FALSE(player->IsOpen());
  }
  // The parameters are turned down before the device is asked to open.
  EXPECT_EQ(fake.OpenCount(), 0u);
}

TEST_F(WavePlayerTest, WithoutADeviceOpenFailsAndTheClosedPlayerRefusesEverything) {
  fake.SetFailOpen(true);
  EXPECT_EQ(player->Open(2, 16, kRate, 3, kFrames), 0);
  EXPECT_FALSE(player->IsOpen());
  EXPECT_EQ(player->Play(), 0);
  EXPECT_EQ(player->Pause(), 0);
  EXPECT_EQ(player->Stop(), 0);
  EXPECT_EQ(player->SeekFrame(0), 0);
  player->Close();
  // Notices take 50 ms to arrive, so 200 ms is ample to show that closing a player that never
  // opened posts none.
  loop.pump.RunFor(200);
  EXPECT_TRUE(observer.codes.empty());

  plat::SetWaveOutSetting("nosuchbackend");
  // The device would open again now, which leaves the unknown backend name as the only cause of
  // failure.
  fake.SetFailOpen(false);
  EXPECT_EQ(player->Open(2, 16, kRate, 3, kFrames), 0);
}

TEST_F(WavePlayerTest, OpenedAndClosedNoticesFollowAfterFiftyMilliseconds) {
  ASSERT_TRUE(OpenGame());
  // Stepping 49 ms and then 1 ms pins the delay exactly: a notice that came early would show up at
  // the first check.
  loop.pump.RunFor(49);
  EXPECT_TRUE(observer.codes.empty());
  loop.pump.RunFor(1);
  EXPECT_EQ(observer.codes, std::vector<int>{kWaveNoticeOpened});
  player->Close();
  player->Close();  // closing a closed player does nothing
  loop.pump.RunFor(50);
  EXPECT_EQ(observer.codes, (std::vector<int>{kWaveNoticeOpened, kWaveNoticeClosed}));
  EXPECT_EQ(fake.CloseCount(), 1u);
}

TEST_F(WavePlayerTest, PlayedBytesAreTheFilledOnesInRingOrder) {
  ASSERT_TRUE(OpenGame());
  ASSERT_EQ(player->Play(), 1);
  EXPECT_EQ(player->fills.load(), 3);
  // Play made three fills and each completed buffer adds one, so the totals awaited run from 4 to
  // 10.
  for (int i = 0; i < 7; ++i) CompleteAndWaitFills(4 + i);
  EXPECT_EQ(player->GetPositionMs(), 7 * 20);
  const size_t bytes = 7 * kFrames * 4;
  ASSERT_EQ(fake.PlayedSize(), bytes);
  std::vector<int16_t> played(bytes / 2);
  fake.CopyPlayed(0, reinterpret_cast<uint8_t*>(played.data()), bytes);
  for (size_t i = 0; i < played.size(); ++i) {
    // The ramp numbers samples from 0, so a buffer played twice, dropped or out of order shows as
    // a jump at a multiple of 882 * 2 = 1764.
    ASSERT_EQ(static_cast<uint16_t>(played[i]), static_cast<uint16_t>(i)) << i;
  }
}

TEST_F(WavePlayerTest, ProgressMarksMoveByASecondWithOneNoticePerDoneMessage) {
  // 1000 Hz mono: a buffer of 500 frames is 500 ms.
  ASSERT_EQ(player->Open(1, 16, 1000, 2, 500), 1);
  loop.pump.RunFor(50);
  observer.codes.clear();
  ASSERT_EQ(player->Play(), 1);
  // A notice comes when the position passes the mark, not when it reaches it. 500 passes 0 and the
  // mark goes to 1000; 1000 only reaches it; 1500 passes it and the mark goes to 2000; 2000 only
  // reaches that; 2500 gives the third notice.
  const struct {
    int64_t position;
    int notices;
  } steps[] = {{500, 1}, {1000, 1}, {1500, 2}, {2000, 2}, {2500, 3}};
  for (const auto& s : steps) {
    CompleteAndWaitPosition(s.position);
    // Notices are delivered only while the loop is stepped, so it must run before they are
    // counted.
    loop.pump.RunUntilIdle();
    EXPECT_EQ(player->GetPositionMs(), s.position);
    EXPECT_EQ(observer.Count(kWaveNoticePosition), s.notices) << s.position;
  }
  // The first notice came when the mark went from 0 to 1000; exactly 1000 did not move 1000.
  EXPECT_EQ(observer.positions.front(), 500);
}

TEST_F(WavePlayerTest, ALongBufferMovesTheMarkSeveralStepsWithOneNotice) {
  ASSERT_EQ(player->Open(1, 16, 1000, 2, 3500), 1);
  loop.pump.RunFor(50);
  ASSERT_EQ(player->Play(), 1);
  // 3500 ms takes the mark from 0 to 4000 in one go, four steps of a second, yet a single notice
  // is posted.
  CompleteAndWaitPosition(3500);
  loop.pump.RunUntilIdle();
  EXPECT_EQ(observer.Count(kWaveNoticePosition), 1);
  CompleteAndWaitPosition(7000);
  loop.pump.RunUntilIdle();
  // The mark is at 4000 after the first buffer, so the second moves it to 7000: one more notice.
  EXPECT_EQ(observer.Count(kWaveNoticePosition), 2);
}

TEST_F(WavePlayerTest, AZeroFillLeavesTheRingUnqueuedUntilTheNextSeek) {
  ASSERT_TRUE(OpenGame());
  player->fillFrames = 0;
  ASSERT_EQ(player->Play(), 1);
  // The first empty fill ends the refill, so the other two buffers aren't tried. Play still
  // succeeds and the player counts as playing, with nothing at the device.
  EXPECT_EQ(player->fills.load(), 1);
  EXPECT_FALSE(fake.WaitAtDevice(50));
  EXPECT_EQ(player->Play(), 1);  // already playing: nothing tried
  EXPECT_EQ(player->fills.load(), 1);
  // With -1 the fill writes whole buffers again. The seek refills all three, which takes the count
  // from 1 to 4.
  player->fillFrames = -1;
  ASSERT_EQ(player->SeekFrame(0), 1);
  EXPECT_EQ(player->fills.load(), 4);
  CompleteAndWaitFills(5);
  EXPECT_EQ(player->GetPositionMs(), 20);
}

TEST_F(WavePlayerTest, AShortFillPlaysOnlyWhatWasWritten) {
  ASSERT_TRUE(OpenGame());
  // Half a buffer, 441 / 44100 = 10 ms. The position and the played bytes must follow the frames
  // written, not the buffer's capacity.
  player->fillFrames = 441;
  ASSERT_EQ(player->Play(), 1);
  CompleteAndWaitPosition(10);
  EXPECT_EQ(player->GetPositionMs(), 10);
  EXPECT_EQ(fake.PlayedSize(), 441u * 4);
}

TEST_F(WavePlayerTest, AFillThatStopsThePlayerEndsTheRefill) {
  ASSERT_TRUE(OpenGame());
  // The second fill stops the player from inside the refill that Play started. The third buffer
  // must then not be filled, and the one already filled must not stay at the device.
  player->stopAtFill = 2;
  ASSERT_EQ(player->Play(), 1);
  EXPECT_EQ(player->fills.load(), 2);
  EXPECT_EQ(player->GetState(), kWaveStopped);
  EXPECT_FALSE(fake.WaitAtDevice(50));
  ASSERT_EQ(player->Play(), 1);
  // The next Play starts with an empty ring and fills all three buffers: 2 + 3 = 5.
  EXPECT_EQ(player->fills.load(), 5);
  CompleteAndWaitPosition(20);
}

TEST_F(WavePlayerTest, PauseFromStoppedFailsAndStopFromStoppedPostsNothing) {
  ASSERT_TRUE(OpenGame());
  loop.pump.RunFor(50);
  observer.codes.clear();
  EXPECT_EQ(player->Pause(), 0);
  // Stopping an open player that is already stopped succeeds, while a closed player returns 0.
  EXPECT_EQ(player->Stop(), 1);
  loop.pump.RunFor(200);
  EXPECT_TRUE(observer.codes.empty());
  EXPECT_EQ(player->GetState(), kWaveStopped);
}

TEST_F(WavePlayerTest, PauseHoldsTheDeviceAndPlayResumesIt) {
  ASSERT_TRUE(OpenGame());
  ASSERT_EQ(player->Play(), 1);
  // Waiting here makes sure there is a buffer at the device for the pause to hold.
  ASSERT_TRUE(fake.WaitAtDevice(5000));
  ASSERT_EQ(player->Pause(), 1);
  EXPECT_EQ(player->Pause(), 1);
  EXPECT_EQ(player->GetState(), kWavePaused);
  EXPECT_FALSE(fake.CompleteNext(50));  // nothing plays while paused
  ASSERT_EQ(player->Play(), 1);
  EXPECT_EQ(player->GetState(), kWavePlaying);
  CompleteAndWaitFills(4);
  EXPECT_EQ(player->GetPositionMs(), 20);
}

TEST_F(WavePlayerTest, StopEmptiesTheRingSoThatPlayRefills) {
  ASSERT_TRUE(OpenGame());
  ASSERT_EQ(player->Play(), 1);
  CompleteAndWaitFills(4);
  loop.pump.RunFor(50);
  observer.codes.clear();
  ASSERT_EQ(player->Stop(), 1);
  EXPECT_EQ(player->GetState(), kWaveStopped);
  EXPECT_EQ(player->GetPositionMs(), 0);
  EXPECT_GE(fake.FlushCount(), 1u);
  loop.pump.RunFor(50);
  EXPECT_EQ(observer.codes, std::vector<int>{kWaveNoticeStopped});

  ASSERT_EQ(player->Play(), 1);
  // Four fills came before the stop, and the emptied ring takes three more.
  EXPECT_EQ(player->fills.load(), 7);
  // The buffers the stop handed back count for nothing: only the new one moves the position.
  CompleteAndWaitFills(8);
  EXPECT_EQ(player->GetPositionMs(), 20);
  CompleteAndWaitFills(9);
  EXPECT_EQ(player->GetPositionMs(), 40);
}

TEST_F(WavePlayerTest, SeekWhilePlayingRefillsFromTheNewPosition) {
  ASSERT_TRUE(OpenGame());
  ASSERT_EQ(player->Play(), 1);
  CompleteAndWaitFills(4);
  ASSERT_EQ(player->SeekMs(5000), 1);
  EXPECT_EQ(player->GetState(), kWavePlaying);
  EXPECT_EQ(player->GetPositionMs(), 5000);
  EXPECT_EQ(player->fills.load(), 7);
  loop.pump.RunFor(50);
  EXPECT_EQ(observer.codes.back(), kWaveNoticePosition);
  // The seek posts a position notice of its own, so the count is taken after that one has been
  // delivered.
  const int notices = observer.Count(kWaveNoticePosition);
  CompleteAndWaitPosition(5020);
  loop.pump.RunUntilIdle();
  // The mark was set to 5000 by the seek, so 5020 moves it to 6000 with one notice.
  EXPECT_EQ(observer.Count(kWaveNoticePosition), notices + 1);
}

TEST_F(WavePlayerTest, SeekWhilePausedStaysPausedWithAnEmptyRingUntilPlay) {
  // With this set the fill gives frames only while the player is playing. A seek during a pause
  // therefore tries one fill, gets nothing and leaves the ring empty for Play to refill.
  player->onlyWhenPlaying = true;
  ASSERT_TRUE(OpenGame());
  ASSERT_EQ(player->Play(), 1);
  CompleteAndWaitFills(4);
  ASSERT_EQ(player->Pause(), 1);
  const int fills = player->fills.load();
  ASSERT_EQ(player->SeekFrame(0), 1);
  EXPECT_EQ(player->GetState(), kWavePaused);
  EXPECT_EQ(player->GetPositionMs(), 0);
  EXPECT_FALSE(fake.WaitAtDevice(50));
  ASSERT_EQ(player->Play(), 1);
  EXPECT_EQ(player->fills.load(), fills + 1 + 3);  // the paused seek's try, then three
  CompleteAndWaitPosition(20);
  EXPECT_EQ(player->GetPositionMs(), 20);
}

TEST_F(WavePlayerTest, ASeekFarOutIsRefusedRatherThanOverflowing) {
  ASSERT_TRUE(OpenGame());
  EXPECT_EQ(player->SeekFrame(-1), 0);
  EXPECT_EQ(player->SeekFrame(INT64_MAX), 0);
  EXPECT_EQ(player->SeekMs(INT64_MAX / 2), 0);
  // At 44100 Hz the product of milliseconds and rate is 4.41 * 10^17, which still fits in 64 bits,
  // whose limit is about 9.22 * 10^18. INT64_MAX / 2 times the rate does not fit.
  ASSERT_EQ(player->SeekMs(int64_t{10000000000000}), 1);
  EXPECT_EQ(player->GetPositionMs(), int64_t{10000000000000});
}

TEST_F(WavePlayerTest, DestroyingRightAfterASeekOrStopDeliversNothing) {
  for (int variant = 0; variant < 2; ++variant) {
    auto doomed = std::make_unique<RampPlayer>();
    doomed->SetObserver(&observer);
    ASSERT_EQ(doomed->Open(2, 16, kRate, 3, kFrames), 1);
    ASSERT_EQ(doomed->Play(), 1);
    ASSERT_TRUE(fake.CompleteNext());
    if (variant == 0) {
      ASSERT_EQ(doomed->SeekMs(1000), 1);
    } else {
      ASSERT_EQ(doomed->Stop(), 1);
    }
    // 10 ms is shorter than the 50 ms delay, so the notice of the seek or stop is still pending
    // when the player is destroyed. The observer outlives it and would record a late delivery.
    loop.pump.RunFor(10);
    observer.codes.clear();
    doomed.reset();
    loop.pump.RunFor(200);
    EXPECT_TRUE(observer.codes.empty()) << variant;
  }
}

TEST_F(WavePlayerTest, ABrokenDeviceEndsTheRingWithoutHangingThePlayer) {
  ASSERT_TRUE(OpenGame());
  ASSERT_EQ(player->Play(), 1);
  ASSERT_TRUE(fake.WaitAtDevice(5000));
  fake.SetFailPlay(true);
  // The device hands every buffer back; the refill's write is refused, so the ring stops.
  ASSERT_TRUE(WaitUntil([&] { return player->GetPositionMs() == 60; }));
  EXPECT_EQ(player->Stop(), 1);
  player->Close();
  EXPECT_FALSE(player->IsOpen());
}

TEST(WavePlayerRecording, ThePlayerRecordsIntoAWavFileThatPythonReadsBack) {
  ui_loop::VirtualLoop loop;
  plat::InstantPaceClock clock;
  // With the instant clock the recording doesn't have to last a real second. It is set before the
  // player opens and cleared after the player is gone.
  plat::SetWavePaceClock(&clock);
  testing_support::TempDir dir;
  const std::string path = dir.File("take.wav");
  plat::SetWaveOutSetting(("file:" + path).c_str());
  {
    // The inner scope ends the player before Python opens the file, so the recording is finished
    // by then.
    RampPlayer player;
    ASSERT_EQ(player.Open(2, 16, kRate, 3, kFrames), 1);
    ASSERT_EQ(player.Play(), 1);
    ASSERT_TRUE(WaitUntil([&] { return player.GetPositionMs() >= 1000; }));
    ASSERT_EQ(player.Stop(), 1);
    player.Close();
  }
  plat::SetWaveOutSetting(nullptr);
  plat::SetWavePaceClock(nullptr);
  // Every sample must be the next of the ramp, from the first one on.
  const char* script =
      "import sys, wave, struct\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "n = w.getnframes()\n"
      "v = struct.unpack('<%dh' % (2 * n), w.readframes(n))\n"
      "bad = [i for i, x in enumerate(v) if (x & 0xffff) != (i & 0xffff)]\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), n >= 44100, len(bad))\n";
  // The script reads signed samples, so both sides are masked to 16 bits. A second of stereo is
  // 88200 samples, more than 65536, so the ramp wraps and sample 65536 must be 0 again.
  auto result = testing_support::RunProgram({testing_support::kPython, "-c", script, path});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "2 2 44100 True 0\n");
}

}  // namespace
