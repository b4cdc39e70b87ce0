// UTF-8 / UTF-16 conversion against glibc's iconv and Python's decoder, and the legacy code
// pages against Debian's GBK charmap and Python's codecs.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/ModuleHooks.h"
#include "base/text/TextConvert.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

// The first call has no buffer and returns the size needed; the second fills a buffer of exactly
// that size. Comparing the two results checks that measuring and writing agree. The explicit
// length keeps the terminator out of the result.
std::u16string ToWide(const std::string& utf8) {
  int n = Utf8ToWide(utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), 0);
  EXPECT_EQ(Utf8ToWide(utf8.data(), static_cast<int>(utf8.size()), out.data(), n), n);
  return out;
}

std::string ToUtf8(const std::u16string& wide) {
  int n = WideToUtf8(wide.data(), static_cast<int>(wide.size()), nullptr, 0);
  std::string out(static_cast<size_t>(n), 0);
  EXPECT_EQ(WideToUtf8(wide.data(), static_cast<int>(wide.size()), out.data(), n), n);
  return out;
}

// Converts with the code page in force. If none has been chosen yet, the measuring call already
// picks one from the locale, so LC_ALL must be set before this is called.
std::u16string Legacy(const std::string& bytes) {
  int n = LegacyToWide(bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), 0);
  EXPECT_EQ(LegacyToWide(bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
  return out;
}

// Runs a program with `input` on its standard input and returns its standard output.
std::string RunFilter(const std::vector<std::string>& argv, const std::string& input, const std::string& inputFile) {
  // Input from a file lets the child read at its own pace, with no pipe to feed while its output
  // is being collected. If the file can't be opened, the empty result makes the caller's
  // comparison fail.
  FILE* f = std::fopen(inputFile.c_str(), "wb");
  if (!f) return {};
  std::fwrite(input.data(), 1, input.size(), f);
  std::fclose(f);
  return testing_support::RunProgram(argv, testing_support::InputFrom(inputFile)).out;
}

TEST(TextConvert, Utf8Basics) {
  EXPECT_EQ(ToWide("\xE4\xB8\xAD"), u"\u4E2D");
  EXPECT_EQ(Utf8ToWide("", 0, nullptr, 0), 0);
  YWCHAR buf[4];
  EXPECT_EQ(Utf8ToWide("ab", -1, buf, 4), 3);  // -1 takes the terminator too
  EXPECT_EQ(buf[2], 0);
  EXPECT_EQ(Utf8ToWide("abcd", -1, nullptr, 0), 5);
  // Four characters and the terminator need five places, so a buffer of four is refused.
  EXPECT_EQ(Utf8ToWide("abcd", -1, buf, 4), 0);  // too small: nothing usable
  char narrow[3];
  EXPECT_EQ(WideToUtf8(u"\u4E2D", 1, narrow, 3), 3);
  // The character needs three bytes; with two the result is 0, not part of a character.
  EXPECT_EQ(WideToUtf8(u"\u4E2D", 1, narrow, 2), 0);
  EXPECT_EQ(ToUtf8(std::u16string(1, 0xD800)), "\xEF\xBF\xBD");  // a lone surrogate
}

TEST(TextConvert, EveryScalarValueRoundTripsAndMatchesIconv) {
  std::u16string all;
  for (uint32_t cp = 1; cp <= 0x10FFFF; ++cp) {
    // Surrogate code points are not scalar values and have no valid UTF-8 form, so they are left
    // out.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp >= 0x10000) {
      // The 20 bits above 0x10000 are split in two halves of ten: U+1D11E leaves 0xD11E, whose
      // upper bits 0x34 give D834 and lower bits 0x11E give DD1E.
      all.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      all.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      all.push_back(static_cast<char16_t>(cp));
    }
  }
  std::string utf8 = ToUtf8(all);

  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string expect(all.size() * 4, 0);
  char* in = reinterpret_cast<char*>(all.data());
  size_t inLeft = all.size() * 2;
  char* out = expect.data();
  size_t outLeft = expect.size();
  ASSERT_NE(iconv(cd, &in, &inLeft, &out, &outLeft), static_cast<size_t>(-1));
  iconv_close(cd);
  expect.resize(expect.size() - outLeft);

  ASSERT_EQ(utf8.size(), expect.size());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure, and each is
  // over four million bytes long.
  EXPECT_TRUE(utf8 == expect);
  EXPECT_TRUE(ToWide(utf8) == all);
}

