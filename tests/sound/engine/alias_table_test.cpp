/*
 * Adds aliases from one bank and program pair to another, then looks them up through output
 * variables preset to values a correct lookup would overwrite. A pair must match in both bank and
 * program, and the newest alias for a pair wins. A new table holds zero references, so the tests
 * take one before the release that frees it.
 */
#include <gtest/gtest.h>

#include "sound/engine/bank/MeAliasTable.h"
#include "sound/engine/util/MeStatus.h"

namespace {

TEST(AliasTable, FindsAddedEntriesAndTheNewestWins) {
  MeAliasTable* table = me_alias_new();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->header.refs, 0);
  // 121/1 program 7 plays 121/0 program 4.
  ASSERT_EQ(me_alias_add(table, 121 << 7 | 1, 7, 121 << 7, 4), 0);
  ASSERT_EQ(me_alias_add(table, 0, 0, 0, 0), 0);  // an alias to (0, 0) is still an alias
  uint16_t bank = 0xFFFF;
  uint8_t program = 0xFF;
  ASSERT_EQ(me_alias_find(table, 121 << 7 | 1, 7, &bank, &program), 0);
  EXPECT_EQ(bank, 121 << 7);
  EXPECT_EQ(program, 4);
  ASSERT_EQ(me_alias_find(table, 0, 0, &bank, &program), 0);
  EXPECT_EQ(bank, 0);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(me_alias_find(table, 121 << 7 | 1, 8, &bank, &program), ME_E_NOT_FOUND);
  EXPECT_EQ(me_alias_find(table, 5, 7, &bank, &program), ME_E_NOT_FOUND);
  // The same source pair again, now to program 9. The older alias stays in the table, which is why
  // the count below is 3 and not 2.
  ASSERT_EQ(me_alias_add(table, 121 << 7 | 1, 7, 121 << 7, 9), 0);
  ASSERT_EQ(me_alias_find(table, 121 << 7 | 1, 7, &bank, &program), 0);
  EXPECT_EQ(program, 9);
  EXPECT_EQ(table->count, 3);
  me_obj_addref(&table->header);
  me_obj_release(&table->header);  // frees every list (ASan checks)
}

TEST(AliasTable, ProgramsAreWholeBytes) {
  // An alias stored for program 135 is not one for program 7, and a destination above 127 comes
  // back unchanged.
  MeAliasTable* table = me_alias_new();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(me_alias_add(table, 0, 135, 0, 200), 0);
  uint16_t bank = 0xFFFF;
  uint8_t program = 0;
  // 135 is 128 + 7, so a table that kept only seven bits would wrongly match here.
  EXPECT_EQ(me_alias_find(table, 0, 7, &bank, &program), ME_E_NOT_FOUND);
  ASSERT_EQ(me_alias_find(table, 0, 135, &bank, &program), 0);
  EXPECT_EQ(bank, 0);
  EXPECT_EQ(program, 200);
  me_obj_addref(&table->header);
  me_obj_release(&table->header);
}

TEST(AliasTable, NullTable) {
  EXPECT_EQ(me_alias_add(nullptr, 0, 0, 0, 0), ME_E_BAD_ARG);
  // A lookup in no table counts as a miss, not a bad argument, and leaves the null outputs alone.
  EXPECT_EQ(me_alias_find(nullptr, 0, 0, nullptr, nullptr), ME_E_NOT_FOUND);
}

}  // namespace
