// The media-file player on GStreamer, in real time: a one-second WAV made by sox plays through a
// synced fake audio sink (no sound card needed) on a headless window system. A build without
// GStreamer skips these and checks that nothing opens.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/window/Clock.h"
#include "tests/sound/players/MediaPlayerHarness.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

using media_test::RecordingListener;
using testing_support::Wide;

class MediaPlayerGStreamerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plat::MediaBackendBuiltIn("gstreamer")) {
      GTEST_SKIP() << "built without GStreamer (the TINKLA_GSTREAMER option is off)";
    }
    tone = dir.File("tone.wav");
    ASSERT_TRUE(
        testing_support::RunOk({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "1", "sine", "440"}));
    player.SetListener(&listener);
  }

  // Runs the UI loop as the program does until `done` holds; false when it did not in time.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Wakes the wait now and then, so that the deadline is looked at.
    uint32_t guard = loop.queue.StartTimer(20, nullptr);
    plat::Message msg;
    while (!done() && std::chrono::steady_clock::now() < deadline && loop.queue.Get(&msg)) {
      loop.queue.Dispatch(msg);
    }
    loop.queue.StopTimer(guard);
    return done();
  }
  void RunFor(std::chrono::milliseconds span) {
    RunUntil([] { return false; }, span);
  }

  media_test::Harness<plat::SystemClock> loop{"gstreamer:null"};
  testing_support::TempDir dir;
  std::string tone;
  RecordingListener listener;
  CYMediaPlayer player;
};

TEST_F(MediaPlayerGStreamerTest, AOneSecondWavPlaysToOneEndNotice) {
  ASSERT_EQ(player.Create(0, 0), 1);
  ASSERT_EQ(player.Open(Wide(tone).c_str()), 1);
  EXPECT_NEAR(player.GetDurationMs(), 1000, 20);
  EXPECT_EQ(player.GetPositionMs(), 0);

  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(player.Play(), 1);
  ASSERT_TRUE(RunUntil([&] { return listener.Count(YMEDIA_NOTICE_END) > 0; }, std::chrono::seconds(20)));
  // The sink keeps real time: the end cannot come before the second has played.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950));
  EXPECT_GE(listener.Count(YMEDIA_NOTICE_PROGRESS), 1u);
  EXPECT_NEAR(player.GetPositionMs(), 1000, 20);

  RunFor(std::chrono::milliseconds(300));
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_END), 1u);
  EXPECT_EQ(player.GetState(), YMEDIA_PLAYING);
  player.Close();
  EXPECT_EQ(player.GetPositionMs(), -1);
}

TEST_F(MediaPlayerGStreamerTest, LoopingPlaysOnFromTheStartWithoutANotice) {
  ASSERT_EQ(player.Create(0, YMEDIA_LOOP), 1);
  ASSERT_EQ(player.Open(Wide(tone).c_str()), 1);
  ASSERT_EQ(player.SeekMs(700), 1);
  ASSERT_EQ(player.Play(), 1);
  // The last 0.3 s of the first round, then the second round from the start.
  ASSERT_TRUE(RunUntil([&] { return player.GetPositionMs() >= 700; }, std::chrono::seconds(10)));
  ASSERT_TRUE(RunUntil(
      [&] {
        int position = player.GetPositionMs();
        return position >= 0 && position < 600;
      },
      std::chrono::seconds(10)));
  RunFor(std::chrono::milliseconds(100));
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_END), 0u);
  EXPECT_EQ(player.GetState(), YMEDIA_PLAYING);
}

TEST_F(MediaPlayerGStreamerTest, FilesThatCannotBePlayedDoNotOpen) {
  ASSERT_EQ(player.Create(0, 0), 1);
  dir.Write("notes.txt", "this is not a media file\n");
  EXPECT_EQ(player.Open(Wide(dir.File("notes.txt")).c_str()), 0);
  EXPECT_EQ(player.GetState(), YMEDIA_CLOSED);
  EXPECT_EQ(player.Open(Wide(dir.File("missing.wav")).c_str()), 0);
  EXPECT_EQ(player.SeekMs(0), 0);
  ASSERT_EQ(player.Open(Wide(tone).c_str()), 1);
  EXPECT_EQ(player.SeekMs(-5), 0);
}

}  // namespace

namespace {

TEST(MediaPlayerWithoutGStreamerTest, NothingOpens) {
  if (plat::MediaBackendBuiltIn("gstreamer")) GTEST_SKIP() << "built with GStreamer";
  media_test::Harness<plat::SystemClock> loop{"gstreamer"};
  CYMediaPlayer player;
  ASSERT_EQ(player.Create(0, 0), 1);
  EXPECT_EQ(player.Open(u"/media/tune.wav"), 0);
  EXPECT_EQ(player.GetState(), YMEDIA_CLOSED);
}

}  // namespace
