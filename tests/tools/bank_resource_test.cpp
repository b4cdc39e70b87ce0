// The sound bank that the build makes is built into the program under the name the application
// asks for, "mgres", with the same bytes as the bank in the build's AppRes folder.
#include <string>

#include <gtest/gtest.h>

#include "base/AppResource.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(BankResourceTest, BuiltInUnderItsResourceName) {
  RegisterBuiltInResources();
  std::string onDisk = testing_support::ReadFileBytes(std::string(TINKLA_APPRES_DIR) + "/mgres");
  ASSERT_GT(onDisk.size(), 12u);
  EXPECT_EQ(onDisk.compare(0, 4, "aiff"), 0);
  EXPECT_EQ(onDisk.compare(8, 4, "    "), 0);
  for (const char* name : {"mgres", "MidiBank.dls"}) {
    const YAppResEntry* entry = FindAppResource(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry->begin),
                          static_cast<size_t>(entry->end - entry->begin)),
              onDisk)
        << name;
  }
  AppResRegisterTable(nullptr, 0);
}

}  // namespace
