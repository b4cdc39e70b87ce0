// The sound bank that the build makes is built into the program under the name the application
// asks for, "mgres", once, with the same bytes as the bank in the build's AppRes folder.
#include <string>

#include <gtest/gtest.h>

#include "base/files/AppResource.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(BankResourceTest, BuiltInUnderItsResourceName) {
  RegisterBuiltInResources();
  std::string onDisk = testing_support::ReadFileBytes(std::string(TINKLA_APPRES_DIR) + "/mgres");
  ASSERT_GT(onDisk.size(), 12u);
  EXPECT_EQ(onDisk.compare(0, 4, "aiff"), 0);
  EXPECT_EQ(onDisk.compare(8, 4, "    "), 0);
  const YAppResEntry* entry = FindAppResource("mgres");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry->begin), static_cast<size_t>(entry->end - entry->begin)),
            onDisk);
  // The bank is built in once; its folder copy under the players' default name holds the same bytes.
  EXPECT_EQ(FindAppResource("MidiBank.dls"), nullptr);
  EXPECT_EQ(testing_support::ReadFileBytes(std::string(TINKLA_APPRES_DIR) + "/MidiBank.dls"), onDisk);
  AppResRegisterTable(nullptr, 0);
}

}  // namespace
