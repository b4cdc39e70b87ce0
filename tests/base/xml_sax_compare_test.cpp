// Our parsers' event logs against Python's xml.sax on real XML files from Debian packages
// (iso-codes, fontconfig-config) and a small sample, each as UTF-8 and as UTF-16.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/xml/CYXmlParserA.h"
#include "base/xml/CYXmlParserW.h"
#include "tests/base/XmlEventLog.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFileBytes;
using testing_support::SourcePath;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

// The script fills the temporary directory with the source in both encodings and with the log
// expected for each, and our parsers then read those same files.
void Compare(const std::string& source) {
  SCOPED_TRACE(source);
  TempDir dir;
  ASSERT_TRUE(
      testing_support::RunOk({testing_support::kPython, SourcePath("tests/base/xml_sax_log.py"), source, dir.path()}));
  std::string expectedNarrow = ReadFileBytes(dir.File("narrow.log"));
  std::string expectedWide = ReadFileBytes(dir.File("wide.log"));
  // Two empty logs would compare as equal and prove nothing, so the script must have recorded some
  // events.
  ASSERT_FALSE(expectedNarrow.empty());
  // Both encodings hold the same document, so the reference logs have to agree before either is
  // used to judge a parser.
  ASSERT_EQ(expectedNarrow, expectedWide);

  xml_log::RecorderA narrow;
  EXPECT_EQ(CYXmlParserA(&narrow).ParseFile(Wide(dir.File("narrow.xml")).c_str()), 1);
  EXPECT_EQ(narrow.log, expectedNarrow);

  xml_log::RecorderW wide;
  EXPECT_EQ(CYXmlParserW(&wide).ParseFile(Wide(dir.File("wide.xml")).c_str()), 1);
  EXPECT_EQ(wide.log, expectedWide);
}

TEST(XmlSaxCompare, IsoCodes) {
  // A failed ASSERT leaves only Compare, so the remaining files are still checked.
  for (const char* name : {"iso_3166-1.xml", "iso_639-2.xml", "iso_4217.xml", "iso_15924.xml"}) {
    Compare(std::string("/usr/share/xml/iso-codes/") + name);
  }
}

TEST(XmlSaxCompare, FontconfigConf) { Compare("/etc/fonts/fonts.conf"); }

TEST(XmlSaxCompare, Sample) { Compare(SourcePath("tests/base/fixtures/sax_sample.xml")); }

}  // namespace
