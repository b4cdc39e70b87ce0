// A UI loop for the network suites: the library and sockets started, no proxy unless a test
// sets one, and helpers that let real time pass for the kernel while the loop runs.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "base/net/NetworkMutex.h"
#include "base/net/ProxySettings.h"
#include "tests/base/NetTestPeers.h"
#include "tests/base/UiLoopHarness.h"

namespace net_test {

template <class Loop>
class NetLoop : public Loop {
 public:
  NetLoop() {
    SocketStartup();
    SetProxySettingsProvider(NoProxy, nullptr);
  }
  ~NetLoop() {
    SetProxySettingsProvider(nullptr, nullptr);
    SocketCleanup();
  }
};

// Virtual time: the loop is stepped by hand. Loopback traffic needs a moment of real time to
// arrive, so Settle steps 10 ms at a time with a real pause until `done` holds. The pause is
// short at first and grows to 10 ms, so that on a loaded machine a peer that is slow to answer
// has seconds of real time before the steps run out, while the virtual time that passes stays
// the same.
class VirtualNetLoop : public NetLoop<ui_loop::VirtualLoop> {
 public:
  bool Settle(const std::function<bool()>& done, int maxSteps = 500) {
    for (int i = 0; i < maxSteps && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(i < 50 ? 1 : 10));
      pump.RunFor(10);
    }
    return done();
  }
};

using RealNetLoop = NetLoop<ui_loop::RealLoop>;

// Real time for a closed socket's polling chain to let go at its next poll (every 10 ms), with
// a margin for a loaded machine.
constexpr int kLetGoMs = 200;

}  // namespace net_test
