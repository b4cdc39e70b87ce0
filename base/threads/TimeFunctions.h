// Thin time and maths helpers: wall-clock dates, the millisecond tick and single-precision sine
// and power.
#pragma once

#include <cstdint>

#include "base/threads/YSystemTime.h"

// The current UTC date and time; 1 on success, 0 for a null record or a failing system clock.
int TimeGetSystemTime(YSystemTime* out);
// The same in the local time zone.
int TimeGetLocalTime(YSystemTime* out);
// Milliseconds on the UI thread's clock (the system's monotonic clock unless a test installed
// another). 0 is a valid tick like any other. Callable from any thread.
uint64_t TimeGetTickCount();

float SinF(float x);
float PowF(float base, float exponent);
