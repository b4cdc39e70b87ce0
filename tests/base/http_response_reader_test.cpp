/*
 * Drives a response parser with hand-written HTTP bytes and checks what it reports to its
 * receiver. Bytes go in through Feed, and the receiver notes the status, the body and the end
 * code, so a test can compare the whole record afterwards. A reader takes input only after Reset
 * and then Begin, which Fresh calls, and one reader is reused across the cases of a test so that
 * leftovers of the last response would show. End code 0 means a complete response, kErrorMalformed
 * a broken or cut one.
 */
#include "base/net/HttpResponseReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Reader = CYHttpResponseReader;

// Records each call and then runs an optional hook, so the hook sees the status or body piece
// already stored. The hooks let a test call back into the reader from inside Feed.
struct Events : Reader::Receiver {
  void OnHead(int status) override {
    statuses.push_back(status);
    if (onHead) onHead();
  }
  void OnBody(const char* data, int length) override {
    body.append(data, static_cast<size_t>(length));
    if (onBody) onBody();
  }
  void OnEnd(int code) override { ends.push_back(code); }

  std::vector<int> statuses;
  std::string body;
  // A list and not a single value, because a second end report would otherwise overwrite the first
  // and go unseen.
  std::vector<int> ends;
  std::function<void()> onHead;
  std::function<void()> onBody;
};

void Feed(Reader& reader, const std::string& bytes, Events& events) {
  reader.Feed(bytes.data(), static_cast<int>(bytes.size()), &events);
}

Reader* Fresh(Reader& reader) {
  reader.Reset();
  reader.Begin();
  return &reader;
}

// Three chunks of 5, 0x1A = 26 and 0xc = 12 bytes, 43 in all, then the zero chunk with a trailer.
// The mix of upper and lower case covers the header value and the hex digits.
const std::string kChunked =
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n"
    "5\r\nHello\r\n"
    "1A\r\n, abcdefghijklmnopqrstuvwx\r\n"
    "c\r\n and goodbye\r\n"
    "0\r\nX-Trailer: t\r\n\r\n";
const std::string kChunkedBody = "Hello, abcdefghijklmnopqrstuvwx and goodbye";
const std::string kLength = "HTTP/1.0 200 OK\r\ncontent-length: 12\r\n\r\nHello world!";

TEST(HttpResponseReader, SplitAtEveryPairOfCutPointsGivesTheSameBytesAndOneCompletion) {
  struct Case {
    std::string response;
    std::string body;
  };
  // Bytes past the end of each response belong to no response and are not delivered.
  const Case cases[] = {{kChunked + "junk after", kChunkedBody}, {kLength + "junk after", "Hello world!"}};
  Reader reader;
  for (const Case& c : cases) {
    const size_t n = c.response.size();
    // The cuts satisfy 0 <= i <= j <= n, so pieces may also be empty: i = j = 0 feeds two empty
    // pieces and then the whole response. An empty Feed must change nothing.
    for (size_t i = 0; i <= n; ++i) {
      for (size_t j = i; j <= n; ++j) {
        Events events;
        Fresh(reader);
        Feed(reader, c.response.substr(0, i), events);
        Feed(reader, c.response.substr(i, j - i), events);
        Feed(reader, c.response.substr(j), events);
        ASSERT_EQ(events.body, c.body) << "cut at " << i << " and " << j;
        ASSERT_EQ(events.ends, std::vector<int>{0}) << "cut at " << i << " and " << j;
        ASSERT_EQ(events.statuses, std::vector<int>{200});
      }
    }
  }
}

TEST(HttpResponseReader, ChunkSizeLines) {
  struct Case {
    const char* bytes;
    int result;
    uint32_t size;
  };
  // A positive result is the number of bytes used, 0 asks for more input and -1 refuses the line.
  // The line break in front counts too: "\r\nfF\r\n" uses 6 bytes and gives 0xFF = 255. Eight hex
  // digits are the limit because they just fill 32 bits.
  const Case cases[] = {
      {"\r\n5\r\n", 5, 5},
      {"\r\nfF\r\n", 6, 255},
      {"\r\nFFFFFFFF\r\n", 12, 0xFFFFFFFFu},
      {"\r\n0\r\n", 5, 0},
      {"\r\n", 0, 0},                // too short to tell
      {"\r\n12", 0, 0},              // the digits may go on
      {"\r\n12\r", 0, 0},            // the line break is not complete
      {"\r\n12345678", 0, 0},        // eight digits, then the line break may come
      {"\r\n\r\n", -1, 0},           // no digit
      {"\r\n5;ext=1\r\n", -1, 0},    // an extension
      {"\r\n123456789\r\n", -1, 0},  // a ninth digit
      {"5\r\n\r\n", -1, 0},          // no line break in front
      {"\r\n5\n\r\n", -1, 0},        // a bare LF
      {"\r\n 5\r\n", -1, 0},         // a blank before the digits
  };
  for (const Case& c : cases) {
    // A value that no case expects, so a size left unwritten is noticed, even where 0 is expected.
    // The size is compared only after a positive result.
    uint32_t size = 12345;
    const std::string bytes = c.bytes;
    const int result = Reader::ParseChunkSizeLine(bytes.data(), bytes.data() + bytes.size(), &size);
    EXPECT_EQ(result, c.result) << "line " << testing::PrintToString(bytes);
    if (c.result > 0) {
      EXPECT_EQ(size, c.size) << testing::PrintToString(bytes);
    }
  }
}

