/*
 * Sends each time request to the installed clock, or to the system's when none is set.
 */
#include "app/UtcClock.h"

#include "base/threads/TimeFunctions.h"

namespace {

YUtcClockFn g_clock = nullptr;

}  // namespace

void SetUtcClock(YUtcClockFn clock) { g_clock = clock; }

int GetUtcTime(YSystemTime* out) { return g_clock ? g_clock(out) : TimeGetSystemTime(out); }
