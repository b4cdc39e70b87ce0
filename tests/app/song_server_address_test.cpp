// The server address setting and the URLs made from it; file names are encoded as Python's
// urllib.parse.quote encodes them.
#include "app/SongServerAddress.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

using testing_support::RunProgram;
using testing_support::Wide;

namespace {

class SongServerAddressTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSongServerAddress(""); }
  std::string Url(int entry, bool testSet) {
    char buffer[kSongServerUrlSize];
    return MakeSongServerUrl(entry, testSet, buffer, sizeof(buffer)) ? buffer : "<none>";
  }
};

TEST_F(SongServerAddressTest, APortGoesIntoTheAuthorityUnlessItIsEighty) {
  struct Case {
    const char* address;
    int accepted;
    const char* host;
    int port;
    const char* authority;
  };
  for (const Case& c :
       {Case{"songs.example.org", 1, "songs.example.org", 80, "songs.example.org"},
        Case{"songs.example.org:80", 1, "songs.example.org", 80, "songs.example.org"},
        Case{"10.0.0.7:8080", 1, "10.0.0.7", 8080, "10.0.0.7:8080"}, Case{"h:65535", 1, "h", 65535, "h:65535"},
        Case{"", 1, "", 80, ""}, Case{"h:0", 0, "", 80, ""}, Case{"h:65536", 0, "", 80, ""}, Case{"h:", 0, "", 80, ""},
        Case{":80", 0, "", 80, ""}, Case{"h:8x", 0, "", 80, ""}, Case{"a b", 0, "", 80, ""},
        Case{"evil\r\nHost: x", 0, "", 80, ""}, Case{"user@h", 0, "", 80, ""}, Case{"h/x", 0, "", 80, ""}}) {
    SCOPED_TRACE(c.address);
    // Each case starts from a valid address with another port. A refused address must clear that
    // one as well: after "h:0" the host is empty and the port is 80, not "previous" and 99.
    ASSERT_EQ(SetSongServerAddress("previous:99"), 1);
    EXPECT_EQ(SetSongServerAddress(c.address), c.accepted);
    EXPECT_STREQ(GetSongServerHost(), c.host);
    EXPECT_EQ(GetSongServerPort(), c.port);
    EXPECT_STREQ(GetSongServerAuthority(), c.authority);
  }
  // The longest host taken has 253 characters; one more is refused.
  EXPECT_EQ(SetSongServerAddress(std::string(254, 'a').c_str()), 0);
  EXPECT_EQ(SetSongServerAddress(std::string(253, 'a').c_str()), 1);
}

TEST_F(SongServerAddressTest, BothSetsShareTheHost) {
  ASSERT_EQ(SetSongServerAddress("s.example:81"), 1);
  // Entry 0 is the bare authority without a scheme. Entry 1 is still a printf format, with both %d
  // left for the caller to fill in.
  EXPECT_EQ(Url(0, false), "s.example:81");
  EXPECT_EQ(Url(1, false), "http://s.example:81/vexlo133/tn.php?v1=%d&v2=%d");
  EXPECT_EQ(Url(2, false), "http://s.example:81/vexlo133/tnsl.dat");
  EXPECT_EQ(Url(3, false), "http://s.example:81/vexlo133/song/");
  EXPECT_EQ(Url(0, true), "s.example:81");
  EXPECT_EQ(Url(1, true), "http://s.example:81/vexlotest/tn.php?v1=%d&v2=%d");
  EXPECT_EQ(Url(2, true), "http://s.example:81/vexlotest/tnsl.dat");
  EXPECT_EQ(Url(3, true), "http://s.example:81/vexlotest/song/");
  EXPECT_EQ(Url(4, true), "<none>");
  char small[20];
  // The URL has 37 characters and needs 38 bytes with its terminator, so 20 are too few. The
  // buffer must then hold an empty string, not the first 19 characters.
  EXPECT_EQ(MakeSongServerUrl(2, false, small, sizeof(small)), 0);
  EXPECT_STREQ(small, "");
}

std::string Append(const std::u16string& name, const std::string& url = "u/") {
  char buffer[64] = {};
  // The terminator is not copied; the zero-filled buffer supplies it.
  std::copy(url.begin(), url.end(), buffer);
  const int n = AppendSongFileToUrl(name.c_str(), buffer, sizeof(buffer));
  // On success the result is the length of the whole URL, prefix included. On refusal it is 0 and
  // the prefix must still be there unchanged.
  EXPECT_EQ(std::string(buffer).size(), n ? static_cast<size_t>(n) : url.size());
  return n ? std::string(buffer) : "<refused:" + std::string(buffer) + ">";
}

TEST_F(SongServerAddressTest, FileNamesAreEncodedAsUrllibQuotesThem) {
  const std::vector<std::string> names = {"tune.mid",          "Für Elise.mid", "小夜曲.sng",
                                          "a#b?c&d=e%f+g.mid", "~_-.x",         "é😀'\"<>.mid"};
  // With safe='' Python quotes the slash too, which it would otherwise leave alone. Each name is
  // an argument of its own, so no shell quoting gets in the way, and comes back as one line.
  std::vector<std::string> args = {testing_support::kPython, "-c",
                                   "import sys, urllib.parse\n"
                                   "for n in sys.argv[1:]: print(urllib.parse.quote(n, safe=''))"};
  args.insert(args.end(), names.begin(), names.end());
  const auto result = RunProgram(args);
  ASSERT_EQ(result.exitCode, 0);
  std::vector<std::string> quoted;
  size_t at = 0;
  for (size_t nl; (nl = result.out.find('\n', at)) != std::string::npos; at = nl + 1) {
    quoted.push_back(result.out.substr(at, nl - at));
  }
  ASSERT_EQ(quoted.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // Python would write a space as %20, but the client refuses such a name. Among these names
    // that concerns "Für Elise.mid".
    if (names[i].find(' ') != std::string::npos) {
      EXPECT_EQ(Append(Wide(names[i])), "<refused:u/>");
    } else {
      EXPECT_EQ(Append(Wide(names[i])), "u/" + quoted[i]);
    }
  }
}

TEST_F(SongServerAddressTest, NamesThatCouldLeaveTheFolderOrTheLineAreRefused) {
  for (const std::u16string& name :
       {std::u16string(u""), std::u16string(u"../x"), std::u16string(u"a/b"), std::u16string(u"a\\b"),
        std::u16string(u"c:x"), std::u16string(u".."), std::u16string(u"x..y"), std::u16string(u"a b"),
        std::u16string(u"x\r\nHost: y"), std::u16string(u"tab\there"), std::u16string(u"del\x7f"),
        std::u16string(u"nul\x01")}) {
    EXPECT_EQ(Append(name), "<refused:u/>");
  }
  // Nothing is cut: a name whose encoding does not fit is refused whole.
  EXPECT_EQ(Append(std::u16string(61, u'a')), "u/" + std::string(61, 'a'));
  // The buffer has 64 bytes: "u/" and 61 letters and the terminator fill it exactly, and a 62nd
  // letter would need 65. Below, eleven letters of two UTF-8 bytes each become 11 * 6 = 66
  // characters, too long even without a prefix.
  EXPECT_EQ(Append(std::u16string(62, u'a')), "<refused:u/>");
  EXPECT_EQ(Append(u"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", std::string(0, ' ')),
            "<refused:>");
}

}  // namespace
