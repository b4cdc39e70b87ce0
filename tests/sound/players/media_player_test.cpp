// The media-file player on the fake graph, a headless window system and the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/files/AppPaths.h"
#include "platform/media/FakeMediaGraph.h"
#include "platform/window/TestPump.h"
#include "tests/sound/players/MediaPlayerHarness.h"

namespace {

using media_test::CommandLog;
using media_test::RecordingListener;
using plat::FakeMediaGraph;

class MediaPlayerTest : public ::testing::Test {
 protected:
  // The script is static and outlasts a test, so it is reset here; a renderOk of false left by one
  // test would otherwise make the next one's Open fail.
  MediaPlayerTest() { FakeMediaGraph::NextScript() = FakeMediaGraph::Script{}; }

  // A created player with a file open on a fresh fake graph.
  FakeMediaGraph* OpenPlayer(uint32_t flags = 0) {
    // Create also returns 1 on a player that already exists, so a test may call this after its own
    // Create; the first create value then stays.
    EXPECT_EQ(player->Create(7, flags), 1);
    EXPECT_EQ(player->Open(u"/media/tune.ogg"), 1);
    return FakeMediaGraph::Latest();
  }

  // Counts the direct children of the main window. The player's notify window is a child of it
  // while a file is open, so the count is 1 when open and 0 when closed.
  size_t NotifyWindows() const {
    size_t n = 0;
    plat::WindowHandle w = plat::FirstChildOf(loop.mainWindow);
    for (; w; w = plat::NextSiblingOf(w)) ++n;
    return n;
  }

  // Members are destroyed in reverse order: the player goes first, while the listener, the pump
  // and the window system it may still use are alive.
  media_test::Harness<plat::VirtualClock> loop{"fake"};
  plat::TestPump pump{loop.queue, loop.clock};
  RecordingListener listener;
  std::unique_ptr<CYMediaPlayer> player{new CYMediaPlayer};
};

TEST_F(MediaPlayerTest, OpensOnlyWhenCreatedAndClosed) {
  EXPECT_EQ(player->Open(u"/media/tune.ogg"), 0);
  ASSERT_EQ(player->Create(7, 0), 1);
  // A second Create succeeds but changes nothing: the value stays 7, not 8.
  EXPECT_EQ(player->Create(8, 0), 1);
  EXPECT_EQ(player->GetCreateValue(), 7u);
  ASSERT_EQ(player->Open(u"/media/tune.ogg"), 1);
  FakeMediaGraph* first = FakeMediaGraph::Latest();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->RenderedPath(), "/media/tune.ogg");
  EXPECT_EQ(player->GetState(), YMEDIA_OPENED);
  ASSERT_EQ(NotifyWindows(), 1u);
  // The notify window: hidden, of no size, of its own class.
  plat::WindowHandle notify = plat::FirstChildOf(loop.mainWindow);
  char className[32];
  ASSERT_TRUE(plat::GetWindowClassName(notify, className, sizeof(className)));
  EXPECT_STREQ(className, "YMediaWndClass");
  EXPECT_FALSE(plat::IsShown(notify));
  plat::Rect rect;
  ASSERT_TRUE(plat::GetWindowRect(notify, &rect));
  EXPECT_EQ(rect.Width(), 0);
  EXPECT_EQ(rect.Height(), 0);

  // Open on an open player is refused before it touches anything: the same graph is still the
  // latest one and the state is unchanged.
  EXPECT_EQ(player->Open(u"/media/other.ogg"), 0);
  EXPECT_EQ(FakeMediaGraph::Latest(), first);
  EXPECT_EQ(player->GetState(), YMEDIA_OPENED);

  player->Close();
  EXPECT_EQ(player->GetState(), YMEDIA_CLOSED);
  EXPECT_EQ(FakeMediaGraph::Latest(), nullptr);
  EXPECT_EQ(NotifyWindows(), 0u);
  EXPECT_EQ(player->Open(u"/media/other.ogg"), 1);
  EXPECT_STREQ(FakeMediaGraph::Latest()->RenderedPath(), "/media/other.ogg");
}

