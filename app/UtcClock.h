// The UTC date and time that the program's schedules go by: the system's, unless a test has put
// its own clock in.
#pragma once

#include "base/threads/YSystemTime.h"

using YUtcClockFn = int (*)(YSystemTime* out);

// Null puts the system clock back.
void SetUtcClock(YUtcClockFn clock);
// 1 with the time in out, 0 when the clock fails.
int GetUtcTime(YSystemTime* out);
