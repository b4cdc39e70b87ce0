// The HTTP client against a peer of the test's own on 127.0.0.1, on the virtual clock.
#include "base/net/CYHttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/threads/TimeFunctions.h"
#include "tests/base/NetLoop.h"

namespace {

using net_test::AcceptingListener;
using net_test::QuietListener;

// Holds one client and a listener whose side of the conversation the test plays itself. The client
// makes progress while the loop is pumped, so a test pumps, acts as the peer, and pumps again.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = CYHttpClient::Create(7);
    ASSERT_NE(client, nullptr);
    // This reference is the one TearDown gives back; tests that release the client early have to
    // clear the pointer.
    client->AddRef();
    client->SetNotify(&recorder);
    ASSERT_EQ(request.SetRequestLine("/x", YHTTP_GET, YHTTP_1_1), 1);
    ASSERT_EQ(request.AddHeader(YHTTP_HOST, "127.0.0.1"), 1);
  }
  void TearDown() override {
    if (client) client->Release();
    loop.pump.RunFor(50);  // polling chains of closed sockets let go
  }

  // Connects to the test's peer and sends the request; true once it has gone out.
  bool Open() {
    // A result of 1 means that the attempt has begun; the connection is completed while the loop
    // runs.
    if (client->Connect("127.0.0.1", server.port()) != 1) return false;
    if (server.Accept() < 0) return false;
    if (client->SendRequest(&request, nullptr, 0) != 1) return false;
    if (!loop.Settle([&] { return recorder.requestsSent == 1; })) return false;
    // Read, so that a later close of the peer is an orderly one and not a reset.
    return server.Read() == request.GetText();
  }
  // Returns once an end has been recorded, whether good or bad, so callers still have to check the
  // code.
  bool Answer(const std::string& bytes) {
    return server.Write(bytes) && loop.Settle([&] { return recorder.Ended(); });
  }

  // Declared first, so it is destroyed after the listener and the recorder.
  net_test::VirtualNetLoop loop;
  AcceptingListener server;
  net_test::Recorder recorder;
  CYHttpPkg request;
  CYHttpClient* client = nullptr;
};

TEST_F(HttpClientTest, AResponseInOnePieceIsReportedInOrder) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(client->GetFlags(), CYHttpClient::kConnected | CYHttpClient::kAwaiting);
  EXPECT_EQ(client->SendRequest(&request, nullptr, 0), 0);  // one request at a time
  std::vector<std::string> order;
  // Set after Open, so the event for the request that went out is not in the list.
  recorder.hook = [&](const char* what, int) { order.push_back(what); };
  ASSERT_TRUE(Answer("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"));
  EXPECT_EQ(order, (std::vector<std::string>{"response", "data", "complete"}));
  EXPECT_EQ(recorder.status, 200);
  EXPECT_EQ(recorder.body, "hello");
  EXPECT_EQ(recorder.completes, std::vector<int>{0});
  EXPECT_EQ(client->GetContentLength(), 5);
  // The awaiting flag is gone but the connection stays: a finished response does not close it.
  EXPECT_EQ(client->GetFlags(), static_cast<unsigned>(CYHttpClient::kConnected));
  EXPECT_EQ(client->GetResponse().GetStatusCode(), 200);
}

TEST_F(HttpClientTest, ARequestBodyFollowsItsHead) {
  CYHttpPkg post;
  post.SetRequestLine("/up", YHTTP_POST, YHTTP_1_1);
  // One less than the seven characters of "payload", so the peer must see "payloa" and no more.
  post.AddHeader(YHTTP_CONTENT_LENGTH, "6");
  ASSERT_EQ(client->Connect("127.0.0.1", server.port()), 1);
  ASSERT_GE(server.Accept(), 0);
  // Given before the connection is made: it goes out once it is.
  ASSERT_EQ(client->SendRequest(&post, "payload", 6), 1);
  ASSERT_TRUE(loop.Settle([&] { return recorder.requestsSent == 1; }));
  EXPECT_EQ(server.Read(), std::string(post.GetText()) + "payloa");
}

TEST_F(HttpClientTest, ASilentServerTimesOutAtTheSeventeenthIdleTick) {
  ASSERT_TRUE(Open());
  // The socket's last activity is the poll that saw the request leave.
  loop.pump.RunFor(10);
  const uint64_t quietSince = TimeGetTickCount();
  // Stays 0 until the hook stores the tick of the report, which makes the exact delay measurable.
  uint64_t failedAt = 0;
  recorder.hook = [&](const char*, int) { failedAt = TimeGetTickCount(); };
  // 17 ticks of 1010 ms are 17170 ms. This stops 10 ms short of that, and the 20 ms that follow
  // step across it.
  loop.pump.RunFor(17 * 1010 - 10);
  EXPECT_TRUE(recorder.completes.empty());
  loop.pump.RunFor(20);
  EXPECT_EQ(recorder.completes, std::vector<int>{CYHttpClient::kErrorResponseTimeout});
  EXPECT_EQ(failedAt - quietSince, 17u * 1010u);
  // Reported once; the owner decides what happens to the connection.
  loop.pump.RunFor(40000);
  EXPECT_EQ(recorder.completes.size(), 1u);
  // A request was pending, so the timeout arrives as its completion and not as a separate error.
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_TRUE(client->GetFlags() & CYHttpClient::kConnected);
}

