// The committed images are what tools/images draws now, the shipped drawable files are
// well-formed and give every control the drawables it asks for, and the shipped skins name only
// files they carry.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

using testing_support::RunProgram;
using testing_support::SourcePath;
using testing_support::WithStderr;

namespace {

// Each test starts an outside program through RunProgram and passes when its exit code is 0, with
// the captured output as the failure message. The two path lists below feed xmllint one file at a
// time. The remaining tests hand their checking to Python scripts, two of which get the res
// directory itself.
const char* const kDrawableFiles[] = {
    "res/res/DrawableView.xml", "res/res/DrawableDlg.xml",   "res/res/DrawableBT.xml", "res/res/DrawableLB.xml",
    "res/res/DrawableTB.xml",   "res/res/DrawableCtrl.xml",  "res/res/DrawableCB.xml", "res/res/DrawableNP.xml",
    "res/res/DrawableTC.xml",   "res/res/DrawableTitle.xml", "res/MgDrawable.xml",
};

// A plist is XML as well, so it can go through the same xmllint loop. The list is written by hand:
// a new skin file is not checked here until it is added.
const char* const kSkinFiles[] = {
    "res/skins/SheetStyle/main.xml",
    "res/skins/Tiles/main.xml",
    "res/skins/Tiles/tiles.plist",
};

TEST(ImagesTest, CommittedImagesAreTheScriptsCurrentOutput) {
  auto result =
      RunProgram({testing_support::kPython, SourcePath("tools/images/make_images.py"), "--check"}, WithStderr());
  EXPECT_EQ(result.exitCode, 0) << result.out;
}

TEST(ImagesTest, DrawableFilesAreWellFormedXml) {
  for (const char* file : kDrawableFiles) {
    // --noout keeps xmllint from printing the parsed document, so the output holds just its
    // messages. This checks syntax and validates against no schema.
    auto result = RunProgram({"xmllint", "--noout", SourcePath(file)}, WithStderr());
    // EXPECT lets the loop go on after a bad file, so one run reports them all.
    EXPECT_EQ(result.exitCode, 0) << file << ": " << result.out;
  }
}

TEST(ImagesTest, SkinFilesAreWellFormedXml) {
  for (const char* file : kSkinFiles) {
    auto result = RunProgram({"xmllint", "--noout", SourcePath(file)}, WithStderr());
    EXPECT_EQ(result.exitCode, 0) << file << ": " << result.out;
  }
}

TEST(ImagesTest, SkinsNameOnlyFilesTheyShipAndFallTheSharedDistance) {
  auto result =
      RunProgram({testing_support::kPython, SourcePath("tests/tools/skins_check.py"), SourcePath("res")}, WithStderr());
  EXPECT_EQ(result.exitCode, 0) << result.out;
}

TEST(ImagesTest, DrawableFilesHoldEveryRequestedNameWithItsClass) {
  auto result = RunProgram({testing_support::kPython, SourcePath("tests/tools/drawables_check.py"), SourcePath("res")},
                           WithStderr());
  EXPECT_EQ(result.exitCode, 0) << result.out;
}

}  // namespace
