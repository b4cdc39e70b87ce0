/*
 * Reads integers, pairs, booleans and font sizes from attribute text. The narrow and wide entry
 * points share one template per format, which picks the matching string routine through the
 * overloads in xml_values; ParseInt4A exists for narrow text only and walks its list directly.
 */
#include "base/xml/LengthUnits.h"
#include "base/xml/XmlValueText.h"
#include "base/xml/XmlValues.h"

namespace {

using namespace xml_values;

// Either output may be null and is then skipped; the result depends on the text alone, 2 with a
// comma and 1 without.
template <typename C>
int ParsePair(const C* text, int* first, int* second) {
  if (!text) return 0;
  if (first) *first = ToInt(text);
  const C* comma = FindChar(text, static_cast<C>(','));
  if (!comma) return 1;
  if (second) *second = ToInt(comma + 1);
  return 2;
}

template <typename C>
int ParseBool(const C* text) {
  if (!text) return 0;
  return EqualsNoCase(text, "true") || Equals(text, "1");
}

// The font metrics hold the size times 10000, so 150000 stands for 15.0.
float FontSizeMetric(int index) { return static_cast<float>(GetLengthMetric(index)) / 10000.0f; }

// A number starts with a digit, or with a sign or '.' before a digit.
template <typename C>
bool LooksLikeNumber(const C* p) {
  while (*p == ' ' || (*p >= 9 && *p <= 13)) ++p;
  if (*p == '+' || *p == '-') ++p;
  if (*p == '.') ++p;
  return *p >= '0' && *p <= '9';
}

template <typename C>
float ParseFontSize(const C* text) {
  if (!text) return FontSizeMetric(YDM_FONT_SIZE);
  if (Equals(text, "normal")) return FontSizeMetric(YDM_FONT_SIZE);
  if (Equals(text, "small")) return FontSizeMetric(YDM_FONT_SIZE_SMALL);
  if (Equals(text, "big")) return FontSizeMetric(YDM_FONT_SIZE_BIG);
  // Just the start is tested, so "-.5" goes to ToFloat, while "Big" falls through to the normal
  // size.
  if (LooksLikeNumber(text)) return ToFloat(text);
  return FontSizeMetric(YDM_FONT_SIZE);
}

}  // namespace

int ParseInt2A(const char* text, int* first, int* second) { return ParsePair(text, first, second); }

int ParseIntPairW(const YWCHAR* text, int* first, int* second) {
  return ParsePair(text, first, second);
}

int ParseInt4A(const char* text, int values[4]) {
  if (!text || !values) return 0;
  int count = 0;
  const char* p = text;
  while (p && count < 4) {
    values[count++] = StrToIntA(p);
    p = StrFindCharA(p, ',');
    if (p) ++p;
  }
  // The loop above ran at least once, so values[0] is set: "5,6" becomes 5, 6, 5, 5 and returns 2.
  for (int i = count; i < 4; ++i) values[i] = values[0];
  return count;
}

int ParseBoolA(const char* text) { return ParseBool(text); }
int ParseBoolW(const YWCHAR* text) { return ParseBool(text); }

float ParseFontSizeA(const char* text) { return ParseFontSize(text); }
float ParseFontSizeW(const YWCHAR* text) { return ParseFontSize(text); }
