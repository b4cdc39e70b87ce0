/*
 * Checks the buffer that holds one HTTP head, both when it is built line by line for a request and
 * when received bytes are loaded into it for parsing. A request line starts a new head, and
 * headers are then inserted in front of the closing empty line, so the text is a complete head
 * after each step. Calls that fail return 0 and leave the text as it was, which the tests confirm
 * by comparing it afterwards. SetData loads bytes as they are; the status code and header values
 * are searched for on request.
 */
#include "base/net/CYHttpPkg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CYHttpPkg, WritesARequestLineAndHeadersInFrontOfTheClosingLine) {
  CYHttpPkg pkg;
  EXPECT_EQ(pkg.SetRequestLine("/a", YHTTP_GET, YHTTP_1_1), 1);
  EXPECT_STREQ(pkg.GetText(), "GET /a HTTP/1.1\r\n\r\n");
  // The header goes between the last line and the empty one, so no separate call is needed to
  // finish the head.
  EXPECT_EQ(pkg.AddHeader(YHTTP_HOST, "songs.example"), 1);
  EXPECT_EQ(pkg.AddHeader("X-Custom", "1"), 1);
  EXPECT_STREQ(pkg.GetText(), "GET /a HTTP/1.1\r\nHost: songs.example\r\nX-Custom: 1\r\n\r\n");
  EXPECT_EQ(pkg.GetLength(), static_cast<int>(std::string(pkg.GetText()).size()));
  // Names given as text, and a fresh request line replaces everything.
  EXPECT_EQ(pkg.SetRequestLine("http://h/x", "OPTIONS", "HTTP/1.0"), 1);
  EXPECT_STREQ(pkg.GetText(), "OPTIONS http://h/x HTTP/1.0\r\n\r\n");
}

TEST(CYHttpPkg, NameTables) {
  EXPECT_STREQ(CYHttpPkg::GetMethodName(YHTTP_DELETE), "DELETE");
  EXPECT_STREQ(CYHttpPkg::GetVersionName(YHTTP_1_0), "HTTP/1.0");
  EXPECT_STREQ(CYHttpPkg::GetFieldName(0), "Headers");
  // This entry is spelled with an underscore in the table, and the test pins that spelling.
  EXPECT_STREQ(CYHttpPkg::GetFieldName(9), "Cache_Control");
  EXPECT_STREQ(CYHttpPkg::GetFieldName(YHTTP_CONTENT_LENGTH), "Content-Length");
  EXPECT_STREQ(CYHttpPkg::GetFieldName(YHTTP_TRANSFER_ENCODING), "Transfer-Encoding");
  EXPECT_STREQ(CYHttpPkg::GetFieldName(57), "WWW-Authenticate");
  const char* text = "X-Own";
  // Compares pointers: a name given as text is handed back itself, not looked up or copied.
  EXPECT_EQ(CYHttpPkg::GetFieldName(text), text);
  // Numbers the tables do not have name nothing, and are never taken for text.
  EXPECT_EQ(CYHttpPkg::GetFieldName(58), nullptr);
  EXPECT_EQ(CYHttpPkg::GetFieldName(300), nullptr);
  EXPECT_EQ(CYHttpPkg::GetMethodName(5), nullptr);
  EXPECT_EQ(CYHttpPkg::GetVersionName(-1), nullptr);
  CYHttpPkg pkg;
  EXPECT_EQ(pkg.SetRequestLine("/", 7, YHTTP_1_1), 0);
  EXPECT_EQ(pkg.SetRequestLine("/", YHTTP_GET, YHTTP_1_1), 1);
  EXPECT_EQ(pkg.AddHeader(99, "v"), 0);
}

TEST(CYHttpPkg, LineBreaksInsideALineAreRefused) {
  CYHttpPkg pkg;
  ASSERT_EQ(pkg.SetRequestLine("/a", YHTTP_GET, YHTTP_1_1), 1);
  const std::string before = pkg.GetText();
  EXPECT_EQ(pkg.SetRequestLine("/a HTTP/1.1\r\nX-Injected: 1\r\n", YHTTP_GET, YHTTP_1_1), 0);
  // A single LF or CR is enough for a refusal, in the method and the version as well as in the
  // path.
  EXPECT_EQ(pkg.SetRequestLine("/a", "GET\n", YHTTP_1_1), 0);
  EXPECT_EQ(pkg.SetRequestLine("/a", YHTTP_GET, "HTTP/1.1\r"), 0);
  EXPECT_EQ(pkg.AddHeader(YHTTP_HOST, "h\r\nX-Injected: 1"), 0);
  EXPECT_EQ(pkg.AddHeader("X-A\nB", "v"), 0);
  EXPECT_EQ(pkg.AddHeader(YHTTP_HOST, nullptr), 0);
  EXPECT_EQ(pkg.SetRequestLine(nullptr, YHTTP_GET, YHTTP_1_1), 0);
  // The first call was the only one to succeed, so its text must still be there unchanged.
  EXPECT_EQ(before, pkg.GetText());
}

