/*
 * Looks up string-table texts by id and by the user's language, both into a string object and into
 * a caller's buffer. The fixture registers a small table and sets LC_ALL before a test and drops
 * both afterwards, because they are process-wide state. A lookup follows the locale set at the
 * time of the call, so a test can switch languages without registering the table again. The last
 * test replaces the small table with the built-in one.
 */
#include "base/text/StringResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/files/AppResource.h"
#include "base/text/StringTable.h"

namespace {

// The table below stores pointers into this text, so it must be defined first and live as long.
// Rows 254 and 255 are shorter than the text, so the stored length, not the terminator, ends them.
const std::u16string kLong = [] {
  std::u16string s;
  for (int i = 0; i < 300; ++i) s.push_back(static_cast<char16_t>(u'a' + i % 26));
  return s;
}();

// Sorted by id, then language.
const YStringTableEntry kTable[] = {
    {100, 1033, 6, u"Tinkla"},
    {100, 2052, 4, u"\u94a2\u7434\u6e38\u620f"},
    {254, 1033, 254, kLong.c_str()},
    {255, 1033, 255, kLong.c_str()},
    {300, 1033, 300, kLong.c_str()},
    {3001, 1033, 4, u"Play"},
    {3002, 1033, 0, u""},
};

class StringResourceTest : public testing::Test {
 protected:
  void SetUp() override {
    StringTableRegister(kTable, sizeof kTable / sizeof kTable[0]);
    SetLocale("en_US.UTF-8");
  }
  void TearDown() override {
    StringTableRegister(nullptr, 0);
    unsetenv("LC_ALL");
  }
  static void SetLocale(const char* name) { setenv("LC_ALL", name, 1); }
};

TEST_F(StringResourceTest, LoadsTheTextInTheUsersLanguage) {
  struct Case {
    const char* locale;
    unsigned id;
    std::u16string text;
  } const cases[] = {
      {"en_US.UTF-8", 100, u"Tinkla"},
      {"zh_CN.UTF-8", 100, u"\u94a2\u7434\u6e38\u620f"},
      {"ZH_cn", 100, u"\u94a2\u7434\u6e38\u620f"},  // the locale name is compared without case
      {"zh_TW.UTF-8", 100, u"Tinkla"},
      {"C", 100, u"Tinkla"},
      {"zh_CN.UTF-8", 3001, u"Play"},  // no Chinese text: the English one
      {"en_GB", 254, kLong.substr(0, 254)},
      {"en_GB", 255, kLong.substr(0, 255)},
      {"en_GB", 300, kLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " " << c.id);
    SetLocale(c.locale);
    CYStringW s(u"previous");
    EXPECT_EQ(static_cast<int>(c.text.size()), LoadStringResource(c.id, s));
    EXPECT_EQ(c.text, std::u16string(s.GetString()));
    // A null buffer with size 0 asks for the length alone.
    EXPECT_EQ(static_cast<int>(c.text.size()), LoadStringResourceBuf(c.id, nullptr, 0));
  }
}

TEST_F(StringResourceTest, AMissingIdGivesMinusOneAndAnEmptyString) {
  // 99 lies below the first id, 3000 in a gap and 65535 past the last; 3002 exists with an empty
  // text and counts as missing.
  for (unsigned id : {99u, 3000u, 3002u, 65535u}) {
    CYStringW s(u"previous");
    EXPECT_EQ(-1, LoadStringResource(id, s)) << id;
    EXPECT_EQ(1, s.IsEmpty());
    EXPECT_EQ(-1, LoadStringResourceBuf(id, nullptr, 0));
    YWCHAR buffer[8] = {u'x', u'x'};
    // With a real buffer a missing id gives 0 instead of -1, and the terminator is still written.
    EXPECT_EQ(0, LoadStringResourceBuf(id, buffer, 8));
    EXPECT_EQ(0, buffer[0]);
  }
}

TEST_F(StringResourceTest, TheBufferFormCopiesWhatFits) {
  struct Case {
    int size, count;
    std::u16string text;
  } const cases[] = {{16, 6, u"Tinkla"}, {7, 6, u"Tinkla"}, {6, 5, u"Tinkl"}, {1, 0, u""}};
  // The size includes the terminator: 7 holds the whole of "Tinkla", 6 cuts it to five characters.
  for (const Case& c : cases) {
    YWCHAR buffer[16];
    for (YWCHAR& ch : buffer) ch = u'#';
    EXPECT_EQ(c.count, LoadStringResourceBuf(100, buffer, c.size)) << c.size;
    EXPECT_EQ(c.text, std::u16string(buffer)) << c.size;
    if (c.size < 16) {
      EXPECT_EQ(u'#', buffer[c.size]) << c.size;  // nothing past the given size
    }
  }
  YWCHAR untouched = u'#';
  EXPECT_EQ(0, LoadStringResourceBuf(100, &untouched, 0));
  EXPECT_EQ(u'#', untouched);
}

TEST_F(StringResourceTest, TheBuiltInTableHoldsTheWindowTitle) {
  RegisterBuiltInStringTable();
  CYStringW title;
  EXPECT_EQ(6, LoadStringResource(100, title));
  EXPECT_EQ(u"Tinkla", std::u16string(title.GetString()));
  // The fixture's table has "Play" under 3001, so the longer text shows that the built-in table
  // took its place.
  EXPECT_EQ(9, LoadStringResource(3001, title));
  EXPECT_EQ(u"Play Game", std::u16string(title.GetString()));
}

}  // namespace
