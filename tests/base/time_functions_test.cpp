#include "base/threads/TimeFunctions.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <string>

#include "platform/window/UiQueue.h"

namespace {

TEST(TimeFunctions, SineAndPowerInSinglePrecision) {
  const float pi = 3.14159265f;
  struct {
    float got, want;
  } cases[] = {
      {SinF(0.0f), 0.0f},       {SinF(pi / 2), 1.0f},         {SinF(pi / 6), 0.5f},
      {SinF(-pi / 2), -1.0f},   {PowF(2.0f, 10.0f), 1024.0f}, {PowF(9.0f, 0.5f), 3.0f},
      {PowF(7.0f, 0.0f), 1.0f}, {PowF(2.0f, -2.0f), 0.25f},   {PowF(0.0f, 3.0f), 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-6f);
}

// Restores the time zone setting of the process after a test changed it.
class ZoneGuard {
 public:
  ZoneGuard() {
    const char* tz = getenv("TZ");
    m_had = tz != nullptr;
    if (tz) m_old = tz;
  }
  ~ZoneGuard() {
    if (m_had) {
      setenv("TZ", m_old.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool m_had = false;
  std::string m_old;
};

int MinuteOfDay(const YSystemTime& t) { return t.hour * 60 + t.minute; }

TEST(TimeFunctions, LocalTimeFollowsTheZoneAndUtcDoesNot) {
  ZoneGuard guard;
  setenv("TZ", "XST-8", 1);  // eight hours east of UTC, no summer time
  tzset();
  YSystemTime utc{}, local{};
  // Read both within one minute, so the comparison cannot straddle a minute change.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_EQ(TimeGetSystemTime(&utc), 1);
    ASSERT_EQ(TimeGetLocalTime(&local), 1);
    if (utc.minute == local.minute && utc.second <= local.second) break;
  }
  EXPECT_EQ(MinuteOfDay(local), (MinuteOfDay(utc) + 8 * 60) % (24 * 60));
  EXPECT_GE(utc.year, 2024);
  EXPECT_GE(utc.month, 1);
  EXPECT_LE(utc.month, 12);
  EXPECT_LE(utc.dayOfWeek, 6);
  EXPECT_LE(utc.milliseconds, 999);

  // The date and weekday agree with the C library's own reading of the same moment.
  time_t now = time(nullptr);
  tm ref{};
  gmtime_r(&now, &ref);
  ASSERT_EQ(TimeGetSystemTime(&utc), 1);
  if (utc.hour == ref.tm_hour) {
    EXPECT_EQ(utc.year, ref.tm_year + 1900);
    EXPECT_EQ(utc.day, ref.tm_mday);
    EXPECT_EQ(utc.dayOfWeek, ref.tm_wday);
  }
}

TEST(TimeFunctions, NullRecordsAreRefused) {
  EXPECT_EQ(TimeGetSystemTime(nullptr), 0);
  EXPECT_EQ(TimeGetLocalTime(nullptr), 0);
}

TEST(TimeFunctions, TickReadsTheUiClock) {
  plat::VirtualClock clock;  // starts at 0, a valid tick
  plat::MessageQueue queue(&clock);
  plat::SetUiQueue(&queue);
  EXPECT_EQ(TimeGetTickCount(), 0u);
  clock.AdvanceBy(1234);
  EXPECT_EQ(TimeGetTickCount(), 1234u);
  plat::SetUiQueue(nullptr);

  uint64_t a = TimeGetTickCount();
  uint64_t b = TimeGetTickCount();
  EXPECT_LE(a, b);
}

}  // namespace
