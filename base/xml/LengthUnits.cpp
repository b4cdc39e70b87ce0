/*
 * Converts lengths between units and narrows the results to int without overflow, and forwards
 * metric queries to an installed source.
 */
#include "base/xml/LengthUnits.h"

#include <climits>
#include <cstdint>

namespace {
YMetricSourceFn g_source = nullptr;

constexpr float kMmPerInch = 25.4f;
constexpr float kMmPerPoint = 0.352778f;
constexpr float kMmPerQuarterMm = 0.25f;
}  // namespace

void SetLengthMetricSource(YMetricSourceFn source) { g_source = source; }

int GetLengthMetric(int index) { return g_source ? g_source(index) : 0; }

// Going through millimetres spares a formula for each pair of units: 160 pixels at 160 dpi become
// 25.4 mm, then 101.6 quarter-millimetres. An unknown unit number counts as millimetres.
float ConvertLengthUnits(float value, int fromUnit, int toUnit, int dpi) {
  float mm;
  switch (fromUnit) {
    case YUNIT_PIXELS: mm = value * kMmPerInch / static_cast<float>(dpi); break;
    case YUNIT_INCHES: mm = value * kMmPerInch; break;
    case YUNIT_POINTS: mm = value * kMmPerPoint; break;
    case YUNIT_QUARTER_MM: mm = value * kMmPerQuarterMm; break;
    default: mm = value; break;
  }
  switch (toUnit) {
    case YUNIT_PIXELS: return static_cast<float>(dpi) * mm / kMmPerInch;
    case YUNIT_INCHES: return mm / kMmPerInch;
    case YUNIT_POINTS: return mm / kMmPerPoint;
    case YUNIT_QUARTER_MM: return mm / kMmPerQuarterMm;
    default: return mm;
  }
}

int TruncateToInt(float value) {
  // Only NaN differs from itself; it would slip past both range checks and make the cast
  // undefined.
  if (!(value == value)) return 0;
  // 2^31 is exactly representable; anything at or above it does not fit.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

int ScaleSaturated(int value, int factor, int divisor) {
  if (divisor == 0) return 0;
  // Multiplying first keeps the fraction: 7 * 3 / 2 gives 10, while 3 / 2 first would give 7.
  int64_t scaled = static_cast<int64_t>(value) * factor / divisor;
  if (scaled > INT_MAX) return INT_MAX;
  if (scaled < INT_MIN) return INT_MIN;
  return static_cast<int>(scaled);
}
