#include "base/TimeFunctions.h"

#include <time.h>

#include <cmath>

#include "platform/window/UiQueue.h"

namespace {

int FillSystemTime(YSystemTime* out, bool local) {
  if (!out) return 0;
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
  tm parts{};
  if (!(local ? localtime_r(&now.tv_sec, &parts) : gmtime_r(&now.tv_sec, &parts))) return 0;
  out->year = static_cast<uint16_t>(parts.tm_year + 1900);
  out->month = static_cast<uint16_t>(parts.tm_mon + 1);
  out->dayOfWeek = static_cast<uint16_t>(parts.tm_wday);
  out->day = static_cast<uint16_t>(parts.tm_mday);
  out->hour = static_cast<uint16_t>(parts.tm_hour);
  out->minute = static_cast<uint16_t>(parts.tm_min);
  // A leap second shows as 60 in the broken-down time; a clock face wants 59.
  out->second = static_cast<uint16_t>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
  out->milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
  return 1;
}

}  // namespace

int TimeGetSystemTime(YSystemTime* out) { return FillSystemTime(out, false); }

int TimeGetLocalTime(YSystemTime* out) { return FillSystemTime(out, true); }

uint64_t TimeGetTickCount() { return plat::UiQueue().GetClock().NowMs(); }

float SinF(float x) { return std::sin(x); }

float PowF(float base, float exponent) { return std::pow(base, exponent); }