TEST(CYHttpPkg, EverySetterKeepsWithinTheHeadBuffer) {
  CYHttpPkg pkg;
  // Without a request line there is no closing line to add in front of.
  EXPECT_EQ(pkg.AddHeader(YHTTP_HOST, "h"), 0);

  const std::string line = "GET ";
  const std::string tail = " HTTP/1.1\r\n\r\n";
  // "GET " takes 4 bytes and the tail 13, so this path fills the buffer to the last byte.
  std::string path(CYHttpPkg::kMaxLength - line.size() - tail.size(), 'p');
  EXPECT_EQ(pkg.SetRequestLine(path.c_str(), YHTTP_GET, YHTTP_1_1), 1);
  EXPECT_EQ(pkg.GetLength(), CYHttpPkg::kMaxLength);
  // Even an empty value needs five bytes, for the name, the colon, the space and the line end.
  EXPECT_EQ(pkg.AddHeader("A", ""), 0);  // full: unchanged
  EXPECT_EQ(pkg.GetLength(), CYHttpPkg::kMaxLength);
  path += "p";
  // One character too many, and the previous full head remains in place.
  EXPECT_EQ(pkg.SetRequestLine(path.c_str(), YHTTP_GET, YHTTP_1_1), 0);
  EXPECT_EQ(pkg.GetLength(), CYHttpPkg::kMaxLength);

  ASSERT_EQ(pkg.SetRequestLine("/", YHTTP_GET, YHTTP_1_1), 1);
  // "GET / HTTP/1.1\r\n" + "X: " + value + "\r\n" + "\r\n" fills the buffer exactly.
  const int room = CYHttpPkg::kMaxLength - 16 - 3 - 4;
  std::string value(static_cast<size_t>(room), 'v');
  // One byte over the room is refused, and the exact size is accepted two lines further down.
  EXPECT_EQ(pkg.AddHeader("X", (value + "v").c_str()), 0);
  EXPECT_STREQ(pkg.GetText(), "GET / HTTP/1.1\r\n\r\n");
  EXPECT_EQ(pkg.AddHeader("X", value.c_str()), 1);
  EXPECT_EQ(pkg.GetLength(), CYHttpPkg::kMaxLength);

  // One longer than the limit and filled with h, so the zero found at index kMaxLength must have
  // been stored by SetData. The buffer therefore needs one byte more than the longest head.
  std::string head(CYHttpPkg::kMaxLength + 1, 'h');
  EXPECT_EQ(pkg.SetData(head.data(), static_cast<int>(head.size())), 0);
  EXPECT_EQ(pkg.SetData(head.data(), -1), 0);
  EXPECT_EQ(pkg.SetData(head.data(), CYHttpPkg::kMaxLength), 1);
  EXPECT_EQ(pkg.GetLength(), CYHttpPkg::kMaxLength);
  EXPECT_EQ(pkg.GetText()[CYHttpPkg::kMaxLength], '\0');
}

TEST(CYHttpPkg, ReadsTheStatusCode) {
  struct Case {
    const char* head;
    // 0 stands for no usable code. Case and extra spaces before the number do not matter, but the
    // minor version and at least one space are required, and an overlong number is held at
    // 999999999.
    int status;
  };
  const Case cases[] = {{"HTTP/1.1 200 OK\r\n\r\n", 200},
                        {"http/1.0   404 Nope\r\n\r\n", 404},
                        {"HTTP/1.1 0 x\r\n", 0},
                        {"HTTP/2 200\r\n", 0},
                        {"HTTP/1.1200 OK\r\n", 0},
                        {"ICY 200 OK\r\n", 0},
                        {"HTTP/1.1 99999999999999\r\n", 999999999},
                        {"", 0}};
  CYHttpPkg pkg;
  for (const Case& c : cases) {
    // SetData does not judge the contents: malformed and empty heads are stored with success, and
    // only the later query gives 0.
    ASSERT_EQ(pkg.SetData(c.head, static_cast<int>(std::string(c.head).size())), 1);
    EXPECT_EQ(pkg.GetStatusCode(), c.status) << c.head;
  }
}

TEST(CYHttpPkg, FindsHeadersByNameWithoutCase) {
  const std::string head =
      "HTTP/1.1 200 OK\r\n"
      "Content-Type : text/plain\r\n"
      "content-length: 12\r\n"
      "Transfer-Encoding-X: no\r\n"
      "Server\r\n"
      "Via: first\r\nVia: second\r\n\r\n";
  CYHttpPkg pkg;
  ASSERT_EQ(pkg.SetData(head.data(), static_cast<int>(head.size())), 1);
  const char* length = pkg.GetHeader(YHTTP_CONTENT_LENGTH);
  ASSERT_NE(length, nullptr);
  // The pointer leads into the stored head, where the value is not terminated, so its end has to
  // come from GetValueLength.
  EXPECT_EQ(std::string(length, static_cast<size_t>(CYHttpPkg::GetValueLength(length))), "12");
  const char* type = pkg.GetHeader(YHTTP_CONTENT_TYPE);
  ASSERT_NE(type, nullptr);
  // The space in front of the colon does not keep the name from matching.
  EXPECT_EQ(std::string(type, static_cast<size_t>(CYHttpPkg::GetValueLength(type))), "text/plain");
  const char* via = pkg.GetHeader(55);
  ASSERT_NE(via, nullptr);
  // When a header is repeated, the first one is returned.
  EXPECT_EQ(std::string(via, static_cast<size_t>(CYHttpPkg::GetValueLength(via))), "first");
  // A longer name that merely starts the same, and a line without a colon, hold no value.
  EXPECT_EQ(pkg.GetHeader(YHTTP_TRANSFER_ENCODING), nullptr);
  EXPECT_EQ(pkg.GetHeader(45), nullptr);
  EXPECT_EQ(pkg.GetHeader(YHTTP_HOST), nullptr);
}

}  // namespace
