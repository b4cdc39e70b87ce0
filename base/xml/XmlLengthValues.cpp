/*
 * Turns length texts into pixels with the device's dots per inch and density, which are asked for
 * during each conversion. ParseXmlLength handles one number and its unit; the list functions hand
 * it successive positions in the same text, and ParseRectAttrsA hands it attribute values. These
 * callers drop the fraction, while ParseXmlLength itself returns a float.
 */
#include "base/xml/LengthUnits.h"
#include "base/text/StrUtil.h"
#include "base/xml/XmlValues.h"

namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// The second character is read only after the first has matched, so a text that ends here is not
// read past its terminator.
bool IsUnit(const char* unit, const char* name) { return unit[0] == name[0] && unit[1] == name[1]; }

int ParseLengths(const char* text, int* values, int wanted) {
  if (!text || !values || !*text) return 0;
  int count = 0;
  for (const char* p = text; p && count < wanted;) {
    values[count++] = TruncateToInt(ParseXmlLength(p));
    p = StrFindCharA(p, ',');
    // A trailing comma starts one more item: "10px," with two wanted returns 2.
    if (p) ++p;
  }
  return count;
}

}  // namespace

float ParseXmlLength(const char* text) {
  if (!text) return 0;
  const char* number = StrSkipSpaceA(text);
  float value = StrToFloatA(number);
  const char* unit = number;
  while (IsNumberChar(*unit)) ++unit;
  int dpi = GetLengthMetric(YDM_LOGPIXELSX);
  // Accepting ',' as an end lets ParseLengths pass a position inside the list without copying the
  // item out.
  if (*unit == 0 || *unit == ',') {
    return ConvertLengthUnits(value, YUNIT_QUARTER_MM, YUNIT_PIXELS, dpi);
  }
  if (IsUnit(unit, "px")) return value;
  if (IsUnit(unit, "in")) return ConvertLengthUnits(value, YUNIT_INCHES, YUNIT_PIXELS, dpi);
  if (IsUnit(unit, "mm")) return ConvertLengthUnits(value, YUNIT_MILLIMETRES, YUNIT_PIXELS, dpi);
  if (IsUnit(unit, "pt")) return ConvertLengthUnits(value, YUNIT_POINTS, YUNIT_PIXELS, dpi);
  // Density pixels: "HD" counts pixels of a density-4 screen, "LD" of a density-2 screen.
  int density = GetLengthMetric(YDM_DENSITY);
  if (!StrCompareNoCaseNA(unit, "HD", 2)) {
    // The fraction goes before the scaling, so "2.9HD" scales as 2. At density 2, "10HD" gives 5.
    return static_cast<float>(ScaleSaturated(TruncateToInt(value), density, 4));
  }
  if (!StrCompareNoCaseNA(unit, "LD", 2)) {
    return static_cast<float>(ScaleSaturated(TruncateToInt(value), density, 2));
  }
  return value;
}

int ParseXmlLength2(const char* text, int values[2]) { return ParseLengths(text, values, 2); }
int ParseXmlLength4(const char* text, int values[4]) { return ParseLengths(text, values, 4); }
int ParseXmlLength6(const char* text, int values[6]) { return ParseLengths(text, values, 6); }

int ParseRectAttrsA(const YXmlAttrA* attrs, YRect* rect) {
  if (!attrs || !rect) return 0;
  struct Side {
    const char* name;
    int* value;
  };
  const Side sides[] = {{"left", &rect->left},
                        {"top", &rect->top},
                        {"right", &rect->right},
                        {"bottom", &rect->bottom}};
  int count = 0;
  for (const Side& side : sides) {
    if (const char* value = FindXmlAttr(side.name, attrs)) {
      *side.value = TruncateToInt(ParseXmlLength(value));
      ++count;
    }
  }
  return count;
}
