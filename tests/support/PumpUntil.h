// Runs the UI loop as the program does (Get, Dispatch) until `done`, the quit message, or ten
// seconds. A short timer wakes the wait now and then so that `done` is looked at.
#pragma once

#include <cstdint>

#include "platform/window/MessageQueue.h"

namespace testing_support {

template <class Pred>
bool PumpUntil(plat::MessageQueue& queue, Pred done, bool* quit = nullptr) {
  const uint32_t tick = queue.StartTimer(10, [](uint32_t, uint64_t) {});
  const uint64_t end = queue.GetClock().NowMs() + 10000;
  plat::Message msg;
  bool ok = true;
  while (!done()) {
    if (queue.GetClock().NowMs() > end) {
      ok = false;
      break;
    }
    if (!queue.Get(&msg)) {
      if (quit) *quit = true;
      ok = done();
      break;
    }
    queue.Dispatch(msg);
  }
  queue.StopTimer(tick);
  return ok;
}

}  // namespace testing_support