TEST_F(MediaPlayerTest, RelativePathsLieUnderTheProgramFolderAndMayNotLeaveIt) {
  // The program folder is shared by the whole process, so it is put back at the end for the tests
  // that follow.
  const std::u16string saved = GetAppFolder();
  ASSERT_EQ(SetAppFolder(u"/opt/tinkla"), 1);
  ASSERT_EQ(player->Create(0, 0), 1);
  // The backslash is turned into a slash and the folder is put in front, which gives
  // /opt/tinkla/media/tune.wav.
  ASSERT_EQ(player->Open(u"media\\tune.wav"), 1);
  EXPECT_STREQ(FakeMediaGraph::Latest()->RenderedPath(), "/opt/tinkla/media/tune.wav");
  player->Close();
  // Joined to the folder this would name /opt/tune.wav, outside it, so Open refuses.
  EXPECT_EQ(player->Open(u"../tune.wav"), 0);
  EXPECT_EQ(player->Open(u""), 0);
  EXPECT_EQ(player->Open(nullptr), 0);
  SetAppFolder(saved.c_str());
}

TEST_F(MediaPlayerTest, AFileThatCannotBePlayedLeavesThePlayerClosed) {
  // Set before Open, because that is where the player gets its graph and the file is rendered.
  FakeMediaGraph::NextScript().renderOk = false;
  ASSERT_EQ(player->Create(0, 0), 1);
  EXPECT_EQ(player->Open(u"/media/broken.ogg"), 0);
  EXPECT_EQ(player->GetState(), YMEDIA_CLOSED);
  EXPECT_EQ(FakeMediaGraph::Latest(), nullptr);
  // The failed Open leaves neither a graph nor a notify window behind, and the transport calls
  // below return 0 as they do with no file.
  EXPECT_EQ(NotifyWindows(), 0u);
  EXPECT_EQ(player->Play(), 0);
  EXPECT_EQ(player->Pause(), 0);
  EXPECT_EQ(player->Stop(), 0);
}

TEST_F(MediaPlayerTest, PositionAndDurationAreMinusOneUnlessAFileIsOpen) {
  EXPECT_EQ(player->GetPositionMs(), -1);
  EXPECT_EQ(player->GetDurationMs(), -1);
  ASSERT_EQ(player->Create(0, 0), 1);
  EXPECT_EQ(player->GetPositionMs(), -1);
  FakeMediaGraph::NextScript().durationMs = 4321;
  ASSERT_EQ(player->Open(u"/media/tune.ogg"), 1);
  FakeMediaGraph::Latest()->SetPositionMs(250);
  EXPECT_EQ(player->GetPositionMs(), 250);
  EXPECT_EQ(player->GetDurationMs(), 4321);
  FakeMediaGraph::Latest()->SetPositionMs(-1);  // the graph cannot tell
  EXPECT_EQ(player->GetPositionMs(), -1);
  player->Close();
  EXPECT_EQ(player->GetPositionMs(), -1);
  EXPECT_EQ(player->GetDurationMs(), -1);
}

TEST_F(MediaPlayerTest, StatesFollowPlayPauseStopAndClose) {
  FakeMediaGraph* graph = OpenPlayer();
  EXPECT_EQ(player->Pause(), 1);  // not playing: nothing to do
  EXPECT_EQ(player->Stop(), 1);
  // Both calls above report success without reaching the graph, since a player that is only opened
  // has nothing to pause or stop.
  EXPECT_EQ(graph->PauseCalls() + graph->StopCalls(), 0);
  EXPECT_EQ(player->GetState(), YMEDIA_OPENED);

  ASSERT_EQ(player->Play(), 1);
  EXPECT_EQ(player->GetState(), YMEDIA_PLAYING);
  EXPECT_EQ(player->Play(), 1);  // already playing: the graph is not run again
  EXPECT_EQ(graph->RunCalls(), 1);
  EXPECT_EQ(player->Pause(), 1);
  EXPECT_EQ(player->GetState(), YMEDIA_PAUSED);
  EXPECT_FALSE(graph->Running());
  EXPECT_EQ(player->Play(), 1);
  EXPECT_EQ(player->Stop(), 1);
  EXPECT_EQ(player->GetState(), YMEDIA_STOPPED);
  EXPECT_EQ(player->Stop(), 1);
  // The second Stop found the player already stopped, so the graph was stopped once.
  EXPECT_EQ(graph->StopCalls(), 1);
  EXPECT_EQ(player->Play(), 1);
  // Three runs: the first Play, the one after Pause and the one after Stop. The Play made while
  // playing added none.
  EXPECT_EQ(graph->RunCalls(), 3);

  // This changes the live graph's own script, so its next run fails; NextScript would affect a
  // later graph.
  graph->script.runOk = false;
  ASSERT_EQ(player->Pause(), 1);
  EXPECT_EQ(player->Play(), 0);
  // A run that fails leaves the state as it was before Play.
  EXPECT_EQ(player->GetState(), YMEDIA_PAUSED);

  player->Close();  // a paused player is stopped first
  EXPECT_EQ(player->GetState(), YMEDIA_CLOSED);
  EXPECT_EQ(FakeMediaGraph::Latest(), nullptr);
}

