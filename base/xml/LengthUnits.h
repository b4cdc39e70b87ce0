// Length units and the screen metrics that the attribute-value parsers convert through. The
// toolkit's device-metric table installs itself as the metric source at start-up; base/ cannot
// call up into the toolkit, so it asks through this one function pointer.
#pragma once

// Unit numbers of length conversions.
enum YLengthUnit {
  YUNIT_PIXELS = 0,  // at the horizontal DPI
  YUNIT_INCHES = 1,
  YUNIT_POINTS = 2,
  YUNIT_QUARTER_MM = 3,  // the toolkit's layout unit
  YUNIT_MILLIMETRES = 4,
};

// Slots of the device-metric table; 0, 9 and 13 to 15 are unused.
enum YDeviceMetric {
  YDM_CXSCREEN = 1,          // screen width in pixels
  YDM_CYSCREEN = 2,          // screen height in pixels
  YDM_LOGPIXELSX = 3,        // horizontal DPI
  YDM_LOGPIXELSY = 4,        // vertical DPI
  YDM_ORIENTATION = 5,       // 0 or 1 portrait, 2 landscape (tested as bit 2)
  YDM_STATUSBAR_HEIGHT = 6,  // pixels
  YDM_TITLEBAR_HEIGHT = 7,   // pixels
  YDM_DENSITY = 8,           // (horizontal DPI + 50) / 80: 2 at 160 dpi, 4 at 320 dpi
  YDM_FONT_SIZE = 10,        // font sizes in quarter-millimetres, stored x 10000
  YDM_FONT_SIZE_SMALL = 11,
  YDM_FONT_SIZE_BIG = 12,
  YDM_COUNT = 16
};

using YMetricSourceFn = int (*)(int index);

// Installs the metric source (null: none; every metric then reads 0).
void SetLengthMetricSource(YMetricSourceFn source);
int GetLengthMetric(int index);

// Converts through millimetres with single-precision arithmetic; pixels are at `dpi`.
float ConvertLengthUnits(float value, int fromUnit, int toUnit, int dpi);

// Truncates toward zero, saturating at the int range (NaN gives 0), so that a huge length from
// a file never overflows.
int TruncateToInt(float value);
// value * factor / divisor in 64-bit arithmetic, truncated toward zero and saturated to int.
int ScaleSaturated(int value, int factor, int divisor);
