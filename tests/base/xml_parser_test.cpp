/*
 * Runs the narrow and the wide XML parser over short inputs and files and compares the delivered
 * events with an expected log. ParseNarrow and ParseWide set up a recorder and a parser for one
 * run and return the result, the log and the text lengths, so one table can serve both. In the
 * log, S is a start tag with its attributes, T a text run with an element name before the bar, and
 * E an end tag. The parsers write into the buffer they read, so a run needs its own writable copy.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/xml/CYXmlParserA.h"
#include "base/xml/CYXmlParserW.h"
#include "tests/base/XmlEventLog.h"
#include "tests/support/TestSupport.h"

using testing_support::TempDir;
using testing_support::Wide;
using xml_log::RecorderA;
using xml_log::RecorderW;

namespace {

struct Outcome {
  int result;
  std::string log;
  std::string lengths;
};

// The text is taken by value because parsing changes it. A negative length means the whole text; a
// smaller one leaves the rest in the buffer behind the limit, where a scan that ran too far would
// find it. A stopAtStart of 2 makes the recorder stop the parser at the second start tag, and -1
// lets it run through.
Outcome ParseNarrow(std::string text, int flags, int stopAtStart = -1, int length = -1) {
  RecorderA recorder(flags);
  recorder.stopAtStart = stopAtStart;
  CYXmlParserA parser(&recorder);
  int n = length < 0 ? static_cast<int>(text.size()) : length;
  int result = parser.Parse(text.data(), n);
  return {result, recorder.log, recorder.lengths};
}

Outcome ParseWide(const std::string& utf8, int flags, int stopAtStart = -1, int length = -1) {
  std::u16string text = Wide(utf8);
  RecorderW recorder(flags);
  recorder.stopAtStart = stopAtStart;
  CYXmlParserW parser(&recorder);
  // The length counts 16-bit units of the converted text, not bytes of the UTF-8 input.
  int n = length < 0 ? static_cast<int>(text.size()) : length;
  int result = parser.Parse(text.data(), n);
  return {result, recorder.log, recorder.lengths};
}

struct Case {
  const char* what;
  std::string input;
  // Bit 0 keeps leading white space in a text run and bit 1 trailing white space. With 0 both
  // sides are trimmed, and a run of nothing but white space is dropped.
  int flags;
  std::string log;
  // The defaults fit a parse that runs to its end, so only the cases that stop early spell out the
  // last two fields.
  int result = 1;
  int stopAtStart = -1;
};

// Both parsers follow the same rules; each case runs through both.
TEST(XmlParser, EdgeTable) {
  // Malformed input costs as little as possible: an attribute that cannot be read ends the
  // attribute list, but the tag is still delivered with those before it. So x="1" y='2' z="3"
  // yields only x. End tags are passed on without being matched to a start, and an empty element
  // yields both a start and an end.
  const std::vector<Case> cases = {
      {"empty element with an attribute", "<a b=\"1\"/>", 0, "S a b=\"1\"\nE a\n"},
      {"end tag alone", "</a>", 0, "E a\n"},
      {"single-quoted value ends the attributes", "<a x=\"1\" y='2' z=\"3\">t</a>", 0, "S a x=\"1\"\nT a|t\nE a\n"},
      {"unquoted value", "<a b=1 c=\"2\"/>", 0, "S a\n"},
      {"name without '='", "<a b c=\"2\">x</a>", 0, "S a\nT a|x\nE a\n"},
      {"spaces inside tags", "< a  x = \"1\" / >< / a >", 0, "S a x=\"1\"\nE a\nE a\n"},
      {"white-space run dropped", "<a> \n\t </a>", 0, "S a\nE a\n"},
      {"white-space run kept with flags 3", "<a> \n\t </a>", 3, "S a\nT a| \\n\t \nE a\n"},
      {"trimmed both sides", "<a>  hi there  </a>", 0, "S a\nT a|hi there\nE a\n"},
      {"trailing kept with bit 1", "<a>  hi there  </a>", 2, "S a\nT a|hi there  \nE a\n"},
      {"leading kept with bit 0", "<a>  hi there  </a>", 1, "S a\nT a|  hi there\nE a\n"},
      {"entities", "<a>a&lt;b&amp;c</a>", 0, "S a\nT a|a<b&c\nE a\n"},
      {"other entities", "<a>&gt;&apos;&quot;&nbsp;!</a>", 0, "S a\nT a|>'\" !\nE a\n"},
      {"unknown entity and lone '&'", "<a>&copy; a & b &am</a>", 0, "S a\nT a|&copy; a & b &am\nE a\n"},
      {"attribute values are not decoded", "<a b=\"&amp;&lt;\"/>", 0, "S a b=\"&amp;&lt;\"\nE a\n"},
      {"cut inside a tag", "<a>x</a><b c=\"1\"", 0, "S a\nT a|x\nE a\n"},
      {"unclosed value ends the attributes", "<a><b c=\"1>", 0, "S a\nS b\n"},
      {"comment", "<a><!-- <b/> -- --></a>", 0, "S a\nE a\n"},
      {"unclosed comment", "<a><!-- <b/>", 0, "S a\n"},
      {"declarations skipped", "<?xml version=\"1.0\"?>\n<!DOCTYPE a>\n<a/>", 0, "S a\nE a\n"},
      {"unclosed declaration", "<a/><!DOCTYPE", 0, "S a\nE a\n"},
      {"trailing run never delivered", "<a/>tail", 0, "S a\nE a\n"},
      {"text before the first tag", "hello<a/>", 0, "T -|hello\nS a\nE a\n"},
      {"text after an end tag", "<a></a>x<b/>", 0, "S a\nE a\nT a|x\nS b\nE b\n"},
      {"mismatched end tags passed on", "<a></b></c>", 0, "S a\nE b\nE c\n"},
      {"stop at the second start", "<a><b/><c/></a>", 0, "S a\nS b\n", 0, 2},
      {"stop at the first start", "<a/>", 0, "S a\n", 0, 1},
      {"empty input", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome narrow = ParseNarrow(c.input, c.flags, c.stopAtStart);
    EXPECT_EQ(narrow.log, c.log);
    EXPECT_EQ(narrow.result, c.result);
    Outcome wide = ParseWide(c.input, c.flags, c.stopAtStart);
    EXPECT_EQ(wide.log, c.log);
    EXPECT_EQ(wide.result, c.result);
  }
}

TEST(XmlParser, TextLengths) {
  // Lengths are counted after decoding and trimming: the 12 characters of a&lt;b&amp;c become the
  // 5 of a<b&c.
  EXPECT_EQ(ParseNarrow("<a>a&lt;b&amp;c</a>", 0).lengths, "5 ");
  EXPECT_EQ(ParseWide("<a>a&lt;b&amp;c</a>", 0).lengths, "5 ");
  EXPECT_EQ(ParseNarrow("<a>  hi there  </a>", 0).lengths, "8 ");
  // Keeping the two trailing spaces adds 2 to the 8 characters of the trimmed run.
  EXPECT_EQ(ParseNarrow("<a>  hi there  </a>", 2).lengths, "10 ");
}

TEST(XmlParser, MiddleDot) {
  // The two parsers differ here: the narrow one puts in a plain '-', the wide one the character
  // U+25CF.
  EXPECT_EQ(ParseNarrow("<a>x&middot;y</a>", 0).log, "S a\nT a|x-y\nE a\n");
  EXPECT_EQ(ParseWide("<a>x&middot;y</a>", 0).log, "S a\nT a|x\u25CFy\nE a\n");
}

TEST(XmlParser, ThirtyThreeAttributes) {
  std::string input = "<a";
  std::string expected = "S a";
  for (int i = 1; i <= 33; ++i) {
    input += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    // A tag delivers at most 32 attributes. The 33rd is dropped, but the tag still gets its end
    // event and the following element is parsed as usual.
    if (i <= 32) expected += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  }
  input += "/><b/>";
  expected += "\nE a\nS b\nE b\n";
  EXPECT_EQ(ParseNarrow(input, 0).log, expected);
  EXPECT_EQ(ParseWide(input, 0).log, expected);
}

// Scans stop at the given length and at a zero, whatever lies behind them.
TEST(XmlParser, StopsAtLengthAndZero) {
  EXPECT_EQ(ParseNarrow("<a/><b/>", 0, -1, 4).log, "S a\nE a\n");
  EXPECT_EQ(ParseWide("<a/><b/>", 0, -1, 4).log, "S a\nE a\n");
  // A tag, a comment or a text run that needs the units behind the length is not completed.
  EXPECT_EQ(ParseNarrow("<a/><b>", 0, -1, 6).log, "S a\nE a\n");
  // Nine characters reach only the first '-' of the closing mark, so the comment counts as
  // unclosed.
  EXPECT_EQ(ParseNarrow("<a><!-- -->", 0, -1, 9).log, "S a\n");
  // The run xy is complete only once the '<' behind it is seen, and that lies past the length.
  EXPECT_EQ(ParseNarrow("<a>xy<", 0, -1, 5).log, "S a\n");
  EXPECT_EQ(ParseNarrow("<a>&lt;</a>", 0, -1, 6).log, "S a\n");
  // Zeros between constructs are stepped over; inside a construct they end it.
  EXPECT_EQ(ParseNarrow(std::string("<a/>\0<b/>", 9), 0).log, "S a\nE a\nS b\nE b\n");
  // The explicit counts keep what follows the embedded zero in the string; a plain literal would
  // end there.
  EXPECT_EQ(ParseNarrow(std::string("<a>x\0y</a>", 10), 0).log, "S a\n");
  // The zero falls inside the tag, so the scan ends there and even the complete element after it
  // goes unreported.
  EXPECT_EQ(ParseNarrow(std::string("<a\0/><b/>", 9), 0).log, "");
}

TEST(XmlParser, WideSkipsOneByteOrderMark) {
  std::u16string text = u"\uFEFF<a>x</a>";
  RecorderW recorder;
  CYXmlParserW parser(&recorder);
  EXPECT_EQ(parser.Parse(text.data(), static_cast<int>(text.size())), 1);
  EXPECT_EQ(recorder.log, "S a\nT a|x\nE a\n");

  // A second mark is text.
  std::u16string twice = u"\uFEFF\uFEFFx<a/>";
  RecorderW second;
  CYXmlParserW parser2(&second);
  parser2.Parse(twice.data(), static_cast<int>(twice.size()));
  EXPECT_EQ(second.log, "T -|\uFEFFx\nS a\nE a\n");
}

TEST(XmlParser, BufferIsRestoredAroundTextRuns) {
  std::string text = "<a>x</a>";
  RecorderA recorder;
  CYXmlParserA parser(&recorder);
  parser.Parse(text.data(), static_cast<int>(text.size()));
  // The '<' after the run is put back; names are terminated in place.
  EXPECT_EQ(text, std::string("<a\0x</a\0", 8));
}

TEST(XmlParser, NullArguments) {
  RecorderA recorder;
  char text[] = "<a/>";
  EXPECT_EQ(CYXmlParserA(nullptr).Parse(text, 4), 0);
  EXPECT_EQ(CYXmlParserA(&recorder).Parse(nullptr, 4), 0);
  EXPECT_EQ(CYXmlParserA(&recorder).ParseFile(nullptr), 0);
  // This path normally exists on Linux, so the 0 comes from the null delegate and not from a file
  // that cannot be opened.
  EXPECT_EQ(CYXmlParserA(nullptr).ParseFile(u"/etc/hostname"), 0);
  EXPECT_EQ(CYXmlParserA(&recorder).ParseFile(u"/nonexistent/none.xml"), 0);
  RecorderW wide;
  EXPECT_EQ(CYXmlParserW(&wide).ParseFile(nullptr), 0);
  EXPECT_EQ(CYXmlParserW(nullptr).ParseFile(u"/etc/hostname"), 0);
  EXPECT_EQ(CYXmlParserW(&wide).ParseFile(u"/nonexistent/none.xml"), 0);
  EXPECT_EQ(recorder.log + wide.log, "");
}

// Writes the low byte first whatever the byte order of the machine: U+6B4C becomes 4C 6B.
std::string Utf16Bytes(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xff);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST(XmlParser, WideFileParsedToItsEnd) {
  TempDir dir;
  dir.Write("even.xml", Utf16Bytes(u"\uFEFF<list><song name=\"\u6b4c\"/>x</list>"));
  // An odd trailing byte is not part of any character.
  dir.Write("odd.xml", Utf16Bytes(u"<a>y</a>") + "<");
  for (const char* name : {"even.xml", "odd.xml"}) {
    SCOPED_TRACE(name);
    RecorderW recorder;
    CYXmlParserW parser(&recorder);
    EXPECT_EQ(parser.ParseFile(Wide(dir.File(name)).c_str()), 1);
    if (std::string(name) == "even.xml") {
      // The x lies in list but is logged under song, the element that has just ended; the parser
      // does not go back to the enclosing name.
      EXPECT_EQ(recorder.log, "S list\nS song name=\"\u6b4c\"\nE song\nT song|x\nE list\n");
    } else {
      EXPECT_EQ(recorder.log, "S a\nT a|y\nE a\n");
    }
  }
}

TEST(XmlParser, NarrowFileDelegateStop) {
  TempDir dir;
  dir.Write("m.xml", "<DevMetrics><CxScreen>320</CxScreen><CyScreen>480</CyScreen></DevMetrics>");
  RecorderA recorder;
  // The third start tag is CyScreen. It is still logged, then the parse returns 0 and its text 480
  // is not delivered.
  recorder.stopAtStart = 3;
  CYXmlParserA parser(&recorder);
  EXPECT_EQ(parser.ParseFile(Wide(dir.File("m.xml")).c_str()), 0);
  EXPECT_EQ(recorder.log, "S DevMetrics\nS CxScreen\nT CxScreen|320\nE CxScreen\nS CyScreen\n");
}

TEST(XmlParser, FindAttribute) {
  // The pair of nulls marks the end of the list. Names must match in full and in case, and the
  // first of two equal names wins, so "name" finds 2 and not 3.
  YXmlAttrA attrs[] = {{"Name", "1"}, {"name", "2"}, {"name", "3"}, {nullptr, nullptr}};
  EXPECT_STREQ(FindXmlAttr("name", attrs), "2");
  EXPECT_STREQ(FindXmlAttr("Name", attrs), "1");
  EXPECT_EQ(FindXmlAttr("nam", attrs), nullptr);
  EXPECT_EQ(FindXmlAttr("names", attrs), nullptr);
  YXmlAttrW wide[] = {{u"left", u"4"}, {u"top", u"5"}, {nullptr, nullptr}};
  EXPECT_EQ(std::u16string(FindXmlAttrW(u"top", wide)), u"5");
  EXPECT_EQ(FindXmlAttrW(u"Top", wide), nullptr);
}

}  // namespace