TEST_F(HttpClientTest, TrafficKeepsASlowResponseAlive) {
  ASSERT_TRUE(Open());
  // One byte every 900 ms takes over 34 seconds in all, about twice the idle limit, yet no single
  // gap comes near it. Only a limit that restarts with each arrival lets this through.
  const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";  // 38 bytes
  for (size_t i = 0; i < reply.size(); ++i) {
    loop.pump.RunFor(900);
    ASSERT_TRUE(server.Write(reply.substr(i, 1)));
  }
  EXPECT_TRUE(loop.Settle([&] { return recorder.Ended(); }));
  EXPECT_EQ(recorder.completes, std::vector<int>{0});
  EXPECT_GT(TimeGetTickCount(), 30000u);
}

TEST_F(HttpClientTest, AConnectThatNeverCompletesTimesOut) {
  QuietListener full(true);
  ASSERT_EQ(client->Connect("127.0.0.1", full.port()), 1);
  loop.pump.RunFor(20000);
  // No request was given, so the failure is reported as an error; in the second round one is
  // waiting, and the same code comes as its completion.
  EXPECT_EQ(recorder.errors, std::vector<int>{CYHttpClient::kErrorConnectTimeout});
  // The same client must be able to connect again after a timeout.
  ASSERT_EQ(client->Connect("127.0.0.1", full.port()), 1);
  ASSERT_EQ(client->SendRequest(&request, nullptr, 0), 1);
  loop.pump.RunFor(20000);
  EXPECT_EQ(recorder.completes, std::vector<int>{CYHttpClient::kErrorConnectTimeout});
}

TEST_F(HttpClientTest, ARefusedConnectFailsAtOnce) {
  net_test::RefusingPort refusing;
  // A refusal may show at once in the result of Connect or later in the loop, and both are
  // accepted.
  if (client->Connect("127.0.0.1", refusing.port()) == 1) {
    ASSERT_EQ(client->SendRequest(&request, nullptr, 0), 1);
    loop.pump.RunFor(10);
    EXPECT_EQ(recorder.completes, std::vector<int>{CYHttpClient::kErrorConnect});
  }
  loop.pump.RunFor(2000);
  // However the refusal showed, it is reported at most once.
  EXPECT_LE(recorder.completes.size() + recorder.errors.size(), 1u);
}

TEST_F(HttpClientTest, APeerThatClosesMidBodyFailsAtOnce) {
  ASSERT_TRUE(Open());
  // Four of the ten promised bytes. They are still delivered before the failure is reported.
  ASSERT_TRUE(server.Write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf"));
  server.ClosePeer();
  ASSERT_TRUE(loop.Settle([&] { return recorder.Ended(); }, 5));
  EXPECT_EQ(recorder.body, "half");
  EXPECT_EQ(recorder.completes, std::vector<int>{CYHttpClient::kErrorReceive});
  loop.pump.RunFor(1000);
  EXPECT_EQ(recorder.completes.size(), 1u);
}

TEST_F(HttpClientTest, ABodyEndedByTheCloseIsDelivered) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(server.Write("HTTP/1.0 200 OK\r\n\r\nall of it"));
  ASSERT_TRUE(loop.Settle([&] { return recorder.body == "all of it"; }));
  // Without a length or chunks only the close can mark the end, so the length is unknown and no
  // completion may come before it.
  EXPECT_EQ(client->GetContentLength(), -1);
  EXPECT_TRUE(recorder.completes.empty());
  server.ClosePeer();
  ASSERT_TRUE(loop.Settle([&] { return recorder.Ended(); }));
  // The same close is an error when the head promised more bytes, but here it is the regular end.
  EXPECT_EQ(recorder.completes, std::vector<int>{0});
}

TEST_F(HttpClientTest, AnOversizedHeadFailsAtOnce) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Answer("HTTP/1.1 200 OK\r\nX-Pad: " + std::string(9000, 'p') + "\r\n\r\n"));
  EXPECT_EQ(recorder.completes, std::vector<int>{CYHttpClient::kErrorReceive});
  // The head never became complete within the limit, so no response is announced before the
  // failure.
  EXPECT_EQ(recorder.responses, 0);
}

