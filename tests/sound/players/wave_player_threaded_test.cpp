// The wave player under load across its threads: the UI thread keeps changing the state while
// the device finishes buffers as fast as it can and the wave thread refills. Run under TSan too.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>

#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "platform/audio/WavePacer.h"
#include "sound/players/CYWavePlayer.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/sound/players/WavePlayerTestSupport.h"

namespace {

using wave_test::RampPlayer;

// Checks that every call comes on the UI thread and names the live player.
class CheckingObserver : public wave_test::LogObserver {
 public:
  explicit CheckingObserver(ui_loop::RealLoop& loop) : m_loop(loop) {}
  void OnWavePosition(CYWavePlayer* p) override {
    Check(p);
    LogObserver::OnWavePosition(p);
  }
  void OnWaveStopped(CYWavePlayer* p) override {
    Check(p);
    LogObserver::OnWaveStopped(p);
  }
  void OnWaveOpened(CYWavePlayer* p) override { Check(p); }
  void OnWaveClosed(CYWavePlayer* p) override { Check(p); }

  CYWavePlayer* live = nullptr;
  int wrong = 0;

 private:
  void Check(CYWavePlayer* p) {
    if (!m_loop.OnUiThread() || p != live) ++wrong;
  }
  ui_loop::RealLoop& m_loop;
};

// Moves time forward at once, as the instant clock does, but gives up the processor for a moment
// on each sleep: a device never takes every cycle, and under TSan a wave thread that does starves
// the UI thread of the player's lock.
class BriefPaceClock final : public plat::WavePaceClock {
 public:
  uint64_t NowUs() override { return m_instant.NowUs(); }
  void SleepUntilUs(uint64_t us) override {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    m_instant.SleepUntilUs(us);
  }

 private:
  plat::InstantPaceClock m_instant;
};

// Runs whatever the UI queue holds now, without waiting.
void PumpNow(ui_loop::RealLoop& loop) {
  plat::Message msg;
  while (loop.queue.Peek(&msg)) {
    if (msg.id == plat::kMsgQuit) break;
    loop.queue.Dispatch(msg);
  }
}

// One random operation of the UI thread, with the checks that hold right after it.
void RandomOperation(RampPlayer& player, CheckingObserver& observer, std::mt19937& rng) {
  switch (rng() % 8) {
    case 0:
    case 1: player.Play(); break;
    case 2: player.Pause(); break;
    case 3: {
      const int64_t before = player.GetPositionMs();
      const bool wasStopped = player.GetState() == kWaveStopped;
      ASSERT_EQ(player.Stop(), 1);
      // From stopped nothing changes (a seek while stopped keeps its position).
      EXPECT_EQ(player.GetPositionMs(), wasStopped ? before : 0);
      break;
    }
    case 4: {
      const int64_t ms = static_cast<int64_t>(rng() % 100000);
      const int state = player.GetState();
      ASSERT_EQ(player.SeekMs(ms), 1);
      EXPECT_EQ(player.GetState(), state);
      EXPECT_GE(player.GetPositionMs(), ms - 1);
      break;
    }
    case 5: player.SetObserver(rng() % 2 ? &observer : nullptr); break;
    default: EXPECT_GE(player.GetPositionMs(), 0); break;
  }
}

TEST(WavePlayerThreaded, StateChangesWhileTheFakeDeviceFinishesBuffersNonStop) {
  ui_loop::RealLoop loop;
  plat::FakeWaveOut fake;
  plat::SetWaveOutSetting("fake");
  std::atomic<bool> stop{false};
  std::thread completer([&] {
    while (!stop.load()) fake.CompleteNext(2);
  });
  CheckingObserver observer(loop);
  std::mt19937 rng(12345);
  for (int round = 0; round < 4; ++round) {
    auto player = std::make_unique<RampPlayer>();
    observer.live = player.get();
    player->SetObserver(&observer);
    ASSERT_EQ(player->Open(2, 16, 44100, 2 + round % 3, 441), 1);
    for (int i = 0; i < 1500; ++i) {
      RandomOperation(*player, observer, rng);
      if (i % 16 == 0) PumpNow(loop);
      // Room for the device and the wave thread to finish and refill between changes.
      if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Destroyed while buffers are still finishing and notices still pending.
    player->Play();
    player.reset();
    PumpNow(loop);
  }
  stop = true;
  completer.join();
  plat::SetWaveOutSetting(nullptr);
  EXPECT_EQ(observer.wrong, 0);
}

TEST(WavePlayerThreaded, OpenPlayAndCloseOnTheNullDeviceAtFullSpeed) {
  ui_loop::RealLoop loop;
  BriefPaceClock clock;
  plat::SetWavePaceClock(&clock);
  plat::SetWaveOutSetting("null");
  CheckingObserver observer(loop);
  std::mt19937 rng(777);
  RampPlayer player;
  observer.live = &player;
  player.SetObserver(&observer);
  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(player.Open(2, 16, 44100, 3, 882), 1);
    ASSERT_EQ(player.Play(), 1);
    ASSERT_TRUE(wave_test::WaitUntil([&] { return player.GetPositionMs() > 0; }));
    for (int i = 0; i < 100; ++i) {
      RandomOperation(player, observer, rng);
      if (i % 8 == 0) PumpNow(loop);
    }
    player.Close();
    EXPECT_FALSE(player.IsOpen());
  }
  // The ring kept running: the device's time moved on by what was played.
  EXPECT_GT(clock.NowUs(), 0u);
  PumpNow(loop);
  plat::SetWaveOutSetting(nullptr);
  plat::SetWavePaceClock(nullptr);
  EXPECT_EQ(observer.wrong, 0);
}

}  // namespace
