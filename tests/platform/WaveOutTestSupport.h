// Helpers for wave-out device tests: taking done messages with a time limit (only a failing test
// ever reaches it) and buffers over one block of memory.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/audio/WaveMessageQueue.h"
#include "platform/audio/WaveOutDevice.h"

namespace wave_out_test {

// Takes `count` messages from `queue`; false when they did not all come within the limit (a
// watchdog then posts a quit, which the queue is cleared of again).
inline bool TakeMessages(plat::WaveMessageQueue& queue, size_t count, std::vector<plat::WaveMessage>* out,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  std::atomic<bool> finished{false};
  std::atomic<bool> fired{false};
  std::thread watchdog([&] {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!finished.load()) {
      if (std::chrono::steady_clock::now() > deadline) {
        fired = true;
        queue.PostQuit();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  plat::WaveMessage msg;
  size_t got = 0;
  while (got < count && queue.Get(&msg)) {
    if (out) out->push_back(msg);
    ++got;
  }
  finished = true;
  watchdog.join();
  if (fired) queue.Clear();
  return got == count;
}

// `count` buffers of `bytes` each over one block, prepared on `device`.
struct Buffers {
  Buffers(size_t count, uint32_t bytes) : memory(count * bytes), headers(count) {
    for (size_t i = 0; i < count; ++i) {
      headers[i] = {};
      headers[i].data = memory.data() + i * bytes;
      headers[i].length = bytes;
      headers[i].user = i;
    }
  }
  bool PrepareAll(plat::WaveOutDevice* device) {
    for (auto& h : headers) {
      if (!device->Prepare(&h)) return false;
    }
    return true;
  }
  void UnprepareAll(plat::WaveOutDevice* device) {
    for (auto& h : headers) device->Unprepare(&h);
  }
  std::vector<uint8_t> memory;
  std::vector<plat::WaveBuffer> headers;
};

}  // namespace wave_out_test
