/*
 * Reads the real-time clock for calendar dates and the UI queue's clock for ticks.
 */
#include "base/threads/TimeFunctions.h"

#include <time.h>

#include <cmath>

#include "platform/window/UiQueue.h"

namespace {

int FillSystemTime(YSystemTime* out, bool local) {
  if (!out) return 0;
  timespec now{};
  // This clock follows changes to the system date and may jump backwards, so intervals are better
  // measured with TimeGetTickCount.
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
  return SystemTimeFromTimespec(now, local, out);
}

}  // namespace

int TimeGetSystemTime(YSystemTime* out) { return FillSystemTime(out, false); }

int TimeGetLocalTime(YSystemTime* out) { return FillSystemTime(out, true); }

uint64_t TimeGetTickCount() { return plat::UiQueue().GetClock().NowMs(); }

float SinF(float x) { return std::sin(x); }

float PowF(float base, float exponent) { return std::pow(base, exponent); }