TEST_F(MediaPlayerTest, SeekReportsWhatTheGraphDid) {
  ASSERT_EQ(player->Create(0, 0), 1);
  // The player is created but has no file open, so there is nothing to seek.
  EXPECT_EQ(player->SeekMs(10), 0);
  FakeMediaGraph* graph = OpenPlayer();
  EXPECT_EQ(player->SeekMs(640), 1);
  EXPECT_EQ(graph->LastSeekMs(), 640);
  EXPECT_EQ(player->GetPositionMs(), 640);
  graph->script.seekOk = false;
  EXPECT_EQ(player->SeekMs(100), 0);
  // The refused seek to 100 leaves the position where the last good one put it.
  EXPECT_EQ(player->GetPositionMs(), 640);
}

// The virtual clock makes the times exact. The end comes at 100, so nothing is heard at 149 and
// the notice arrives at 150. The next run ends at 1150, where Play and a new end give the second
// notice at 1200.
TEST_F(MediaPlayerTest, OneEndNotice50msAfterTheEndForEachPlay) {
  FakeMediaGraph* graph = OpenPlayer();
  player->SetListener(&listener);
  ASSERT_EQ(player->Play(), 1);
  pump.RunFor(100);
  graph->Complete();
  pump.RunFor(49);
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_END), 0u);
  pump.RunFor(1);
  EXPECT_EQ(listener.Times(YMEDIA_NOTICE_END), std::vector<uint64_t>{150});
  EXPECT_EQ(listener.heard.back().player, player.get());

  // More ends without a new Play are not reported again.
  graph->Complete();
  graph->Complete();
  pump.RunFor(1000);
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_END), 1u);

  // Play (here while still playing) re-arms the notice.
  ASSERT_EQ(player->Play(), 1);
  graph->Complete();
  pump.RunFor(50);
  EXPECT_EQ(listener.Times(YMEDIA_NOTICE_END), (std::vector<uint64_t>{150, 1200}));

  // An end that comes while paused is not one.
  ASSERT_EQ(player->Play(), 1);
  ASSERT_EQ(player->Pause(), 1);
  graph->Complete();
  pump.RunFor(200);
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_END), 2u);
}

// A loop is made by seeking the running graph to 0: each end adds one seek, while RunCalls stays
// at 1 and the state stays playing. Even a further second brings no end notice.
TEST_F(MediaPlayerTest, LoopingRestartsFromTheStartWithoutANotice) {
  FakeMediaGraph* graph = OpenPlayer(YMEDIA_LOOP);
  player->SetListener(&listener);
  ASSERT_EQ(player->Play(), 1);
  for (int round = 1; round <= 3; ++round) {
    graph->Complete();
    pump.RunFor(100);
    EXPECT_EQ(graph->SeekCalls(), round);
    EXPECT_EQ(graph->LastSeekMs(), 0);
    EXPECT_EQ(player->GetPositionMs(), 0);
  }
  EXPECT_TRUE(graph->Running());
  EXPECT_EQ(player->GetState(), YMEDIA_PLAYING);
  EXPECT_EQ(graph->RunCalls(), 1);
  pump.RunFor(1000);
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_END), 0u);
}

