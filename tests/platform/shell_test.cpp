// Opening links: a stand-in xdg-open on PATH records its arguments; the mail link's encoding is
// checked against Python's urllib.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/shell/Shell.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "ui/app/AppShell.h"

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("PATH");
    m_oldPath = old ? old : "";
    // Writes the argument count first and then one argument per line, so a link that was split
    // into words shows up as a count above 1.
    m_dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/../args\"\n");
    ASSERT_EQ(chmod(m_dir.File("bin/xdg-open").c_str(), 0755), 0);
    // The old PATH stays behind the new entry because the script itself still needs dirname from
    // it.
    setenv("PATH", (m_dir.File("bin") + ":" + m_oldPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", m_oldPath.c_str(), 1); }

  std::string Args() const { return testing_support::ReadFileBytes(m_dir.File("args")); }
  bool Ran() const {
    struct stat st;
    return stat(m_dir.File("args").c_str(), &st) == 0;
  }

  TempDir m_dir;
  std::string m_oldPath;
};

TEST_F(Shell, OpensALinkAsTheOneArgument) {
  // Holds a space, quotes, a semicolon, `$()` and backticks, each of which a shell would split on
  // or act on.
  const std::string link = "https://example.org/a b;$(touch x)`id`?q=1&r='2'";
  int status = -1;
  ASSERT_TRUE(plat::ShellOpen(link.c_str(), &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Args(), "1\n" + link + "\n");
}

TEST_F(Shell, RefusesOtherSchemes) {
  for (const char* link : {"file:///etc/passwd", "FILE:/tmp/x", "/etc/passwd", "-h", "javascript:alert(1)",
                           "ftp://example.org/", "", "http://a\nb", "httpx://a"}) {
    int status = -1;
    EXPECT_FALSE(plat::ShellOpen(link, &status)) << link;
  }
  EXPECT_FALSE(plat::ShellOpen(nullptr));
  EXPECT_EQ(ShellOpen(u"file:///etc/passwd"), 0);
  EXPECT_FALSE(Ran());
  for (const char* link : {"http://a", "HTTPS://a", "mailto:a@b"}) EXPECT_TRUE(plat::IsOpenableLink(link)) << link;
}

TEST_F(Shell, MailLinkPartsArePercentEncoded) {
  const std::string address = "a.b+c@example.org", subject = "Hi & bye?=#", body = "line 1\nline 2 100% \xc3\xa9";
  const std::string link = plat::MakeMailLink(address.c_str(), subject.c_str(), body.c_str());
  const std::string script =
      "import sys, urllib.parse as u\n"
      "a, s, b = sys.argv[1:4]\n"
      "q = lambda t, safe='': u.quote(t, safe=safe)\n"
      "print('mailto:' + q(a, '@') + '?subject=' + q(s) + '&body=' + q(b), end='')\n";
  const auto expected = RunProgram({TINKLA_PYTHON, "-c", script, address, subject, body});
  ASSERT_EQ(expected.exitCode, 0);
  EXPECT_EQ(link, expected.out);
  EXPECT_EQ(plat::MakeMailLink("a@b", nullptr, nullptr), "mailto:a@b");
  EXPECT_EQ(plat::MakeMailLink("a@b", "", "x y"), "mailto:a@b?body=x%20y");
  // The wide form opens it in the background.
  ASSERT_EQ(OpenMailLink(u"a@b", u"Hi there", nullptr), 1);
  // Polls for up to 5 s (500 times 10 ms). The search starts at index 2, past the "1\n" count, so
  // it ends once the link's own line is complete.
  for (int i = 0; i < 500 && Args().find('\n', 2) == std::string::npos; ++i) usleep(10000);
  EXPECT_EQ(Args(), "1\nmailto:a@b?subject=Hi%20there\n");
}

}  // namespace
