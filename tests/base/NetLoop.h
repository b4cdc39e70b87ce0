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
// arrive, so Settle steps 10 ms at a time with a short real pause until `done` holds.
class VirtualNetLoop : public NetLoop<ui_loop::VirtualLoop> {
 public:
  bool Settle(const std::function<bool()>& done, int maxSteps = 500) {
    for (int i = 0; i < maxSteps && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      pump.RunFor(10);
    }
    return done();
  }
};

using RealNetLoop = NetLoop<ui_loop::RealLoop>;

}  // namespace net_test
