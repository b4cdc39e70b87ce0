/*
 * Turns a count of seconds and nanoseconds into calendar fields through the C library's reentrant
 * converters.
 */
#include "base/threads/YSystemTime.h"

#include <time.h>

int SystemTimeFromTimespec(const struct timespec& ts, bool local, YSystemTime* out) {
  if (!out) return 0;
  tm parts{};
  time_t t = ts.tv_sec;
  if (!(local ? localtime_r(&t, &parts) : gmtime_r(&t, &parts))) return 0;
  // The C library counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 becomes
  // January 2025.
  out->year = static_cast<uint16_t>(parts.tm_year + 1900);
  out->month = static_cast<uint16_t>(parts.tm_mon + 1);
  out->dayOfWeek = static_cast<uint16_t>(parts.tm_wday);
  out->day = static_cast<uint16_t>(parts.tm_mday);
  out->hour = static_cast<uint16_t>(parts.tm_hour);
  out->minute = static_cast<uint16_t>(parts.tm_min);
  // A leap second shows as 60 in the broken-down time; a clock face wants 59.
  out->second = static_cast<uint16_t>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
  // Truncated, so 999999999 ns gives 999 and never 1000.
  out->milliseconds = static_cast<uint16_t>(ts.tv_nsec / 1000000);
  return 1;
}
