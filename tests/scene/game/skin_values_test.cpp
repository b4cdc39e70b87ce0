// Attribute values of the skin file and the rating string.
#include <gtest/gtest.h>

#include "scene/game/GameHelpers.h"
#include "scene/game/SkinValues.h"

namespace {

using cocos2d::CCPoint;

// A value below 1 is a share of the size, cut to an integer: 0.33 of 320 is 105.6 and gives 105. A
// 'c' counts from the middle, so "c-206" is 480 / 2 - 206 = 34. A leading minus counts back from
// the far edge by its sign, not its value, which is why "-0" gives 320.
TEST(SkinValues, CoordinateForms) {
  struct Case {
    const char* value;
    int size;
    int expected;
  } cases[] = {
      {"0.5", 480, 240}, {"-5", 320, 315},   {"c-206", 480, 34}, {"c215", 480, 455},
      {"C12", 480, 252}, {"0.9", 320, 288},  {"h-5", 320, 0},    {"w-30", 480, 0},
      {"17", 480, 17},   {"0.33", 320, 105}, {"", 320, 0},       {"-0", 320, 320},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCoordValue(c.value, c.size), c.expected) << c.value;
}

TEST(SkinValues, NamesInAnyCaseAndDefaults) {
  // The null pair ends the list; the lookups get no count. "y" is not in it, so its default 7
  // comes back.
  YXmlAttrA attrs[] = {{"X", "c0"}, {"Layer", "4"}, {"DELAY", "0.25"}, {nullptr, nullptr}};
  EXPECT_EQ(ParseCoordAttribute(attrs, "x", 480, 7), 240);
  EXPECT_EQ(ParseCoordAttribute(attrs, "y", 320, 7), 7);
  EXPECT_EQ(ParseIntAttribute(attrs, "layer", 1), 4);
  EXPECT_EQ(ParseIntAttribute(attrs, "tag", -1), -1);
  EXPECT_FLOAT_EQ(ParseFloatAttribute(attrs, "delay", 1), 0.25f);
  EXPECT_EQ(FindXmlAttribute(nullptr, "x"), nullptr);
}

// 1 to 4 are the corners, top row first with y upward, and 5 is the centre.
TEST(SkinValues, Anchors) {
  const CCPoint fallback(0.5f, 0.5f);
  struct Case {
    const char* value;
    CCPoint expected;
  } cases[] = {{"1", {0, 1}}, {"2", {1, 1}}, {"3", {0, 0}}, {"4", {1, 0}},
               {"5", {0.5f, 0.5f}}, {"9", fallback}, {"0", fallback}, {"x", fallback}};
  for (const Case& c : cases) {
    YXmlAttrA attrs[] = {{"anchor", c.value}, {nullptr, nullptr}};
    CCPoint a = ParseAnchorAttribute(attrs, fallback);
    EXPECT_EQ(a.x, c.expected.x) << c.value;
    EXPECT_EQ(a.y, c.expected.y) << c.value;
  }
}

// Only a format with exactly one integer conversion is filled in; glibc's printf fills it.
TEST(SkinValues, ImageNameFormats) {
  EXPECT_EQ(FormatImageName("key%d.png", 3), "key3.png");
  EXPECT_EQ(FormatImageName("glow%02d.png", 4), "glow04.png");
  EXPECT_EQ(FormatImageName("k%i_%%.png", 5), "k5_%.png");
  EXPECT_EQ(FormatImageName("key.png", 2), "key.png");
  EXPECT_EQ(FormatImageName("key%s.png", 2), "key%s.png");
  EXPECT_EQ(FormatImageName("key%d_%d.png", 2), "key%d_%d.png");
  // Filled in, these would make printf read a long, read a second argument or store through a
  // pointer, so the name must come back as it was.
  EXPECT_EQ(FormatImageName("key%ld.png", 2), "key%ld.png");
  EXPECT_EQ(FormatImageName("key%*d.png", 2), "key%*d.png");
  EXPECT_EQ(FormatImageName("key%n.png", 2), "key%n.png");
  EXPECT_EQ(FormatImageName("key%", 2), "key%");
}

// Each of the five characters covers 20 percent: 50 gives two '<', a '>' for the 10 left over and
// two '^'.
TEST(RatingString, Percentages) {
  EXPECT_EQ(MakeRatingString(95), "<<<<>");
  EXPECT_EQ(MakeRatingString(96), "<<<<>");
  EXPECT_EQ(MakeRatingString(100), "<<<<<");
  EXPECT_EQ(MakeRatingString(50), "<<>^^");
  EXPECT_EQ(MakeRatingString(14), ">^^^^");
  EXPECT_EQ(MakeRatingString(0), "^^^^^");
}

}  // namespace
