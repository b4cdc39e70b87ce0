// The attribute value parsers over arbitrary text, reading the real device-metric table. The
// first byte picks the horizontal DPI (and so the density); the rest is one terminated value
// given to every parser, narrow and wide.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text/TextConvert.h"
#include "base/xml/XmlValues.h"
#include "ui/DeviceMetrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  SetDefaultDeviceMetrics();
  SetDeviceMetric(YDM_LOGPIXELSX, static_cast<int8_t>(data[0]) * 40);
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* a = text.c_str();  // cut at the first zero, as an attribute value would be
  YWCHAR wide[4100];
  if (!Utf8ToWide(a, -1, wide, 4100)) wide[0] = 0;

  volatile uint32_t sink = 0;
  sink = sink + ParseXmlColor(a) + ParseXmlColorW(wide);
  uint32_t colors[4];
  sink = sink + ParseXmlColor4(a, colors);
  sink = sink + static_cast<uint32_t>(ParseXmlLength(a) != 0);
  int values[6];
  sink = sink + ParseXmlLength2(a, values) + ParseXmlLength4(a, values) + ParseXmlLength6(a, values);
  YXmlAttrA attrs[] = {{"left", a}, {"top", a}, {"right", a}, {"bottom", a}, {nullptr, nullptr}};
  YRect rect = {0, 0, 0, 0};
  sink = sink + ParseRectAttrsA(attrs, &rect);
  int first = 0, second = 0;
  sink = sink + ParseInt2A(a, &first, &second) + ParseIntPairW(wide, &first, &second);
  sink = sink + ParseInt4A(a, values);
  sink = sink + ParseBoolA(a) + ParseBoolW(wide);
  sink = sink + static_cast<uint32_t>(ParseFontSizeA(a) != 0) + static_cast<uint32_t>(ParseFontSizeW(wide) != 0);
  sink = sink + ParseDensityA(a) + ParseDensityW(wide) + ParseOrientationA(a) + ParseGradientA(a);
  sink = sink + ParseDrawableStateA(a) + ParseCornerFlagsA(a) + ParseEdgeFlagsA(a);
  sink = sink + MatchKeywordA(a, "top");
  char braced[8];
  for (const char* p = a; (p = ExtractBracedA(braced, sizeof(braced), p, '{', '}'));) {
    sink = sink + braced[0];
  }
  sink = sink + UnitsToPixels(first, 1) + ScaleByDensity(1, second) +
         static_cast<uint32_t>(ConvertUnits(static_cast<float>(first), 3, 0) > 0);
  return 0;
}