// What is compared is how many U+FFFD a bad sequence gives, not just that it is rejected. E1 80 41
// has a valid beginning cut short and gives one U+FFFD, then "A"; in E0 80 the second byte can't
// follow the first, so there are two.
TEST(TextConvert, InvalidUtf8MatchesPythonReplace) {
  const char* python = testing_support::kPython;
  if (access(python, X_OK) != 0) GTEST_SKIP() << "no " << python;
  // Random byte strings rich in lead, continuation and invalid bytes, one hex line each.
  std::mt19937 rng(17);
  const uint8_t interesting[] = {0x41, 0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xED,
                                 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x9F, 0xA0, 0x8F, 0x90};
  std::vector<std::string> cases;
  std::ostringstream input;
  // The generator has a fixed seed, so the 4,000 cases are the same in each run and a reported
  // case number can be looked up again.
  for (int i = 0; i < 4000; ++i) {
    std::string s;
    int n = 1 + static_cast<int>(rng() % 8);
    for (int k = 0; k < n; ++k) s.push_back(static_cast<char>(interesting[rng() % sizeof interesting]));
    cases.push_back(s);
    for (unsigned char c : s) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", c);
      input << hex;
    }
    input << '\n';
  }
  // Hex in both directions keeps newlines and the encoding of Python's standard streams from
  // altering the data.
  const char* script =
      "import sys\nfor l in sys.stdin:\n print(bytes.fromhex(l.strip()).decode('utf-8','replace')"
      ".encode('utf-16-le').hex())";
  std::string output = RunFilter({python, "-c", script}, input.str(), ::testing::TempDir() + "/utf8_cases.txt");
  std::istringstream lines(output);
  std::string line;
  size_t i = 0;
  for (; std::getline(lines, line) && i < cases.size(); ++i) {
    std::u16string expect;
    for (size_t k = 0; k + 4 <= line.size(); k += 4) {
      // The hex has the low byte first, so the two pairs are swapped before parsing: "2d4e"
      // becomes "4e2d", U+4E2D.
      expect.push_back(static_cast<char16_t>(std::stoul(line.substr(k + 2, 2) + line.substr(k, 2), nullptr, 16)));
    }
    ASSERT_TRUE(ToWide(cases[i]) == expect) << "case " << i;
  }
  // Without this count, a Python that failed or stopped early would leave the loop with little or
  // nothing compared and the test would still pass.
  EXPECT_EQ(i, cases.size());
}

// LC_ALL and the chosen code page both outlast a test. The fixture resets the code page before and
// after, and puts the variable back as it was.
class LegacyText : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("LC_ALL");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. The flag
    // tells an unset variable from an empty one, which the copy alone can't.
    savedLocale_ = old ? old : "";
    hadLocale_ = old != nullptr;
    TextModuleTerm();
  }
  void TearDown() override {
    if (hadLocale_) setenv("LC_ALL", savedLocale_.c_str(), 1);
    else unsetenv("LC_ALL");
    TextModuleTerm();
  }
  std::string savedLocale_;
  bool hadLocale_ = false;
};

// The part before the dot must match as a whole and in case: "ja" gives 1, but "ja_JP" and "PT"
// give 0, the result for no match.
TEST_F(LegacyText, SystemLanguageComparesWholeNames) {
  struct Case {
    const char* locale;
    int id;
  } cases[] = {{"zh_CN.UTF-8", 3}, {"zh_TW", 4}, {"ja", 1}, {"ja_JP.UTF-8", 0}, {"ar", 13},
               {"pt", 12},         {"PT", 0},    {"C", 0},  {"en_US.UTF-8", 0}};
  for (const Case& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(GetSystemLanguage(), c.id) << c.locale;
  }
}

TEST_F(LegacyText, FirstConversionChoosesTheSystemLanguage) {
  setenv("LC_ALL", "zh_CN.GBK", 1);
  EXPECT_EQ(Legacy("\xD6\xD0"), u"\u4E2D");
  // Once chosen, the code page stays until the module ends.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Legacy("\xD6\xD0"), u"\u4E2D");
  // Ending the module forgets the chosen code page, so the next conversion looks at the locale
  // again, which is "C" by now.
  TextModuleTerm();
  EXPECT_EQ(Legacy("\xE4\xB8\xAD"), u"\u4E2D");  // no language: the system's UTF-8
}

