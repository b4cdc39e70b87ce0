/*
 * Checks the 16.16 fixed-point helpers and their lookup tables. The tables are recomputed with
 * long double maths, and a script compares them with its own output. Division is held to exact
 * equality with a separate model, over edge values and random operands, while logarithm and power
 * are held to the exact curves within a tolerance. Fixed examples pin down the results at zero, at
 * the limits and on overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sound/engine/util/MeFixed.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

// The normalised long division as described: a model kept apart from the engine's code, in 64-bit
// arithmetic with the normalisation counted by leading zeros.
uint32_t ReferenceUdiv(uint32_t a, uint32_t b) {
  // This comes before the leading-zero counts because __builtin_clz is undefined for 0. The
  // callers in this file never pass b = 0 for the same reason.
  if (a == 0) return 0;
  // Both operands are shifted up to bit 31, which leaves q as their ratio times 2^31; n is the
  // right shift that brings it back to 16.16. For 1/3, n = 15 - 30 + 31 = 16 and q begins 0x5555,
  // giving 0x5555.
  int n = 15 - __builtin_clz(b) + __builtin_clz(a);
  uint64_t num = uint64_t{a} << __builtin_clz(a);
  uint64_t den = uint64_t{b} << __builtin_clz(b);
  uint64_t q = 0;
  for (int bit = 31; bit >= 0 && den && num; --bit, den >>= 1) {
    if (num >= den) {
      num -= den;
      q |= uint64_t{1} << bit;
    }
  }
  // n can reach 46 (1 / 0xFFFFFFFF), a shift that is defined because q has 64 bits.
  if (n >= 0) return static_cast<uint32_t>(q >> n);
  // One left shift still fits when q is small enough; beyond that the quotient saturates.
  if (n == -1 && q < 0x7FFFFFFF) return static_cast<uint32_t>(q << 1);
  return 0xFFFFFFFF;
}

}  // namespace

TEST(EngineFixed, TablesMatchTheMathLibrary) {
  EXPECT_EQ(kMeLog10Table[0], 0);
  EXPECT_EQ(kMeLog10Table[1], 496);
  EXPECT_EQ(kMeLog10Table[2], 983);
  // The last entry is one below the 65536 that the formula gives for log10(10), so it is checked
  // here and the loop stops at 511.
  EXPECT_EQ(kMeLog10Table[512], 65535);
  for (int i = 0; i < 512; ++i) {
    EXPECT_EQ(kMeLog10Table[i], static_cast<int>(std::floor(65536.0L * std::log10(1.0L + 9.0L * i / 512) + 0.5L))) << i;
  }
  EXPECT_EQ(kMePow2Table[0], 0x1000000u);
  EXPECT_EQ(kMePow2Table[1], 0x10058C8u);
  EXPECT_EQ(kMePow2Table[512], 0x2000000u);
  for (int i = 0; i < 512; ++i) {
    // These entries are 8.24 and rounded down, unlike the logarithms above, which are rounded to
    // nearest.
    EXPECT_EQ(kMePow2Table[i], static_cast<uint32_t>(std::floor(std::exp2(i / 512.0L) * 16777216.0L))) << i;
  }
}

TEST(EngineFixed, ExampleValues) {
  struct {
    uint32_t a, b, q;
  } udiv[] = {{1, 3, 0x5555},
              {0x30000, 0x20000, 0x18000},
              {0, 0, 0},
              {0, 12345, 0},
              {0x7FFF0000, 1, 0xFFFFFFFF},
              {0x10000, 0x10000, 0x10000},
              {0xFFFFFFFF, 0x10000, 0xFFFFFFFF}};
  for (const auto& c : udiv) EXPECT_EQ(me_fx_udiv(c.a, c.b), c.q) << c.a << "/" << c.b;
  EXPECT_EQ(me_fx_div(-0x10000, 0x20000), -0x8000);
  EXPECT_EQ(me_fx_div(0x10000, -0x20000), -0x8000);
  EXPECT_EQ(me_fx_div(-0x10000, -0x20000), 0x8000);
  EXPECT_EQ(me_fx_div(INT32_MIN, 1), -0x7FFFFFFF);  // clamped magnitude, no overflow
  EXPECT_EQ(me_fx_div(0, -5), 0);

  // Zero has no logarithm and gives a fixed value near -4.816, the result for the smallest input,
  // 1.
  struct {
    uint32_t v;
    int32_t r;
  } log10[] = {{0, -315652}, {1, -315654}, {0x10000, 0}, {0xA0000, 0x10000}, {0x20000, 19728}, {100u << 16, 131072}};
  for (const auto& c : log10) EXPECT_EQ(me_fx_log10(c.v), c.r) << c.v;

  // Results bottom out at 1 rather than 0: an exponent of -32 gives the same as -16.
  struct {
    int32_t x;
    uint32_t r;
  } pow2[] = {{0, 0x10000},  {0x8000, 0x16A0A},  {-0x10000, 0x8000}, {-0x100000, 1},
              {-0xFFFFF, 1}, {0x30000, 0x80000}, {-0x200000, 1}};
  for (const auto& c : pow2) EXPECT_EQ(me_fx_pow2(c.x), c.r) << c.x;
  EXPECT_EQ(me_fx_pow10(0), 0x10000u);
  EXPECT_EQ(me_fx_pow10(0x10000), 0xA0001u);
  EXPECT_EQ(me_fx_pow10(-0x10000), 0x199Au);
}

TEST(EngineFixed, UdivMatchesTheReferenceModel) {
  std::mt19937 rng(1234);
  const uint32_t edges[] = {1, 2, 3, 0xFFFF, 0x10000, 0x10001, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (uint32_t a : edges)
    for (uint32_t b : edges) EXPECT_EQ(me_fx_udiv(a, b), ReferenceUdiv(a, b)) << a << "/" << b;
  for (int i = 0; i < 200000; ++i) {
    // The random shift spreads the operands over all bit lengths; without it nearly all would be
    // large. Setting the low bit of b keeps it from being zero.
    uint32_t a = rng() >> (rng() % 32);
    uint32_t b = (rng() >> (rng() % 32)) | 1;
    ASSERT_EQ(me_fx_udiv(a, b), ReferenceUdiv(a, b)) << a << "/" << b;
  }
}

TEST(EngineFixed, LogAndPowerFollowTheCurves) {
  // Interpolated tables stay within a few units of the exact curves across their range.
  for (uint32_t v = 0x100; v < 0x7FFF0000u; v += v / 7 + 1) {
    double exact = 65536.0 * std::log10(v / 65536.0);
    EXPECT_NEAR(me_fx_log10(v), exact, 40.0) << v;  // the integer divisions by 10 lose bits
  }
  for (int32_t x = -0xF0000; x < 0xF0000; x += 977) {
    double exact = 65536.0 * std::exp2(x / 65536.0);
    // The relative part allows about 4295 units near 2^15, and the extra 1.0 covers rounding where
    // the result is just a few units.
    EXPECT_NEAR(me_fx_pow2(x), exact, exact * 2e-6 + 1.0) << x;
  }
}

TEST(EngineFixed, CommittedTablesAreTheGeneratorsOutput) {
  std::string script = testing_support::SourcePath("tools/fxtables/gen_fixed_tables.py");
  EXPECT_TRUE(testing_support::RunOk({testing_support::kPython, script, "--check"})) << "run " << script;
}
