// The simulated phone screen: one module-wide table of sixteen device metrics (size, DPI,
// orientation, bar heights, density, font sizes), filled from built-in defaults and then from
// "DevMetrics.xml", and the conversions of layout lengths to pixels through it.
#pragma once

#include "base/xml/LengthUnits.h"
#include "base/core/YTypes.h"

// The slot's value; 0 for an index outside 0 to 15.
int GetDeviceMetric(int index);
// Indexes outside 0 to 15 are ignored. Setting the orientation (5) swaps width and height so
// that a portrait screen is at least as high as wide and a landscape one at least as wide as
// high; setting the horizontal DPI (3) recomputes the density (8).
void SetDeviceMetric(int index, int value);
// The slot / 10000 as a real number, and the reverse (stored truncated).
float GetDeviceMetricF(int index);
void SetDeviceMetricF(int index, float value);

// Quarter-millimetres to pixels at the horizontal (non-zero) or vertical DPI, rounded.
int UnitsToPixels(int value, int horizontal);
// Between YLengthUnit units, through millimetres; pixels are at the horizontal DPI.
float ConvertUnits(float value, int fromUnit, int toUnit);
// Density pixels: value x density / 4 for "HD" (non-zero hd), value x density / 2 for "LD".
int ScaleByDensity(int hd, int value);

// The built-in defaults: a 320 x 480 portrait screen at 160 dpi, status bar 24, no title bar,
// fonts 15, 10 and 20. Also makes the table the value parsers' metric source.
void SetDefaultDeviceMetrics();
// Stores the values of a device-metrics file in document order; returns the parser's result.
int ParseDevMetricsFile(const YWCHAR* fileName);
// What the display module's start-up does first: the defaults, then "DevMetrics.xml".
void InitDeviceMetrics();
// Derives the DPI (and so the density) from the screen size; rescales the title bar.
void DeriveDensityFromScreen();
// After a screen change: orientation from the client size, without swapping the size slots.
void SetOrientationFromClientSize(int width, int height);