TEST(HttpResponseReader, MalformedChunkedBodiesFailOnce) {
  const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    std::string body;
    std::string delivered;
  };
  // The third case has a good size but an X where the line break after the five bytes should be,
  // so Hello is delivered before the error. In the others the size line itself is refused and no
  // body byte gets out.
  const Case cases[] = {
      {"5;name=x\r\nHello\r\n0\r\n\r\n", ""},
      {"\r\nHello\r\n0\r\n\r\n", ""},
      {"5\r\nHelloX\r\n0\r\n\r\n", "Hello"},  // the data runs past its size
      {"123456789\r\n", ""},
      {"-5\r\nHello\r\n", ""},
      {"zz\r\n", ""},
  };
  Reader reader;
  for (const Case& c : cases) {
    Events events;
    Fresh(reader);
    Feed(reader, head + c.body, events);
    EXPECT_EQ(events.ends, std::vector<int>{Reader::kErrorMalformed}) << c.body;
    EXPECT_EQ(events.body, c.delivered) << c.body;
    // Nothing more is read after the failure.
    Feed(reader, "5\r\nHello\r\n", events);
    EXPECT_EQ(events.ends.size(), 1u);
  }
}

TEST(HttpResponseReader, ContentLengthMustBeAPlainNumber) {
  struct Case {
    const char* value;
    int length;  // -1: refused
  };
  // Blanks around the digits are allowed, but signs, inner blanks and other characters are not.
  // 2147483647 is the largest value of a 32-bit int, so one more must be refused and not wrap to a
  // negative length.
  const Case cases[] = {{"5", 5},
                        {" 5 ", 5},
                        {"0", 0},
                        {"-1", -1},
                        {"+5", -1},
                        {"", -1},
                        {"5x", -1},
                        {"5 5", -1},
                        {"2147483647", 2147483647},
                        {"2147483648", -1},
                        {"99999999999999999999", -1}};
  Reader reader;
  for (const Case& c : cases) {
    EXPECT_EQ(Reader::ParseContentLength(c.value), c.length) << c.value;
    Events events;
    Fresh(reader);
    Feed(reader, std::string("HTTP/1.1 200 OK\r\nContent-Length:") + c.value + "\r\n\r\n", events);
    if (c.length < 0) {
      EXPECT_EQ(events.ends, std::vector<int>{Reader::kErrorMalformed}) << c.value;
      // A bad length is found before OnHead, so the receiver gets no status for such a response.
      EXPECT_TRUE(events.statuses.empty()) << c.value;
    } else if (c.length == 0) {
      EXPECT_EQ(events.ends, std::vector<int>{0}) << c.value;
    } else {
      EXPECT_TRUE(events.ends.empty()) << c.value;
      EXPECT_EQ(reader.GetContentLength(), c.length);
    }
  }
}

// A head of exactly `size` bytes, its blank line included, announcing a 2-byte body.
std::string HeadOfSize(size_t size) {
  std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Pad: ";
  // The fixed start takes 43 bytes and the closing line breaks 4, so size 100 gets 53 letters of
  // padding. The size must be at least 47, or the unsigned subtraction wraps.
  return start + std::string(size - start.size() - 4, 'p') + "\r\n\r\n";
}

TEST(HttpResponseReader, HeadsUpToTheBufferAreReadAndLongerOnesFailAtOnce) {
  Reader reader;
  {
    Events events;
    Fresh(reader);
    const std::string head = HeadOfSize(Reader::kBufferSize);
    // Arrives as a socket would give it: in pieces of 4096 bytes.
    const std::string all = head + "ok";
    for (size_t at = 0; at < all.size(); at += 4096) Feed(reader, all.substr(at, 4096), events);
    EXPECT_EQ(events.statuses, std::vector<int>{200});
    EXPECT_EQ(events.body, "ok");
    EXPECT_EQ(events.ends, std::vector<int>{0});
    EXPECT_EQ(reader.GetHead().GetLength(), Reader::kBufferSize);
    EXPECT_EQ(std::string(reader.GetHead().GetText()), head);
  }
  {
    Events events;
    Fresh(reader);
    const std::string all = HeadOfSize(Reader::kBufferSize + 1) + "ok";
    for (size_t at = 0; at < all.size(); at += 4096) Feed(reader, all.substr(at, 4096), events);
    EXPECT_TRUE(events.statuses.empty());
    EXPECT_EQ(events.ends, std::vector<int>{Reader::kErrorMalformed});
  }
}

