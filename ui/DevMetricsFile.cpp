// Reading "DevMetrics.xml": every element's text is a value for the slot of the same name
// (compared without regard to case), stored in document order through the setters, so that a
// DPI before the bar heights changes their density units and an orientation after the sizes
// swaps them.
#include "base/xml/CYXmlParserA.h"
#include "base/xml/LengthUnits.h"
#include "base/text/StrUtil.h"
#include "base/xml/XmlValues.h"
#include "ui/DeviceMetrics.h"

namespace {

enum class ValueKind { Integer, Length, Real };

struct Entry {
  const char* name;
  int index;
  ValueKind kind;
  // Values outside [low, high] are ignored: the screen size sizes the back buffer and the font
  // sizes the fonts, so a damaged file must not make them absurd.
  float low;
  float high;
};

constexpr float kMaxScreenSide = 8192;
constexpr float kMaxFontSize = 400;  // quarter-millimetres: 10 cm

const Entry kEntries[] = {
    {"CxScreen", YDM_CXSCREEN, ValueKind::Integer, 1, kMaxScreenSide},
    {"CyScreen", YDM_CYSCREEN, ValueKind::Integer, 1, kMaxScreenSide},
    // At least 30 dpi, so that the density is never 0.
    {"LogPixelsX", YDM_LOGPIXELSX, ValueKind::Integer, 30, 4000},
    {"LogPixelsY", YDM_LOGPIXELSY, ValueKind::Integer, 30, 4000},
    {"ScreenOrientation", YDM_ORIENTATION, ValueKind::Integer, -2147483648.0f, 2147483647.0f},
    {"StatusBarHeight", YDM_STATUSBAR_HEIGHT, ValueKind::Length, 0, kMaxScreenSide},
    {"TitleBarHeight", YDM_TITLEBAR_HEIGHT, ValueKind::Length, 0, kMaxScreenSide},
    {"FontSize", YDM_FONT_SIZE, ValueKind::Real, 0, kMaxFontSize},
    {"FontSizeSmall", YDM_FONT_SIZE_SMALL, ValueKind::Real, 0, kMaxFontSize},
    {"FontSizeBig", YDM_FONT_SIZE_BIG, ValueKind::Real, 0, kMaxFontSize},
};

class DevMetricsReader : public CYXmlDelegatorA {
 public:
  int OnStartElement(const char*, const YXmlAttrA*) override { return 1; }
  int OnEndElement(const char*) override { return 1; }

  int OnText(const char* name, const char* text, int) override {
    if (!name) return 1;
    for (const Entry& entry : kEntries) {
      if (StrCompareNoCaseA(name, entry.name)) continue;
      Store(entry, text);
      break;
    }
    return 1;
  }

 private:
  static void Store(const Entry& entry, const char* text) {
    switch (entry.kind) {
      case ValueKind::Integer: {
        int value = StrToIntA(text);
        if (InRange(entry, static_cast<float>(value))) SetDeviceMetric(entry.index, value);
        break;
      }
      case ValueKind::Length: {
        int value = TruncateToInt(ParseXmlLength(text));
        if (InRange(entry, static_cast<float>(value))) SetDeviceMetric(entry.index, value);
        break;
      }
      case ValueKind::Real: {
        float value = StrToFloatA(text);
        if (InRange(entry, value)) SetDeviceMetricF(entry.index, value);
        break;
      }
    }
  }

  static bool InRange(const Entry& entry, float value) {
    return value >= entry.low && value <= entry.high;
  }
};

}  // namespace

int ParseDevMetricsFile(const YWCHAR* fileName) {
  DevMetricsReader reader;
  CYXmlParserA parser(&reader);
  return parser.ParseFile(fileName);
}
