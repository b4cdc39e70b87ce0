// A wave player that fills a counting ramp, an observer that logs its calls, and waiting for the
// wave thread, shared by the wave-player suites.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "sound/players/CYWavePlayer.h"

namespace wave_test {

// Fills 16-bit samples that count up across buffers, so played bytes show their order.
class RampPlayer : public CYWavePlayer {
 public:
  ~RampPlayer() override { Close(); }

  int FillBuffer(void* samples, int frames) override {
    const int fill = fills.fetch_add(1) + 1;
    if (fill == stopAtFill) Stop();
    if (onlyWhenPlaying && GetState() != kWavePlaying) return 0;
    int n = fillFrames.load();
    if (n < 0 || n > frames) n = frames;
    auto* out = static_cast<int16_t*>(samples);
    const int values = n * GetBytesPerFrame() / 2;
    for (int i = 0; i < values; ++i) out[i] = static_cast<int16_t>(next++);
    return n;
  }

  std::atomic<int> fills{0};
  std::atomic<int> fillFrames{-1};  // below 0: fill whole buffers
  bool onlyWhenPlaying = false;     // as the MIDI players do
  int stopAtFill = 0;               // this fill (counted from 1) stops the player first
  uint16_t next = 0;                // touched under the player's lock only
};

class LogObserver : public CYWaveObserver {
 public:
  void OnWaveOpened(CYWavePlayer*) override { codes.push_back(kWaveNoticeOpened); }
  void OnWavePosition(CYWavePlayer* p) override {
    codes.push_back(kWaveNoticePosition);
    positions.push_back(p->GetPositionMs());
  }
  void OnWaveFinished(CYWavePlayer*) override { codes.push_back(kWaveNoticeFinished); }
  void OnWaveStopped(CYWavePlayer*) override { codes.push_back(kWaveNoticeStopped); }
  void OnWaveClosed(CYWavePlayer*) override { codes.push_back(kWaveNoticeClosed); }

  int Count(int code) const {
    int n = 0;
    for (int c : codes) n += c == code;
    return n;
  }

  std::vector<int> codes;
  std::vector<int64_t> positions;
};

// Waits for the other threads to reach a state; the limit only ends a test that has failed.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace wave_test
