// The resource generator, run as the build runs it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

using testing_support::TempDir;

namespace {

// Runs the generator; returns its exit status and keeps what it printed.
int RunAppRes(std::vector<std::string> args, std::string* output) {
  // The interpreter and the script go in front of the subcommand, since the first argument is the
  // program that gets run.
  args.insert(args.begin(), {testing_support::kPython, testing_support::SourcePath("tools/appres/appres.py")});
  testing_support::ProgramResult r = testing_support::RunProgram(args, testing_support::WithStderr());
  *output = r.out;
  return r.exitCode;
}

// A folder separator becomes an underscore in a resource name and case is ignored, so these two
// paths end up as the same name.
TEST(AppResTest, NamesThatCollideFailNamingBoth) {
  TempDir dir;
  dir.Write("res/skins/A/main.xml", "1");
  dir.Write("res/SKINS_a_MAIN.xml", "2");
  std::string out;
  int rc = RunAppRes(
      {"resources", "--root", dir.File("res"), "--out-asm", dir.File("a.S"), "--out-cpp", dir.File("a.cpp")}, &out);
  // A generator that never started also gives a nonzero status, -1; the searches for both paths
  // rule that out.
  EXPECT_NE(rc, 0);
  EXPECT_NE(out.find("skins/A/main.xml"), std::string::npos) << out;
  EXPECT_NE(out.find("SKINS_a_MAIN.xml"), std::string::npos) << out;
}

// Ignoring case, a.bin precedes A_c.txt because '.' (0x2E) sorts before '_' (0x5F); plain byte
// order would put the capital A first. The files come from two roots, so the order has to hold
// across them.
TEST(AppResTest, TableIsSortedIgnoringCase) {
  TempDir dir;
  dir.Write("res/b.txt", "b");
  dir.Write("res/A/c.txt", "c");
  dir.Write("gen/a.bin", "a");
  std::string out;
  ASSERT_EQ(RunAppRes({"resources", "--root", dir.File("res"), "--root", dir.File("gen"), "--out-asm", dir.File("a.S"),
                       "--out-cpp", dir.File("a.cpp")},
                      &out),
            0)
      << out;
  std::string cpp = testing_support::ReadFileBytes(dir.File("a.cpp"));
  size_t a = cpp.find("\"a.bin\""), ac = cpp.find("\"A_c.txt\""), b = cpp.find("\"b.txt\"");
  // npos is the largest size_t, so without these checks a missing b.txt would pass the last
  // comparison.
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(ac, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(a, ac);
  EXPECT_LT(ac, b);
}

TEST(AppResTest, StringTableRejectsDuplicates) {
  TempDir dir;
  // Both rows share their first two columns and differ only in the text.
  dir.Write("s.txt", "100\t1033\tOne\n100\t1033\tTwo\n");
  std::string out;
  EXPECT_NE(RunAppRes({"strings", "--in", dir.File("s.txt"), "--out-cpp", dir.File("s.cpp")}, &out), 0);
  EXPECT_NE(out.find("given twice"), std::string::npos) << out;
}

}  // namespace