TEST_F(HttpClientTest, TheOwnerMayConnectAndSendAgainFromInsideTheCompletion) {
  ASSERT_TRUE(Open());
  CYHttpPkg second;
  second.SetRequestLine("/second", YHTTP_GET, YHTTP_1_1);
  recorder.hook = [&](const char* what, int code) {
    // The recorder has already stored the code when the hook runs. The size check lets only the
    // first completion start a new request; without it the second would start a third.
    if (std::string(what) == "complete" && code == 0 && recorder.completes.size() == 1) {
      EXPECT_EQ(client->Connect("127.0.0.1", server.port()), 1);
      EXPECT_EQ(client->SendRequest(&second, nullptr, 0), 1);
    }
  };
  // The rest of the piece after the first response belongs to the old connection.
  ASSERT_TRUE(
      Answer("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none"
             "HTTP/1.1 500 x\r\n\r\n"));
  // The new connection waits at the listener; from here on the peer side talks to that one.
  ASSERT_GE(server.Accept(), 0);
  ASSERT_TRUE(loop.Settle([&] { return recorder.requestsSent == 2; }));
  EXPECT_EQ(server.Read(), second.GetText());
  ASSERT_TRUE(server.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\ntwo\r\n0\r\n\r\n"));
  ASSERT_TRUE(loop.Settle([&] { return recorder.completes.size() == 2; }));
  // The recorder collects both bodies in one string. Had the leftover 500 response been parsed,
  // the count of responses below would be 3.
  EXPECT_EQ(recorder.body, "onetwo");
  EXPECT_EQ(recorder.completes, (std::vector<int>{0, 0}));
  EXPECT_EQ(recorder.responses, 2);
}

TEST_F(HttpClientTest, TheOwnerMayDisconnectOrDropTheClientInsideANotification) {
  // Two chunks of two bytes, so letting go at the first piece must keep the second from being
  // reported.
  const char* reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n2\r\ncd\r\n0\r\n\r\n";
  struct Case {
    const char* at;
    bool drop;
  };
  const Case cases[] = {{"data", false}, {"data", true}, {"response", true}, {"complete", true}, {"complete", false}};
  for (const Case& c : cases) {
    // Fresh counters for each case. The object ends with the loop pass, so the client must not
    // keep pointing at it.
    net_test::Recorder events;
    client->SetNotify(&events);
    ASSERT_EQ(client->Connect("127.0.0.1", server.port()), 1);
    ASSERT_GE(server.Accept(), 0);
    ASSERT_EQ(client->SendRequest(&request, nullptr, 0), 1);
    ASSERT_TRUE(loop.Settle([&] { return events.requestsSent == 1; }));
    bool done = false;
    events.hook = [&](const char* what, int) {
      // Later events with the same name are ignored, since the client pointer may be null by then.
      if (done || std::string(what) != c.at) return;
      done = true;
      // Taken off before the disconnect, so that closing cannot report anything to the owner.
      client->SetNotify(nullptr);
      client->Disconnect();
      if (c.drop) {
        // Gives back the test's reference while the client is still inside its own notification,
        // so the client has to survive until that call returns.
        client->Release();
        client = nullptr;
      }
    };
    ASSERT_TRUE(server.Write(reply));
    ASSERT_TRUE(loop.Settle([&] { return done; }));
    loop.pump.RunFor(100);
    // Nothing is reported past the point where the owner let go.
    EXPECT_EQ(events.pieces, std::string(c.at) == "data" ? 1 : (std::string(c.at) == "response" ? 0 : 2)) << c.at;
    // A completion is counted only where the owner let go inside the completion itself.
    EXPECT_EQ(events.completes.size(), std::string(c.at) == "complete" ? 1u : 0u) << c.at;
    if (!client) {
      client = CYHttpClient::Create(7);
      client->AddRef();
    }
    client->SetNotify(&recorder);
  }
}

TEST_F(HttpClientTest, WithoutANotifyAFailureDisconnects) {
  client->SetNotify(nullptr);
  ASSERT_EQ(client->Connect("127.0.0.1", server.port()), 1);
  ASSERT_GE(server.Accept(), 0);
  ASSERT_EQ(client->SendRequest(&request, nullptr, 0), 1);
  std::string got;
  // Without a recorder the request can be seen to leave only by reading it at the peer.
  ASSERT_TRUE(loop.Settle([&] { return !(got += server.Read(1)).empty(); }));
  loop.pump.RunFor(20000);
  // After the response timeout the flags are all clear. With a notify set, the same timeout leaves
  // the connection open for the owner to decide.
  EXPECT_EQ(client->GetFlags(), 0u);
  EXPECT_EQ(recorder.completes.size(), 0u);
}

}  // namespace
