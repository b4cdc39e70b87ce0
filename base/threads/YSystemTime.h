// A broken-down calendar date and time of day, field for field as the callers display it.
#pragma once

#include <cstdint>
#include <ctime>

struct YSystemTime {
  uint16_t year;
  uint16_t month;      // 1..12
  uint16_t dayOfWeek;  // 0 = Sunday
  uint16_t day;        // 1..31
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t milliseconds;
};

// Breaks a system time down in UTC or in the local time zone; 1 on success, 0 when it cannot.
int SystemTimeFromTimespec(const struct timespec& ts, bool local, YSystemTime* out);