TEST_F(LegacyText, EachCodePageOfTheTable) {
  // Expected values from Python's codecs of the same code pages.
  struct Case {
    int id;
    const char* bytes;
    const char16_t* text;
  } cases[] = {
      {1, "\x82\xA0", u"\u3042"},        {2, "\xB0\xA1", u"\uAC00"},        {3, "\xD6\xD0", u"\u4E2D"},
      {4, "\xA4\xA4", u"\u4E2D"},        {5, "\x80\x8F", u"\u00C7\u00A7"},  {10, "\x80\xEF", u"\u0410\u044F"},
      {12, "\x80\x91", u"\u00C7\u00C0"}, {13, "\x80\xC1", u"\u00B0\uFE80"}, {7, "\xC3\xA4", u"\u00E4"},
  };
  // The code page is set directly here, so the locale plays no part. Row 7 reads its bytes as
  // UTF-8: C3 A4 becomes the single character ä.
  for (const Case& c : cases) {
    EXPECT_EQ(SetCodePageForLanguage(c.id), 1);
    EXPECT_EQ(Legacy(c.bytes), c.text) << c.id;
  }
}

TEST_F(LegacyText, BadBytesAndBuffers) {
  // After the bad lead byte 81, the 20 is kept as a space, so just the lead turns into U+FFFD. The
  // literal is split because "\x20b" would be read as one longer hex escape.
  SetCodePageForLanguage(3);
  // A lead byte followed by a byte that cannot trail it, and one cut off at the end.
  EXPECT_EQ(Legacy("a\x81\x20"
                   "b\xD6"),
            u"a\uFFFD b\uFFFD");
  YWCHAR buf[4];
  // Four bytes make two characters, and -1 adds the terminator, so three places are needed and a
  // buffer of two is refused below.
  EXPECT_EQ(LegacyToWide("\xD6\xD0\xCE\xC4", -1, buf, 4), 3);  // with the terminator
  EXPECT_EQ(std::u16string(buf), u"\u4E2D\u6587");
  EXPECT_EQ(LegacyToWide("\xD6\xD0\xCE\xC4", -1, buf, 2), 0);  // too small
  EXPECT_EQ(LegacyToWide("\xD6\xD0", 0, buf, 4), 0);
  // An unknown language falls back to the system's text.
  SetCodePageForLanguage(99);
  EXPECT_EQ(Legacy("\xE4\xB8\xAD"), u"\u4E2D");
}

TEST_F(LegacyText, Cp936MatchesEveryTwoByteEntryOfTheGbkCharmap) {
  const char* charmap = "/usr/share/i18n/charmaps/GBK.gz";
  testing_support::ProgramResult unpacked = testing_support::RunProgram({"gzip", "-dc", charmap});
  ASSERT_EQ(unpacked.exitCode, 0);
  std::istringstream charmap_lines(unpacked.out);
  SetCodePageForLanguage(3);
  std::string text;
  int entries = 0;
  while (std::getline(charmap_lines, text)) {
    const char* line = text.c_str();
    unsigned cp, b1, b2;
    // Takes the character after the second byte. A one-byte entry ends the scan before reaching
    // it, and a "/" here means a longer sequence; both kinds are skipped, which leaves the
    // two-byte entries.
    char rest;
    // "<U4E2D>     /xd6/xd0     <CJK>"
    if (std::sscanf(line, "<U%x> /x%2x/x%2x%c", &cp, &b1, &b2, &rest) != 4 || rest == '/') continue;
    char bytes[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    YWCHAR out[4];
    int n = LegacyToWide(bytes, 2, out, 4);
    ASSERT_EQ(n, 1) << std::hex << b1 << " " << b2;
    ASSERT_EQ(out[0], cp) << std::hex << b1 << " " << b2;
    ++entries;
  }
  // Guards against an empty pass: if the charmap's layout no longer matched the pattern, no line
  // would be checked and the loop would report nothing.
  EXPECT_GT(entries, 20000);  // the charmap holds about 21900 two-byte entries
}

}  // namespace
