// The built-in songs and song list in res/ are what tools/songs makes of its sources now.
#include <dirent.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFileBytes;
using testing_support::RunProgram;
using testing_support::SourcePath;
using testing_support::TempDir;
using testing_support::WithStderr;

namespace {

// A folder that cannot be opened gives an empty set, just as an empty folder does.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
  }
  return names;
}

TEST(SongSourcesTest, CommittedSongsAreTheScriptsCurrentOutput) {
  TempDir out;
  // The script writes into a temporary folder, so the source tree stays untouched. Names are
  // compared as whole sets before contents, which catches a file that is extra or absent on either
  // side.
  auto result = RunProgram({"bash", SourcePath("tools/songs/make-songs.sh"),
                            std::string(TINKLA_BINARY_DIR) + "/tools/sngpack/sngpack", out.path()},
                           WithStderr());
  ASSERT_EQ(result.exitCode, 0) << result.out;
  std::set<std::string> made = FilesIn(out.File("res/default"));
  EXPECT_EQ(made, FilesIn(SourcePath("res/default")));
  // Two empty sets would compare equal and the loop below would then check nothing, so a minimum
  // count is required as well.
  EXPECT_GE(made.size(), 12u);
  for (const std::string& name : made) {
    EXPECT_EQ(ReadFileBytes(out.File("res/default/" + name)), ReadFileBytes(SourcePath("res/default/" + name)))
        << name << ": run tools/songs/make-songs.sh";
  }
  EXPECT_EQ(ReadFileBytes(out.File("res/SongList.ini")), ReadFileBytes(SourcePath("res/SongList.ini")));
}

}  // namespace
