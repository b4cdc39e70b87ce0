// The wide and narrow strings' own operations, and the conversions between them, checked against
// glibc's iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "base/text/CYStringA.h"
#include "base/text/CYStringW.h"

namespace {

// UTF-16 to UTF-8 by glibc, the reference for our conversions.
std::string IconvUtf8(const std::u16string& wide) {
  // iconv_open takes the target encoding first. Naming UTF-16LE rather than plain UTF-16 fixes the
  // byte order, so no byte order mark is expected or consumed.
  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  EXPECT_NE(reinterpret_cast<iconv_t>(-1), cd);
  std::string in(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
  std::string out(wide.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  EXPECT_NE(static_cast<size_t>(-1), iconv(cd, &src, &inLeft, &dst, &outLeft));
  iconv_close(cd);
  // iconv lowers outLeft as it writes, so the difference is the byte count: the five units of
  // "café!" get a 24-byte buffer, 18 bytes stay free and 6 are kept.
  out.resize(out.size() - outLeft);
  return out;
}

// The capacity is read back through the text pointer, which shows whether the block grew even
// where the text came out the same.
int Capacity(const CYStringW& s) { return YStrBlock<YWCHAR>::Capacity(s.GetString()); }
int Capacity(const CYStringA& s) { return YStrBlock<char>::Capacity(s.GetString()); }

const std::u16string kTexts[] = {
    u"plain",
    u"caf\u00e9 \u00fcber",
    u"\u94a2\u7434\u66f2 \u6b22\u4e50\u9882",
    u"clef \U0001D11E and \U0001F3B9",
    u"\u0410\u0411\u0412 / \u00ff\u0100",
};

TEST(CYStringConvertTest, NarrowFromWideIsUtf8AndConvertsBack) {
  for (const std::u16string& wide : kTexts) {
    CYStringA narrow(wide.c_str());
    EXPECT_EQ(IconvUtf8(wide), std::string(narrow.GetString()));
    // The narrow length counts bytes and the wide one UTF-16 units: the clef text is 18 bytes but
    // 14 units, since both symbols are surrogate pairs.
    EXPECT_EQ(static_cast<int>(IconvUtf8(wide).size()), narrow.GetLength());
    CYStringW back;
    EXPECT_EQ(static_cast<int>(wide.size()), back.AssignA(narrow.GetString(), -1));
    EXPECT_EQ(wide, std::u16string(back.GetString()));
    CYStringW assigned;
    assigned = narrow.GetString();
    EXPECT_EQ(wide, std::u16string(assigned.GetString()));
  }
}

TEST(CYStringConvertTest, CountedConversionsTakeOnlyThatMuch) {
  CYStringW w;
  EXPECT_EQ(3, w.AssignA("caf\xc3\xa9!", 3));
  EXPECT_EQ(u"caf", std::u16string(w.GetString()));
  CYStringA a;
  // The count is in UTF-16 units while the result is in bytes: four units give 3 + 2 = 5.
  EXPECT_EQ(5, a.AssignW(u"caf\u00e9!", 4));
  EXPECT_EQ("caf\xc3\xa9", std::string(a.GetString()));
  // AppendW returns the new total length, not what it added: 5 + 3 = 8, then 9.
  EXPECT_EQ(8, a.AppendW(u"\u6b22!", 1));
  EXPECT_EQ("caf\xc3\xa9\xe6\xac\xa2", std::string(a.GetString()));
  EXPECT_EQ(9, a.AppendW(u"!", -1));
  EXPECT_EQ(IconvUtf8(u"caf\u00e9\u6b22!"), std::string(a.GetString()));
}

// Zero from the assigning calls means an empty result here, with the old text gone; AppendW with
// nothing to add returns the unchanged length, 3.
TEST(CYStringConvertTest, NullOrEmptySourcesClear) {
  CYStringW w(u"old");
  EXPECT_EQ(0, w.AssignA(nullptr, -1));
  EXPECT_EQ(1, w.IsEmpty());
  w = u"old";
  EXPECT_EQ(0, w.AssignA("", -1));
  EXPECT_EQ(1, w.IsEmpty());
  CYStringA a("old");
  EXPECT_EQ(0, a.AssignW(nullptr, -1));
  EXPECT_EQ(1, a.IsEmpty());
  a = "old";
  EXPECT_EQ(0, a.AssignW(u"", -1));
  EXPECT_EQ(1, a.IsEmpty());
  a = "old";
  EXPECT_EQ(3, a.AppendW(u"", -1));
  EXPECT_EQ(3, a.AppendW(nullptr, -1));
  EXPECT_EQ("old", std::string(a.GetString()));
}

// Zero is also the result for an empty source, so the return value alone can't show a refusal; the
// text and capacity of both strings are compared as well.
TEST(CYStringConvertTest, AFailedConversionLeavesTheStringUnchanged) {
  // Each of these would convert to more than the 65,534 units a string holds.
  const std::u16string wideOver(40000, u'\u00e9');  // 80,000 bytes of UTF-8
  const std::u16string wideHan(21845, u'\u6b22');   // 65,535 bytes of UTF-8
  const std::string narrowOver(70000, 'a');         // 70,000 UTF-16 units
  const std::u16string wideFits(21844, u'\u6b22');  // 65,532 bytes: fits
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer. The void pointer lets wide
    // and narrow texts share one table, so each lambda must cast back to the type its row points
    // at.
    int (*run)(CYStringA& a, CYStringW& w, const void* text);
    const void* text;
    int result;
  } const cases[] = {
      {"AssignW too long",
       [](CYStringA& a, CYStringW&, const void* t) {
         return a.AssignW(static_cast<const std::u16string*>(t)->c_str(), -1);
       },
       &wideOver, 0},
      {"AssignW one byte over",
       [](CYStringA& a, CYStringW&, const void* t) {
         return a.AssignW(static_cast<const std::u16string*>(t)->c_str(), -1);
       },
       &wideHan, 0},
      {"AppendW past the limit",
       [](CYStringA& a, CYStringW&, const void* t) {
         // The 7 bytes already held plus 65,532 make 65,539, over the limit of 65,534, though the
         // same text fits an empty string.
         return a.AppendW(static_cast<const std::u16string*>(t)->c_str(), -1);
       },
       &wideFits, 0},
      {"AssignA too long",
       [](CYStringA&, CYStringW& w, const void* t) {
         return w.AssignA(static_cast<const std::string*>(t)->c_str(), -1);
       },
       &narrowOver, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CYStringA a("keep me");  // 7 bytes: the fitting append would end 3 bytes past the limit
    CYStringW w(u"keep!");
    int capA = Capacity(a), capW = Capacity(w);
    EXPECT_EQ(c.result, c.run(a, w, c.text));
    EXPECT_EQ("keep me", std::string(a.GetString()));
    EXPECT_EQ(u"keep!", std::u16string(w.GetString()));
    EXPECT_EQ(capA, Capacity(a));
    EXPECT_EQ(capW, Capacity(w));
  }
  CYStringA fits;
  EXPECT_EQ(65532, fits.AssignW(wideFits.c_str(), -1));
}

TEST(CYStringWTest, SetLengthStaysInsideTheBuffer) {
  // GetBuffer(5) leaves room for five units and the terminator. A longer length is cut to 5; -1
  // measures up to a zero, and as the buffer is filled without one, the measure ends at 5 too.
  struct Case {
    int n, length;
  } const cases[] = {{3, 3}, {5, 5}, {6, 5}, {1000, 5}, {-1, 5}};
  for (const Case& c : cases) {
    CYStringW s;
    YWCHAR* buffer = s.GetBuffer(5);
    for (int i = 0; i < 6; ++i) buffer[i] = u'q';  // fills the terminator's place too
    s.SetLength(c.n);
    EXPECT_EQ(c.length, s.GetLength()) << c.n;
    EXPECT_EQ(0, s.GetString()[c.length]) << c.n;
  }
  CYStringW s;
  YWCHAR* buffer = s.GetBuffer(8);
  buffer[0] = u'h';
  buffer[1] = u'i';
  buffer[2] = 0;
  s.SetLength(-1);
  EXPECT_EQ(u"hi", std::u16string(s.GetString()));
  CYStringW empty;
  empty.SetLength(4);  // never allocated: nothing to set, the shared buffer stays untouched
  EXPECT_EQ(0, empty.GetLength());
  // Strings that have allocated nothing share this static block, so a length written here would
  // show up in other empty strings.
  EXPECT_EQ(0, g_strEmptyBlock.header.length);
}

TEST(CYStringWTest, CaseChangesOnlyAsciiLetters) {
  // The characters @, [, ` and { sit directly beside the ASCII letter ranges, so a bound that is
  // off by one would change them.
  CYStringW s(u"Piano \u00c4\u00e4 Z@[`{");
  s.MakeLower();
  EXPECT_EQ(u"piano \u00c4\u00e4 z@[`{", std::u16string(s.GetString()));
  s.MakeUpper();
  EXPECT_EQ(u"PIANO \u00c4\u00e4 Z@[`{", std::u16string(s.GetString()));
  CYStringW empty;
  empty.MakeUpper();
  EXPECT_EQ(0, g_strEmptyBlock.text[0]);
}

TEST(CYStringATest, ReverseFindClampsItsStart) {
  // The start is the highest index looked at, and -1 or a value past the end means the last
  // character. With slashes at 1 and 3, start 3 finds 3, start 2 finds 1 and start 0 gives -1.
  struct Case {
    const char* text;
    int start, index;
  } const cases[] = {
      {"a/b/c", -1, 3},  {"a/b/c", 4, 3}, {"a/b/c", 3, 3}, {"a/b/c", 2, 1}, {"a/b/c", 0, -1},
      {"a/b/c", 500, 3}, {"abc", -1, -1}, {"", -1, -1},    {"", 10, -1},    {"/", 0, 0},
  };
  for (const Case& c : cases) {
    CYStringA s(c.text);
    EXPECT_EQ(c.index, s.ReverseFind('/', c.start)) << c.text << " " << c.start;
  }
}

TEST(CYStringATest, GetAtReadsBytes) {
  CYStringA s(u"\u00e9x");
  // The index counts bytes, so é takes places 0 and 1, and index 3, equal to the length, reads the
  // terminator.
  EXPECT_EQ('\xc3', s.GetAt(0));
  EXPECT_EQ('\xa9', s.GetAt(1));
  EXPECT_EQ('x', s.GetAt(2));
  EXPECT_EQ('\0', s.GetAt(3));
}

}  // namespace

namespace {

TEST(CYStringATest, FormatReplacesTheContents) {
  // The "old old!" row passes the string's own buffer as an argument, so the old text must stay
  // readable until formatting is done. %S gives one byte per wide character here, E9 for é, where
  // AssignW writes C3 A9.
  struct Case {
    const char* expected;
    int (*run)(CYStringA& s);
  } const cases[] = {
      {"3000:Tinkla", [](CYStringA& s) { return s.Format("%d:%s", 3000, "Tinkla"); }},
      {"  42|-0042", [](CYStringA& s) { return s.Format("%4d|%05d", 42, -42); }},
      {"\xe9t\xe9", [](CYStringA& s) { return s.Format("%S", u"\u00e9t\u00e9"); }},  // low bytes
      {"old old!", [](CYStringA& s) { return s.Format("%s %s!", s.GetString(), s.GetString()); }},
      {"", [](CYStringA& s) { return s.Format("%s", ""); }},
  };
  for (const Case& c : cases) {
    CYStringA s("old");
    EXPECT_EQ(static_cast<int>(std::string(c.expected).size()), c.run(s)) << c.expected;
    EXPECT_EQ(c.expected, std::string(s.GetString()));
    EXPECT_EQ(static_cast<int>(std::string(c.expected).size()), s.GetLength());
  }
}

TEST(CYStringATest, FormatPastTheLimitIsRefused) {
  CYStringA s("keep");
  // One below the limit: adding "ab" makes 65,535 and is refused with the old text kept, adding
  // "a" makes exactly 65,534 and is accepted.
  const std::string fits(YSTR_MAX_LENGTH - 1, 'x');
  EXPECT_EQ(0, s.Format("%s%s", fits.c_str(), "ab"));
  EXPECT_EQ("keep", std::string(s.GetString()));
  // The field width alone asks for 70,000 characters, so the limit has to apply to the formatted
  // size, not to the lengths of the arguments.
  EXPECT_EQ(0, s.Format("%70000d", 1));
  EXPECT_EQ("keep", std::string(s.GetString()));
  EXPECT_EQ(YSTR_MAX_LENGTH, s.Format("%s%s", fits.c_str(), "a"));
}

}  // namespace
