#include "ui/DeviceMetrics.h"

namespace {

int g_metrics[YDM_COUNT];

constexpr float kQuarterMmPerInch = 101.6f;
constexpr float kFixedScale = 10000.0f;  // font sizes are stored x 10000

bool ValidIndex(int index) { return index >= 0 && index < YDM_COUNT; }

int DensityForDpi(int dpi) { return (dpi + 50) / 80; }

}  // namespace

int GetDeviceMetric(int index) { return ValidIndex(index) ? g_metrics[index] : 0; }

void SetDeviceMetric(int index, int value) {
  if (!ValidIndex(index)) return;
  g_metrics[index] = value;
  if (index == YDM_ORIENTATION) {
    int& width = g_metrics[YDM_CXSCREEN];
    int& height = g_metrics[YDM_CYSCREEN];
    bool portrait = value == 0 || value == 1;
    if (portrait ? height < width : width < height) {
      int swap = width;
      width = height;
      height = swap;
    }
  } else if (index == YDM_LOGPIXELSX) {
    g_metrics[YDM_DENSITY] = DensityForDpi(value);
  }
}

float GetDeviceMetricF(int index) {
  return ValidIndex(index) ? static_cast<float>(g_metrics[index]) / kFixedScale : 0.0f;
}

void SetDeviceMetricF(int index, float value) {
  if (ValidIndex(index)) g_metrics[index] = TruncateToInt(value * kFixedScale);
}

int UnitsToPixels(int value, int horizontal) {
  int dpi = g_metrics[horizontal ? YDM_LOGPIXELSX : YDM_LOGPIXELSY];
  return TruncateToInt(static_cast<float>(dpi) / kQuarterMmPerInch * static_cast<float>(value) +
                       0.5f);
}

float ConvertUnits(float value, int fromUnit, int toUnit) {
  return ConvertLengthUnits(value, fromUnit, toUnit, g_metrics[YDM_LOGPIXELSX]);
}

int ScaleByDensity(int hd, int value) {
  return ScaleSaturated(value, g_metrics[YDM_DENSITY], hd ? 4 : 2);
}

void SetDefaultDeviceMetrics() {
  // Only the sixteen slots of the table are cleared.
  for (int& slot : g_metrics) slot = 0;
  g_metrics[YDM_CXSCREEN] = 320;
  g_metrics[YDM_CYSCREEN] = 480;
  g_metrics[YDM_LOGPIXELSX] = 160;
  g_metrics[YDM_LOGPIXELSY] = 160;
  g_metrics[YDM_ORIENTATION] = 0;
  g_metrics[YDM_TITLEBAR_HEIGHT] = 0;
  g_metrics[YDM_FONT_SIZE] = 150000;
  g_metrics[YDM_FONT_SIZE_SMALL] = 100000;
  g_metrics[YDM_FONT_SIZE_BIG] = 200000;
  g_metrics[YDM_DENSITY] = DensityForDpi(g_metrics[YDM_LOGPIXELSX]);
  g_metrics[YDM_STATUSBAR_HEIGHT] = g_metrics[YDM_DENSITY] * 24 / 2;
  SetLengthMetricSource(GetDeviceMetric);
}

void InitDeviceMetrics() {
  SetDefaultDeviceMetrics();
  ParseDevMetricsFile(u"DevMetrics.xml");
}

void DeriveDensityFromScreen() {
  int title = g_metrics[YDM_TITLEBAR_HEIGHT];
  int oldDpiY = g_metrics[YDM_LOGPIXELSY];
  int width = g_metrics[YDM_CXSCREEN];
  int height = g_metrics[YDM_CYSCREEN];
  int shorter = width < height ? width : height;
  int longer = width < height ? height : width;
  long long reach = static_cast<long long>(shorter / 2) * 3;
  int k = static_cast<int>((reach < longer ? reach : longer) / 240);
  if (k > 4) k &= ~1;
  // A screen under 240 pixels would give DPI and density 0, which later lengths divide by.
  if (k < 1) k = 1;
  int dpi = 80 * k;
  SetDeviceMetric(YDM_LOGPIXELSX, dpi);
  SetDeviceMetric(YDM_LOGPIXELSY, dpi);
  int oldStep = DensityForDpi(oldDpiY) * 80;
  if (dpi != oldDpiY && oldStep != 0) {
    g_metrics[YDM_TITLEBAR_HEIGHT] = ScaleSaturated(title, dpi, oldStep);
  }
}

void SetOrientationFromClientSize(int width, int height) {
  g_metrics[YDM_ORIENTATION] = width < height ? 0 : 2;
}
