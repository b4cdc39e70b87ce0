/*
 * Checks the functions that turn XML attribute text into colours, lengths, rectangles, numbers and
 * flags, mostly through tables of text and expected value. Lengths and font sizes depend on a
 * metric function that the fixture installs before a test and removes afterwards, so the expected
 * pixels follow from the numbers in FakeMetric. Output arrays are often filled with marker values
 * first, which shows the entries a call leaves alone.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/xml/LengthUnits.h"
#include "base/xml/XmlValues.h"
#include "tests/support/TestSupport.h"

using testing_support::Wide;

namespace {

// A stand-in for the toolkit's table: 160 dpi, density as set, fonts 15, 10 and 20.
int g_density = 2;
// Font sizes are given in ten-thousandths, so 150000 is read as size 15.
int FakeMetric(int index) {
  switch (index) {
    case YDM_LOGPIXELSX: return 160;
    case YDM_DENSITY: return g_density;
    case YDM_FONT_SIZE: return 150000;
    case YDM_FONT_SIZE_SMALL: return 100000;
    case YDM_FONT_SIZE_BIG: return 200000;
    default: return 0;
  }
}

class XmlValues : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests change the density, so it is set back here before the next one relies on it.
    g_density = 2;
    SetLengthMetricSource(FakeMetric);
  }
  void TearDown() override { SetLengthMetricSource(nullptr); }
};

TEST_F(XmlValues, Colors) {
  struct Case {
    const char* text;
    uint32_t color;
  };
  // The result holds red in the lowest byte, then green, blue and alpha, while hex text puts alpha
  // first: #80FF0000 becomes 0x800000FF. Decimal text runs red, green, blue, alpha, so 1,2,3,4
  // becomes 0x04030201. Alpha is FF if absent, and 300 is limited to 255. Hex text needs exactly 6
  // or 8 digits, otherwise the colour is opaque black; a leading brace is skipped, but a closing
  // one after hex digits spoils the count.
  const Case cases[] = {
      {"#FF0000", 0xFF0000FF},
      {"#80FF0000", 0x800000FF},
      {"0,128,255", 0xFFFF8000},
      {"300,0,0", 0xFF0000FF},
      {"255,254,0", 0xFF00FEFF},
      {"1,2,3,4", 0x04030201},
      {"{#00FF00", 0xFF00FF00},
      {"{0,0,255}", 0xFFFF0000},
      {"#ff8000", 0xFF0080FF},
      {"#FFF", 0xFF000000},
      {"#FF00000", 0xFF000000},
      {"#FF0000FF00", 0xFF000000},
      {"#FF0000}", 0xFF000000},
      {"7", 0xFF000007},
      {"", 0xFF000000},
      // A negative component reads as 0 instead of spilling into the other channels.
      {"-1,0,0", 0xFF000000},
      {"0,0,0,-1", 0x00000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseXmlColor(c.text), c.color);
    EXPECT_EQ(ParseXmlColorW(Wide(c.text).c_str()), c.color);
  }
}

TEST_F(XmlValues, FourColors) {
  uint32_t colors[4] = {1, 1, 1, 1};
  EXPECT_EQ(ParseXmlColor4("{#FF0000} {0,0,255}", colors), 2);
  EXPECT_EQ(colors[0], 0xFF0000FFu);
  EXPECT_EQ(colors[1], 0xFFFF0000u);
  // Only two groups were given, so the remaining entries repeat the first colour. The result
  // counts the groups read, not the entries filled.
  EXPECT_EQ(colors[2], 0xFF0000FFu);
  EXPECT_EQ(colors[3], 0xFF0000FFu);

  uint32_t untouched[4] = {7, 7, 7, 7};
  // Without braces there is no group, and the array is not touched.
  EXPECT_EQ(ParseXmlColor4("#FF0000", untouched), 0);
  EXPECT_EQ(untouched[0], 7u);

  // The fifth group is ignored because there is room for four colours.
  EXPECT_EQ(ParseXmlColor4("{1}{2}{3}{4}{5}", colors), 4);
  EXPECT_EQ(colors[3], 0xFF000004u);

  // A group longer than a colour is cut, not copied whole: the first 31 characters count.
  std::string longGroup = "{10,20,30" + std::string(200, ' ') + "}{#0000FF}";
  // The numbers 10, 20 and 30 are 0A, 14 and 1E in hex, which gives 0xFF1E140A. Reading goes on
  // behind the real closing brace and not at the cut, so the second group is found.
  EXPECT_EQ(ParseXmlColor4(longGroup.c_str(), colors), 2);
  EXPECT_EQ(colors[0], 0xFF1E140Au);
  EXPECT_EQ(colors[1], 0xFFFF0000u);
}

TEST_F(XmlValues, ExtractBraced) {
  char out[8];
  const char* text = "a{bc}d";
  // The result points just behind the closing brace, here at the d, so a caller can go on from
  // there. If either brace is missing, it is null and the output is an empty string.
  EXPECT_EQ(ExtractBracedA(out, sizeof(out), text, '{', '}'), text + 5);
  EXPECT_STREQ(out, "bc");
  EXPECT_EQ(ExtractBracedA(out, sizeof(out), "abc", '{', '}'), nullptr);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ExtractBracedA(out, sizeof(out), "{abc", '{', '}'), nullptr);
  EXPECT_STREQ(out, "");
  char small[4] = {'x', 'x', 'x', 'x'};
  const char* longer = "(abcdefgh)z";
  // Four bytes hold three characters and the closing zero, yet the result still skips the whole
  // group of ten.
  EXPECT_EQ(ExtractBracedA(small, sizeof(small), longer, '(', ')'), longer + 10);
  EXPECT_STREQ(small, "abc");
}

TEST_F(XmlValues, Lengths) {
  // Pixels in one millimetre at 160 dpi, about 6.3.
  const float mm = 160.0f / 25.4f;
  struct Case {
    const char* text;
    float pixels;
    int density;
  };
  // A number without a unit counts quarter millimetres, so 4 is one millimetre, and 72pt is one
  // inch. The HD cases fit value times density divided by 4, the LD cases value times density
  // divided by 2, both without a fraction: 3HD at density 3 gives 2, 24ld at density 4 gives 48.
  // An unknown unit is read as pixels, and text after a comma is ignored.
  const Case cases[] = {
      {"4", mm, 2},     {"4,9", mm, 2},  {" 8", 2 * mm, 2}, {"10px", 10, 2}, {"1in", 160, 2},  {"2.5mm", 2.5f * mm, 2},
      {"72pt", 160, 2}, {"-4", -mm, 2},  {"3HD", 2, 3},     {"3hd", 2, 3},   {"24LD", 24, 2},  {"24HD", 12, 2},
      {"24ld", 48, 4},  {"2.9LD", 2, 2}, {"7q", 7, 2},      {"5 px", 5, 2},  {"1e3", 1000, 2}, {"", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g_density = c.density;
    EXPECT_NEAR(ParseXmlLength(c.text), c.pixels, 1e-3);
  }
}

TEST_F(XmlValues, LengthLists) {
  int two[2] = {-1, -1};
  EXPECT_EQ(ParseXmlLength2("8px,4", two), 2);
  EXPECT_EQ(two[0], 8);
  // Four quarter millimetres are 6.3 pixels, and the integer form drops the fraction.
  EXPECT_EQ(two[1], 6);
  int four[4] = {-1, -1, -1, -1};
  EXPECT_EQ(ParseXmlLength4("1px,2px,3.9px", four), 3);
  EXPECT_EQ(four[2], 3);
  // The text had three lengths, so the fourth entry keeps its marker.
  EXPECT_EQ(four[3], -1);
  int six[6] = {0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ParseXmlLength6("1px,2px,3px,4px,5px,6px,7px", six), 6);
  EXPECT_EQ(six[5], 6);
  EXPECT_EQ(ParseXmlLength2("", two), 0);
  // Lengths too large for an integer saturate instead of overflowing.
  EXPECT_EQ(ParseXmlLength2("1e30px,-1e30px", two), 2);
  EXPECT_EQ(two[0], INT_MAX);
  EXPECT_EQ(two[1], INT_MIN);
  // At density 2 the result fits an int, but the value times 2 is 4000000000 and does not, so the
  // product needs a wider type. At density 8 the result itself is too large and stops at INT_MAX.
  EXPECT_EQ(ParseXmlLength2("2000000000LD", two), 1);
  EXPECT_EQ(two[0], 2000000000);
  g_density = 8;
  EXPECT_EQ(ParseXmlLength2("2000000000LD", two), 1);
  EXPECT_EQ(two[0], INT_MAX);
}

TEST_F(XmlValues, RectAttributes) {
  YXmlAttrA attrs[] = {{"left", "4px"}, {"bottom", "2LD"}, {"Top", "9px"}, {nullptr, nullptr}};
  YRect rect = {1, 2, 3, 4};
  // Names are matched with their case, so "Top" does not count and top keeps its 2. Sides without
  // an attribute keep their old value, as right does.
  EXPECT_EQ(ParseRectAttrsA(attrs, &rect), 2);
  EXPECT_EQ(rect.left, 4);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 3);
  EXPECT_EQ(rect.bottom, 2);
}

TEST_F(XmlValues, Integers) {
  int a = -1, b = -1;
  EXPECT_EQ(ParseInt2A("3, 4", &a, &b), 2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  b = -1;
  EXPECT_EQ(ParseInt2A("7", &a, &b), 1);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(ParseIntPairW(u"-5,6", &a, &b), 2);
  EXPECT_EQ(a, -5);
  EXPECT_EQ(b, 6);

  int four[4];
  // The result counts the numbers found, and the missing entries are filled with the first one:
  // 1,2 becomes 1, 2, 1, 1.
  EXPECT_EQ(ParseInt4A("1,2", four), 2);
  EXPECT_EQ(four[0], 1);
  EXPECT_EQ(four[1], 2);
  EXPECT_EQ(four[2], 1);
  EXPECT_EQ(four[3], 1);
  EXPECT_EQ(ParseInt4A("9,8,7,6,5", four), 4);
  EXPECT_EQ(four[3], 6);
}

TEST_F(XmlValues, BooleansAndFontSizes) {
  for (const char* yes : {"true", "TRUE", "True", "1"}) {
    EXPECT_EQ(ParseBoolA(yes), 1) << yes;
    EXPECT_EQ(ParseBoolW(Wide(yes).c_str()), 1) << yes;
  }
  // The whole text has to match, so neither "10" nor a leading space passes.
  for (const char* no : {"false", "0", "yes", "10", "", " true"}) {
    EXPECT_EQ(ParseBoolA(no), 0) << no;
    EXPECT_EQ(ParseBoolW(Wide(no).c_str()), 0) << no;
  }
  struct Case {
    const char* text;
    float size;
  };
  // Text that is neither a keyword nor a number falls back to the normal size. Keywords depend on
  // case, so "Big" gives 15 and not 20.
  const Case sizes[] = {{"normal", 15}, {"small", 10}, {"big", 20}, {"12.5", 12.5f},
                        {".5", 0.5f},   {"abc", 15},   {"Big", 15}, {"", 15}};
  for (const Case& c : sizes) {
    EXPECT_FLOAT_EQ(ParseFontSizeA(c.text), c.size) << c.text;
    EXPECT_FLOAT_EQ(ParseFontSizeW(Wide(c.text).c_str()), c.size) << c.text;
  }
}

TEST_F(XmlValues, Keywords) {
  struct Case {
    uint32_t (*parse)(const char*);
    const char* text;
    uint32_t value;
  };
  // Words are separated by commas and their bits combined; unknown words add nothing. A side
  // covers its two corners: top is 0x3000 and left is 0x5000, and topleft is the 0x1000 they
  // share. The edge parser knows only whole sides, so topleft gives 0 there.
  const Case cases[] = {
      {ParseOrientationA, "vert", 0x100000},
      {ParseOrientationA, "horz", 0},
      {ParseOrientationA, "Vert", 0},
      {ParseGradientA, "none", 0},
      {ParseGradientA, "solid", 0x1000000},
      {ParseGradientA, "g1c2", 0x2000000},
      {ParseGradientA, "g2c3", 0x3000000},
      {ParseGradientA, "g2c4", 0x4000000},
      {ParseGradientA, "g3c4", 0x5000000},
      {ParseGradientA, "l2c2", 0x6000000},
      {ParseGradientA, "g9", 0},
      {ParseDrawableStateA, "normal", 0},
      {ParseDrawableStateA, "selected", 0x20000000},
      {ParseDrawableStateA, "focused", 0x20000000},
      {ParseDrawableStateA, "pressed", 0x40000000},
      {ParseDrawableStateA, "disabled", 0x80000000},
      {ParseDrawableStateA, "Pressed", 0},
      {ParseCornerFlagsA, "topleft,bottomright", 0x9000},
      {ParseCornerFlagsA, "top,foo,bottom", 0x3000},
      {ParseCornerFlagsA, "rect", 0xF000},
      {ParseCornerFlagsA, "auto,left", 0x405000},
      {ParseCornerFlagsA, "right,topright", 0xA000},
      {ParseCornerFlagsA, "bottom", 0xC000},
      {ParseCornerFlagsA, "bottomleft", 0x4000},
      {ParseCornerFlagsA, "topx", 0},
      {ParseCornerFlagsA, "", 0},
      {ParseCornerFlagsA, "left,", 0x5000},
      {ParseEdgeFlagsA, "left,right", 0x30000},
      {ParseEdgeFlagsA, "top,bottom", 0xC0000},
      {ParseEdgeFlagsA, "auto", 0x800000},
      {ParseEdgeFlagsA, "rect", 0xF0000},
      {ParseEdgeFlagsA, "topleft", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.parse(c.text), c.value) << c.text;

  const std::pair<const char*, int> densities[] = {{"auto", 0x800}, {"xhd", 0x1000}, {"xxhd", 0x2000}, {"hd", 0x400},
                                                   {"md", 0x200},   {"ld", 0x100},   {"HD", 0},        {"xd", 0}};
  for (const auto& [text, value] : densities) {
    EXPECT_EQ(ParseDensityA(text), value) << text;
    EXPECT_EQ(ParseDensityW(Wide(text).c_str()), value) << text;
  }

  // A comma ends the word like the end of the text does, and 0 means equal. The result is 1 if the
  // word runs on past the keyword, and -1 if it is cut short or sorts before it, as 'T' does
  // before 't'.
  EXPECT_EQ(MatchKeywordA("top,x", "top"), 0);
  EXPECT_EQ(MatchKeywordA("top", "top"), 0);
  EXPECT_EQ(MatchKeywordA("topleft", "top"), 1);
  EXPECT_EQ(MatchKeywordA("to", "top"), -1);
  EXPECT_EQ(MatchKeywordA("Top", "top"), -1);
}

// Without a metric source nothing divides by zero and nothing overflows.
TEST_F(XmlValues, NoMetricSource) {
  SetLengthMetricSource(nullptr);
  EXPECT_EQ(ParseXmlLength("4"), 0.0f);
  EXPECT_EQ(ParseXmlLength("3HD"), 0.0f);
  EXPECT_EQ(ParseFontSizeA("big"), 0.0f);
  int v[2];
  EXPECT_EQ(ParseXmlLength2("1in,5px", v), 2);
  // An inch needs the dpi, which is 0 without a source, while px needs no metric and keeps its 5.
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 5);
}

}  // namespace