TEST_F(MediaPlayerTest, ProgressEvery600msWhilePlaying) {
  OpenPlayer();
  player->SetListener(&listener);
  // An opened player that is not playing gives no progress, so this second stays silent and Play
  // starts at 1000.
  pump.RunFor(1000);
  EXPECT_TRUE(listener.heard.empty());
  ASSERT_EQ(player->Play(), 1);
  pump.RunFor(1900);
  EXPECT_EQ(listener.Times(YMEDIA_NOTICE_PROGRESS), (std::vector<uint64_t>{1600, 2200, 2800}));
  ASSERT_EQ(player->Pause(), 1);
  pump.RunFor(2000);
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_PROGRESS), 3u);
  ASSERT_EQ(player->Play(), 1);  // at 4900
  pump.RunFor(600);
  // The 600 ms are counted afresh from Play at 4900. Had the old rhythm from 2800 run on through
  // the pause, a notice would have come at 5200.
  EXPECT_EQ(listener.Times(YMEDIA_NOTICE_PROGRESS).back(), 5500u);
  ASSERT_EQ(player->Stop(), 1);
  pump.RunFor(2000);
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_PROGRESS), 4u);
}

TEST_F(MediaPlayerTest, WithoutAListenerTheTargetWindowIsPostedCommands) {
  FakeMediaGraph* graph = OpenPlayer();
  player->SetNotifyTarget(loop.mainWindow, 4107);
  ASSERT_EQ(player->Play(), 1);
  pump.RunFor(600);
  graph->Complete();
  pump.RunFor(50);
  ASSERT_EQ(CommandLog().size(), 2u);
  EXPECT_EQ(CommandLog()[0].notice, YMEDIA_NOTICE_PROGRESS);
  EXPECT_EQ(CommandLog()[1].notice, YMEDIA_NOTICE_END);
  // Progress is posted at 600, the graph ends at that moment, and the end notice follows 50 ms
  // later.
  EXPECT_EQ(CommandLog()[1].at, 650u);
  for (const auto& heard : CommandLog()) {
    EXPECT_EQ(heard.commandId, 4107u);
    EXPECT_EQ(heard.player, player.get());
  }

  // A listener takes precedence over the window.
  player->SetListener(&listener);
  // This runs from 650 to 1250, so the one progress notice due, at 1200, goes to the listener and
  // the command log stays at two entries.
  pump.RunFor(600);
  EXPECT_EQ(CommandLog().size(), 2u);
  EXPECT_EQ(listener.Count(YMEDIA_NOTICE_PROGRESS), 1u);
}

TEST_F(MediaPlayerTest, ANoticeReachesOnlyALivePlayerWithItsGraphState) {
  FakeMediaGraph* graph = OpenPlayer();
  player->SetListener(&listener);
  ASSERT_EQ(player->Play(), 1);
  graph->Complete();
  // The end event is handled now, but the clock has not reached the 50 ms, so the notice is still
  // pending when the player goes.
  pump.RunUntilIdle();
  // Gone before its notice is due, and another player in its place.
  player.reset(new CYMediaPlayer);
  OpenPlayer();
  player->SetListener(&listener);
  // The new player is open but not playing, so anything heard here could only be the old player's
  // notice.
  pump.RunFor(500);
  EXPECT_TRUE(listener.heard.empty());

  ASSERT_EQ(player->Play(), 1);
  FakeMediaGraph::Latest()->Complete();
  pump.RunUntilIdle();
  player->Destroy();  // no graph state: dropped as well
  // Shorter than the 600 ms progress period, so an empty log means that the end notice was
  // dropped.
  pump.RunFor(500);
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(MediaPlayerTest, EventsOtherThanTheEndAreTakenAndIgnored) {
  FakeMediaGraph* graph = OpenPlayer();
  player->SetListener(&listener);
  ASSERT_EQ(player->Play(), 1);
  ASSERT_TRUE(graph->QueueEvent(plat::kMediaEventError));
  // The event is taken off the graph's queue without a change of state; 100 ms is too short for a
  // progress notice to blur the check.
  pump.RunFor(100);
  EXPECT_EQ(graph->EventsWaiting(), 0u);
  EXPECT_EQ(player->GetState(), YMEDIA_PLAYING);
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
