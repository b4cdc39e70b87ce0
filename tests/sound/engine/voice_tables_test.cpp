// The generated voice tables: they are the generator's output, and hold the values the pan law,
// the sustain levels and the filter's gain rows are defined by.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/engine/voice/MeVoiceTables.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

// Runs the generator with --check, so a table edited by hand, or a generator changed without
// writing the tables again, fails here.
TEST(VoiceTables, CommittedTablesAreTheGeneratorsOutput) {
  std::string script = testing_support::SourcePath("tools/voicetables/gen_voice_tables.py");
  EXPECT_TRUE(testing_support::RunOk({testing_support::kPython, script, "--check"})) << "run " << script;
}

TEST(VoiceTables, PanSustainAndGainValues) {
  EXPECT_EQ(kMePanTable[0], 0);
  EXPECT_EQ(kMePanTable[250], 46341);
  // This entry is checked on its own: the sine formula gives 65535.68, more than the loop's
  // tolerance of 0.5 away from the stored 65535.
  EXPECT_EQ(kMePanTable[499], 65535);
  for (int i = 1; i < ME_PAN_TABLE_SIZE - 1; ++i) {
    EXPECT_NEAR(kMePanTable[i], 65536.0 * std::sin(M_PI * i / 1000.0), 0.5) << i;
  }
  // The level halves every 32 entries: index 128 is four halvings, 65536 / 16 = 4096.
  EXPECT_EQ(kMeSustainTable[32], 32768);
  EXPECT_EQ(kMeSustainTable[64], 16384);
  EXPECT_EQ(kMeSustainTable[128], 4096);
  EXPECT_EQ(kMeSustainTable[256], 256);
  EXPECT_EQ(kMeSustainTable[500], 1);
  // Each step lowers the gain by 0.75 dB: 65536 * 10^(-0.75 / 20) rounds to 60115, and index 15,
  // at -11.25 dB, to 17947.
  EXPECT_EQ(kMeFilterGain[0], 65536u);
  EXPECT_EQ(kMeFilterGain[1], 60115u);
  EXPECT_EQ(kMeFilterGain[2], 55142u);
  EXPECT_EQ(kMeFilterGain[15], 17947u);
}

TEST(VoiceTables, FilterRowsMeetTheReferencePairs) {
  struct Ref {
    int h, j;
    double b1, b2;
  };
  const Ref refs[] = {
      {0, 0, -1.96666, 0.96721},   {0, 16, -1.91603, 0.91942},  {0, 32, -1.78891, 0.80908},
      {0, 48, -1.47540, 0.58443},  {0, 64, -0.74467, 0.22876},  {8, 0, -1.99348, 0.99405},
      {8, 16, -1.98157, 0.98508},  {8, 32, -1.94115, 0.96291},  {8, 48, -1.78337, 0.91035},
      {8, 64, -1.23767, 0.80354},  {15, 0, -1.99767, 0.99823},  {15, 16, -1.99202, 0.99556},
      {15, 32, -1.96683, 0.98886}, {15, 48, -1.84158, 0.97256}, {15, 64, -1.33440, 0.93759},
  };
  for (const Ref& r : refs) {
    // The coefficients are stored scaled by 65536, so they are divided before the comparison.
    EXPECT_NEAR(kMeFilterB1[r.h][r.j] / 65536.0, r.b1, 0.01) << r.h << "," << r.j;
    EXPECT_NEAR(kMeFilterB2[r.h][r.j] / 65536.0, r.b2, 0.01) << r.h << "," << r.j;
  }
}
