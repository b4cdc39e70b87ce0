// Terminated-text functions: the contract cases, and random differential runs against glibc's
// byte functions (whose results agree in sign and position with ours).
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "base/core/Memory.h"
#include "base/text/StrUtil.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

std::string RandomText(std::mt19937& rng, int maxLen) {
  // A small alphabet with both cases and a high byte, so that equal prefixes, case folding and
  // unsigned comparison all occur often.
  static const char kAlphabet[] = "aAbBzZ\xe4 \t";
  std::uniform_int_distribution<int> len(0, maxLen), pick(0, sizeof(kAlphabet) - 2);
  std::string s(len(rng), ' ');
  for (char& c : s) c = kAlphabet[pick(rng)];
  return s;
}

std::u16string Widen(const std::string& s) {
  std::u16string w;
  for (unsigned char c : s) w.push_back(c == 0xe4 ? u'\u4e2d' : c);
  return w;
}

TEST(StrFunctions, NarrowAgreesWithGlibc) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20000; ++round) {
    std::string a = RandomText(rng, 6), b = RandomText(rng, 6);
    int n = static_cast<int>(rng() % 8);
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    ASSERT_EQ(Sign(StrCompareA(pa, pb)), Sign(std::strcmp(pa, pb))) << a << "|" << b;
    ASSERT_EQ(Sign(StrCompareNA(pa, pb, n)), Sign(std::strncmp(pa, pb, n)));
    ASSERT_EQ(Sign(StrCompareNoCaseA(pa, pb)), Sign(strcasecmp(pa, pb)));
    ASSERT_EQ(Sign(StrCompareNoCaseNA(pa, pb, n)), Sign(strncasecmp(pa, pb, n)));
    ASSERT_EQ(StrFindA(pa, pb), std::strstr(pa, pb));
    ASSERT_EQ(StrFindCharA(pa, pb[0]), pb[0] ? std::strchr(pa, pb[0]) : nullptr);
    ASSERT_EQ(StrLenA(pa), static_cast<int>(a.size()));

    char mine[9], theirs[9];
    std::memset(mine, '#', sizeof mine);
    std::memset(theirs, '#', sizeof theirs);
    StrCopyNA(mine, pa, n);
    std::strncpy(theirs, pa, n);
    // Ours stops after the terminator where strncpy pads with zeros.
    int used = std::min(n, static_cast<int>(a.size()) + 1);
    ASSERT_EQ(std::memcmp(mine, theirs, used), 0);
    for (int i = used; i < 9; ++i) ASSERT_EQ(mine[i], '#');
  }
}

TEST(StrFunctions, WideMatchesNarrowOnTheSameText) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20000; ++round) {
    std::string a = RandomText(rng, 6), b = RandomText(rng, 6);
    std::u16string wa = Widen(a), wb = Widen(b);
    int n = static_cast<int>(rng() % 8);
    ASSERT_EQ(Sign(StrCompareW(wa.c_str(), wb.c_str())), Sign(StrCompareA(a.c_str(), b.c_str())));
    ASSERT_EQ(Sign(StrCompareNW(wa.c_str(), wb.c_str(), n)), Sign(StrCompareNA(a.c_str(), b.c_str(), n)));
    ASSERT_EQ(Sign(StrCompareNoCaseW(wa.c_str(), wb.c_str())), Sign(StrCompareNoCaseA(a.c_str(), b.c_str())));
    const YWCHAR* fw = StrFindW(wa.c_str(), wb.c_str());
    const char* fa = StrFindA(a.c_str(), b.c_str());
    ASSERT_EQ(fw ? fw - wa.c_str() : -1, fa ? fa - a.c_str() : -1);
  }
}

TEST(StrFunctions, CompareGivesUnitDifference) {
  EXPECT_EQ(StrCompareW(u"abc", u"abd"), 'c' - 'd');
  EXPECT_EQ(StrCompareW(u"\uffff", u"a"), 0xffff - 'a');  // units compare unsigned
  EXPECT_EQ(StrCompareA("\xe4", "a"), 0xe4 - 'a');
  EXPECT_EQ(StrCompareNoCaseA("Content-Length", "content-length"), 0);
  EXPECT_EQ(StrCompareNoCaseW(u"ABC", u"abd"), 'c' - 'd');
  EXPECT_EQ(StrCompareNW(u"abcX", u"abcY", 3), 0);
}

