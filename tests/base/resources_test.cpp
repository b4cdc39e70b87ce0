// The tables that the build generates: built-in data files and the string table.
#include <string>

#include <gtest/gtest.h>

#include "base/files/AppResource.h"
#include "base/files/CYFile.h"
#include "base/text/StringTable.h"

namespace {

TEST(BuiltInResourcesTest, GeneratedTablesAreSortedAndFindable) {
  RegisterBuiltInResources();
  RegisterBuiltInStringTable();
  // The string table source itself is compiled, not built in as a file.
  EXPECT_EQ(AppResourceExists(u"StringTable.txt"), 0);
  const YStringTableEntry* title = StringTableFind(100, 1033);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(std::u16string(title->text, title->length), u"Tinkla");
  EXPECT_EQ(StringTableFind(100, 9999), nullptr);
  EXPECT_EQ(StringTableFind(99, 1033), nullptr);
  AppResRegisterTable(nullptr, 0);
  StringTableRegister(nullptr, 0);
}

}  // namespace
