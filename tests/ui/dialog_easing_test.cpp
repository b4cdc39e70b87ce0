// The dialog frame easings against the same curves in Python's math (double precision).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "ui/popups/DialogEasing.h"

using testing_support::kPython;
using testing_support::RunProgram;

namespace {

const char* kScript = R"(
import math, sys
P = 0.3; S = P / 4
def w(u): return math.sin((u - S) * 2 * math.pi / P)
def e(k, t):
    if k == 0x100: return t ** 3
    if k == 0x200: return t ** (1.0 / 3)
    if k == 0x300:
        u = 2 * t
        return u ** 3 / 2 if u < 1 else ((u - 2) ** 3 + 2) / 2
    if k == 0x400:
        u = t - 1
        return -2 ** (10 * u) * w(u)
    if k == 0x500: return 2 ** (-10 * t) * w(t) + 1
    u = 2 * t - 1
    if u < 0: return -0.5 * 2 ** (10 * u) * w(u)
    return 2 ** (-10 * u) * w(u) * 0.5 + 1
for k in range(0x100, 0x700, 0x100):
    for p in (250, 500, 750):
        print(k, p, repr(1000 * e(k, p / 1000)))
)";

TEST(DialogEasing, EachKindMatchesPythonWithinOnePerMille) {
  const auto result = RunProgram({kPython, "-c", kScript});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  std::istringstream lines(result.out);
  int kind = 0, p = 0, rows = 0;
  double expected = 0;
  while (lines >> kind >> p >> expected) {
    EXPECT_NEAR(EaseDialogProgress(kind, p), expected, 1.0) << "kind " << kind << " p " << p;
    ++rows;
  }
  EXPECT_EQ(rows, 18);
}

TEST(DialogEasing, ElasticInAtHalfTimeIsSlightlyBeforeTheStart) {
  EXPECT_EQ(EaseDialogProgress(YDE_ELASTIC_IN, 500), -15);
}

TEST(DialogEasing, EndsUnknownKindsAndLinearPassUnchanged) {
  const struct {
    int kind, p;
  } cases[] = {{0x400, 0}, {0x400, 1000}, {0x500, -5}, {0x300, 1200}, {0, 333}, {0x700, 333}, {0x150, 10}};
  for (const auto& c : cases) EXPECT_EQ(EaseDialogProgress(c.kind, c.p), c.p) << c.kind;
}

}  // namespace