TEST(HttpResponseReader, EveryByteOfALargePieceIsRead) {
  std::string body;
  for (int i = 0; i < 20000; ++i) body += static_cast<char>('a' + i % 26);
  const std::string hex = "4e20";  // 20000
  const std::string responses[] = {
      "HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n" + body,
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + hex + "\r\n" + body + "\r\n0\r\n\r\n",
  };
  Reader reader;
  for (const std::string& response : responses) {
    Events events;
    Fresh(reader);
    Feed(reader, response, events);
    EXPECT_EQ(events.body, body);
    EXPECT_EQ(events.ends, std::vector<int>{0});
    // Counts body bytes only: the chunk size lines and line breaks of the second response are left
    // out.
    EXPECT_EQ(reader.GetDelivered(), 20000);
  }
}

TEST(HttpResponseReader, ABodyThatRunsToTheCloseIsDeliveredWhenTheStatusAllowsOne) {
  Reader reader;
  {
    Events events;
    Fresh(reader);
    Feed(reader, "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nfirst ", events);
    Feed(reader, "second", events);
    // With neither a length nor chunks, nothing in the bytes marks the end, so the response stays
    // open until the connection ends.
    EXPECT_TRUE(events.ends.empty());
    EXPECT_EQ(reader.GetBodyMode(), Reader::kUntilCloseBody);
    reader.ConnectionEnded(true, &events);
    EXPECT_EQ(events.body, "first second");
    EXPECT_EQ(events.ends, std::vector<int>{0});
  }
  {
    // Cut off by an error instead of a close: not complete.
    Events events;
    Fresh(reader);
    Feed(reader, "HTTP/1.0 200 OK\r\n\r\npart", events);
    reader.ConnectionEnded(false, &events);
    EXPECT_EQ(events.ends, std::vector<int>{Reader::kErrorMalformed});
  }
  // Statuses without a body end at the head, whatever their headers say.
  for (const char* head : {"HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", "HTTP/1.1 304 Not Modified\r\n\r\n",
                           "HTTP/1.1 100 Continue\r\n\r\n"}) {
    Events events;
    Fresh(reader);
    Feed(reader, std::string(head) + "body?", events);
    EXPECT_EQ(events.body, "") << head;
    EXPECT_EQ(events.ends, std::vector<int>{0}) << head;
    EXPECT_EQ(reader.GetBodyMode(), Reader::kNoBody);
  }
}

TEST(HttpResponseReader, AConnectionThatEndsEarlyFailsAtOnce) {
  // The cuts fall inside the head, inside a counted body, inside a chunk and between chunks. The
  // last has a whole chunk but lacks the zero chunk, so it is incomplete even after an orderly
  // close.
  const std::string cuts[] = {
      "HTTP/1.1 200 OK\r\nContent-Le",
      "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nHel",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nHello\r\n",
  };
  Reader reader;
  for (const std::string& cut : cuts) {
    Events events;
    Fresh(reader);
    Feed(reader, cut, events);
    reader.ConnectionEnded(true, &events);
    EXPECT_EQ(events.ends, std::vector<int>{Reader::kErrorMalformed}) << cut;
    reader.ConnectionEnded(true, &events);
    EXPECT_EQ(events.ends.size(), 1u);
  }
}

TEST(HttpResponseReader, NothingIsReadWhileNoResponseIsAwaited) {
  Reader reader;
  Events events;
  Feed(reader, kLength, events);  // never begun
  // Reset alone does not make the reader await a response; Begin is needed too.
  reader.Reset();
  Feed(reader, kLength, events);
  EXPECT_TRUE(events.statuses.empty());
  EXPECT_TRUE(events.ends.empty());
}

TEST(HttpResponseReader, TheReceiverMayStartOverOrStopFromInsideItsCalls) {
  Reader reader;
  {
    // Starting over inside a body piece: the rest of those bytes belong to the old response.
    Events events;
    Fresh(reader);
    // After the first chunk the body holds 5 bytes, so the hook restarts the reader while Feed is
    // still running. The remaining chunks in the same buffer must not be taken as the start of the
    // new response.
    events.onBody = [&] {
      if (events.body.size() >= 5) Fresh(reader);
    };
    Feed(reader, kChunked, events);
    EXPECT_EQ(events.body, "Hello");
    EXPECT_TRUE(events.ends.empty());
    // The record still holds "Hello", so with the hook in place the next body piece would restart
    // the reader again and no end would be reported.
    events.onBody = nullptr;
    Feed(reader, kLength, events);
    EXPECT_EQ(events.body, "HelloHello world!");
    EXPECT_EQ(events.ends, std::vector<int>{0});
  }
  {
    Events events;
    Fresh(reader);
    events.onHead = [&] { reader.Stop(); };
    Feed(reader, kLength, events);
    EXPECT_EQ(events.statuses, std::vector<int>{200});
    EXPECT_EQ(events.body, "");
    EXPECT_TRUE(events.ends.empty());
  }
}

}  // namespace
