// The device core across threads: writes, pauses and resets from one thread while the fake
// device finishes buffers from another and a third takes the done messages. Run under TSan too.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutDevice.h"
#include "tests/platform/WaveOutTestSupport.h"

namespace {

TEST(WaveOutThreaded, EveryWrittenBufferComesBackExactlyOnce) {
  plat::FakeWaveOut fake;
  plat::WaveMessageQueue queue;
  plat::WaveOutDevice* device = plat::WaveOutDevice::OpenSetting("fake", plat::MakePcmFormat(2, 16, 44100), &queue, 0);
  ASSERT_NE(device, nullptr);
  wave_out_test::Buffers buffers(4, 64);
  ASSERT_TRUE(buffers.PrepareAll(device));

  std::atomic<bool> stop{false};
  std::thread completer([&] {
    while (!stop.load()) fake.CompleteNext(1);
  });
  // Buffers the writer may use again: the taker hands each back when its message comes.
  std::atomic<int> free[4];
  for (auto& f : free) f = 1;
  std::atomic<long> returned{0};
  std::thread taker([&] {
    plat::WaveMessage msg;
    while (queue.Get(&msg)) {
      const auto i = msg.buffer - buffers.headers.data();
      if (free[i].exchange(1) != 0) ADD_FAILURE() << "buffer " << i << " came back twice";
      ++returned;
    }
  });

  std::mt19937 rng(99);
  long written = 0;
  for (long i = 0; written < 3000 && i < 50000000; ++i) {
    const unsigned op = rng() % 16;
    if (op == 0) {
      device->Reset();
    } else if (op == 1) {
      device->Pause();
    } else if (op == 2) {
      device->Restart();
    } else {
      const unsigned b = rng() % 4;
      if (free[b].load() && free[b].exchange(0)) {
        ASSERT_TRUE(device->Write(&buffers.headers[b]));
        ++written;
      } else {
        std::this_thread::yield();
      }
    }
  }
  device->Restart();
  device->Reset();
  stop = true;
  completer.join();
  // The reset posted every message still owed; the quit comes after them.
  queue.PostQuit();
  taker.join();
  EXPECT_EQ(written, 3000);
  EXPECT_EQ(returned.load(), written);
  EXPECT_EQ(device->QueuedCount(), 0u);
  buffers.UnprepareAll(device);
  device->Close();
}

}  // namespace
