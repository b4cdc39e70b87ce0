// Number conversions: the contract cases, and the float parser against glibc's strtof.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "base/text/StrUtil.h"

namespace {

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Distance in units in the last place between two finite floats of the same sign.
long UlpDistance(float a, float b) {
  if (a == 0 && b == 0) return 0;  // the sign of a zero is not kept
  return std::labs(static_cast<long>(Bits(a)) - static_cast<long>(Bits(b)));
}

TEST(StrNumber, Integers) {
  struct Case {
    const char* text;
    int dec;
    int hex;
  } cases[] = {
      {"  +12x", 12, 0},
      {"\t\n-42", -42, 0},
      {"- 5", 0, 0},
      {"abc", 0, 0xabc},
      {"", 0, 0},
      {"2147483647", INT_MAX, static_cast<int>(0x47483647)},  // hex keeps the last 8 digits
      {"-2147483648", INT_MIN, 0},
      {"4294967297", 1, static_cast<int>(0x94967297)},  // wraps
      {"ff0000ff", 0, static_cast<int>(0xff0000ffu)},
      {"0x1F", 0, 0},  // no prefix: the x ends the digits
      {" 1aG", 1, 0x1a},
      {"FfAa09", 0, 0xffaa09},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntA(c.text), c.dec) << c.text;
    EXPECT_EQ(StrToIntW(Widen(c.text).c_str()), c.dec) << c.text;
    EXPECT_EQ(StrHexToIntA(c.text), c.hex) << c.text;
    EXPECT_EQ(StrHexToIntW(Widen(c.text).c_str()), c.hex) << c.text;
  }
}

TEST(StrNumber, IntegerToText) {
  YWCHAR buf[YINT_TEXT_MAX];
  struct Case {
    int value, radix;
    const char16_t* text;
  } cases[] = {
      {-255, 16, u"-FF"},
      {0, 10, u"0"},
      {35, 36, u"Z"},
      {INT_MIN, 2, u"-10000000000000000000000000000000"},
      {INT_MIN, 10, u"-2147483648"},
      {INT_MAX, 36, u"ZIK0ZJ"},
  };
  for (const Case& c : cases) {
    int n = StrFromIntRadixW(buf, c.value, c.radix);
    EXPECT_EQ(std::u16string(buf), c.text);
    EXPECT_EQ(n, static_cast<int>(std::u16string(c.text).size()));
  }
  EXPECT_EQ(StrFromIntRadixW(buf, 5, 1), 0);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(StrFromIntRadixW(buf, 5, 37), 0);

  std::mt19937 rng(3);
  for (int i = 0; i < 5000; ++i) {
    int v = static_cast<int>(rng());
    char expect[40];
    std::snprintf(expect, sizeof expect, "%d", v);
    StrFromIntW(buf, v);
    ASSERT_EQ(std::u16string(buf), Widen(expect));
    unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    std::snprintf(expect, sizeof expect, "%s%X", v < 0 ? "-" : "", magnitude);
    StrFromIntRadixW(buf, v, 16);
    ASSERT_EQ(std::u16string(buf), Widen(expect));
    std::snprintf(expect, sizeof expect, "%s%o", v < 0 ? "-" : "", magnitude);
    StrFromIntRadixW(buf, v, 8);
    ASSERT_EQ(std::u16string(buf), Widen(expect));
  }
}

TEST(StrNumber, FloatCases) {
  EXPECT_EQ(StrToFloatA("  -12.5e2x"), -1250.0f);
  EXPECT_EQ(Bits(StrToFloatA("1e40")), 0x7F7FFFFFu);
  EXPECT_EQ(Bits(StrToFloatA("-1e99999999999")), 0xFF7FFFFFu);
  EXPECT_EQ(StrToFloatA(".5"), 0.5f);
  EXPECT_EQ(StrToFloatA("abc"), 0.0f);
  EXPECT_EQ(StrToFloatA("0.000"), 0.0f);
  EXPECT_EQ(StrToFloatA("1e-99999999999"), 0.0f);
  EXPECT_EQ(StrToFloatA("1e-46"), 0.0f);  // below the normal range: flushed to 0
  EXPECT_EQ(StrToFloatW(u"\t+3.25E+1"), 32.5f);
  EXPECT_EQ(StrToFloatA("16777216"), 16777216.0f);
  EXPECT_EQ(StrToFloatA("1."), 1.0f);
  EXPECT_EQ(StrToFloatA("7e"), 7.0f);
  // Many digits: the integer digits past the mantissa only scale it, the fraction's are dropped.
  EXPECT_LE(UlpDistance(StrToFloatA("123456789012345678901234567890"), 1.2345679e29f), 1);
  EXPECT_LE(UlpDistance(StrToFloatA("0.33333333333333333333333333333"), 1.0f / 3), 1);
}

TEST(StrNumber, FloatJustBelowTheNormalRangeKeepsItsValue) {
  // [2^-127, 2^-126) lands on the exponent field 0, the subnormal encoding: the value must stay
  // close instead of losing its leading bit.
  for (const char* text : {"8e-39", "6e-39", "1.1754e-38", "5.9e-39"}) {
    float expect = std::strtof(text, nullptr);
    EXPECT_LE(UlpDistance(StrToFloatA(text), expect), 1) << text;
  }
}

// Random decimal texts of up to maxDigits digits whose values lie near 10^[-magnitude,
// magnitude]; returns the largest distance from strtof in units in the last place.
long WorstUlpOnRandomTexts(int maxDigits, int magnitude, int rounds, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> digitCount(1, maxDigits), digit(0, 9);
  long worst = 0;
  for (int round = 0; round < rounds; ++round) {
    std::string text;
    if (rng() % 2) text += '-';
    int n = digitCount(rng);
    int point = static_cast<int>(rng() % (n + 1));
    for (int i = 0; i < n; ++i) {
      if (i == point) text += '.';
      text += static_cast<char>('0' + digit(rng));
    }
    // The exponent is chosen so that the value itself lies within the magnitude.
    int leading = point - 1;
    int lo = -magnitude - leading, hi = magnitude - leading;
    text += "e" + std::to_string(lo + static_cast<int>(rng() % (hi - lo + 1)));
    float expect = std::strtof(text.c_str(), nullptr);
    if (expect != 0 && (std::fabs(expect) < FLT_MIN || std::isinf(expect))) continue;
    float got = StrToFloatA(text.c_str());
    long d = UlpDistance(got, expect);
    if (d > worst) worst = d;
    if (round % 16 == 0) {
      EXPECT_EQ(Bits(StrToFloatW(Widen(text).c_str())), Bits(got)) << text;
    }
  }
  return worst;
}

TEST(StrNumber, FloatWithinOneUlpOfStrtof) {
  // Texts as people and the program write them (positions, sizes, times, speeds): up to nine
  // significant digits, magnitudes well inside the float range.
  for (unsigned seed = 1; seed <= 4; ++seed) EXPECT_LE(WorstUlpOnRandomTexts(9, 12, 100000, seed), 1);
}

TEST(StrNumber, FloatStaysCloseAcrossTheWholeRange) {
  // Each decade of the exponent rounds the 28-bit mantissa once, so with many decades a few of
  // those roundings add up; the result still stays within a few units in the last place.
  EXPECT_LE(WorstUlpOnRandomTexts(14, 38, 200000, 9), 4);
}

}  // namespace