TEST(StrFunctions, CopyAndAppend) {
  YWCHAR buf[16];
  EXPECT_EQ(StrCopyW(buf, u"abc"), buf);
  EXPECT_EQ(StrCatW(buf, u"de"), buf);
  EXPECT_EQ(std::u16string(buf), u"abcde");
  EXPECT_EQ(StrCopyCountW(buf, u"xyz"), 3);
  EXPECT_EQ(buf[3], 0);

  // The wide bounded copy fills the rest of the n units with zeros and writes nothing past n.
  for (YWCHAR& u : buf) u = u'#';
  StrCopyNW(buf, u"ab", 5);
  EXPECT_EQ(std::u16string(buf, 6), std::u16string(u"ab\0\0\0#", 6));
  for (YWCHAR& u : buf) u = u'#';
  StrCopyNW(buf, u"abcdef", 3);  // source too long: no terminator
  EXPECT_EQ(std::u16string(buf, 4), u"abc#");

  char a[8];
  StrCopyA(a, "ab");
  StrCatA(a, "cd");
  EXPECT_STREQ(a, "abcd");
}

TEST(StrFunctions, Searches) {
  const YWCHAR* t = u"a/b/c";
  EXPECT_EQ(StrFindW(t, u""), t);
  EXPECT_EQ(StrFindW(t, u"b/"), t + 2);
  EXPECT_EQ(StrFindW(t, u"x"), nullptr);
  EXPECT_EQ(StrFindCharW(t, u'/'), t + 1);
  EXPECT_EQ(StrFindCharW(t, u'/', 2), t + 3);
  EXPECT_EQ(StrFindCharW(t, u'/', 4), nullptr);
  EXPECT_EQ(StrFindCharW(t, 0), nullptr);         // the terminator is never found
  EXPECT_EQ(StrFindCharW(t, u'a', 99), nullptr);  // start past the end reads no further
  EXPECT_EQ(StrFindLastCharW(t, u'/'), t + 3);
  EXPECT_EQ(StrFindLastCharW(t, u'/', 2), t + 1);
  EXPECT_EQ(StrFindLastCharW(t, u'/', 3), t + 3);
  EXPECT_EQ(StrFindLastCharW(t, u'/', 0), nullptr);
  EXPECT_EQ(StrFindLastCharW(t, u'c', 99), t + 4);

  const YWCHAR* spaced = u" \t\r\n\v\fx ";
  EXPECT_EQ(StrSkipSpaceW(spaced), spaced + 6);
  EXPECT_STREQ(StrSkipSpaceA("  \x85x"), "\x85x");  // only ASCII white space

  const char* lines = "one\r\ntwo\rthree\nfour";
  const char* p = StrNextLineA(lines);
  EXPECT_STREQ(p, "two\rthree\nfour");
  p = StrNextLineA(p);
  EXPECT_STREQ(p, "three\nfour");
  p = StrNextLineA(p);
  EXPECT_STREQ(p, "four");
  p = StrNextLineA(p);
  EXPECT_EQ(*p, 0);
}

TEST(StrFunctions, CaseAndDuplicates) {
  YWCHAR buf[] = u"Ab\u00c4z9";
  EXPECT_EQ(std::u16string(StrLowerW(buf)), u"ab\u00c4z9");  // ASCII letters only
  EXPECT_EQ(std::u16string(StrUpperW(buf)), u"AB\u00c4Z9");

  YWCHAR* d = StrDupW(u"hello");
  EXPECT_EQ(std::u16string(d), u"hello");
  MemFree(d);
  d = StrDupNW(u"hello", 2);
  EXPECT_EQ(std::u16string(d), u"he");
  MemFree(d);
  d = StrDupNW(u"hi", 10);  // n beyond the text copies the text only
  EXPECT_EQ(std::u16string(d), u"hi");
  MemFree(d);
  d = StrDupNW(u"hi", -1);
  EXPECT_EQ(std::u16string(d), u"hi");
  MemFree(d);
  char* a = StrDupA("");
  EXPECT_STREQ(a, "");
  MemFree(a);
}

}  // namespace
