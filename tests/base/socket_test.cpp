#include "base/net/CYSocket.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "base/net/ProxySettings.h"
#include "base/threads/TimeFunctions.h"
#include "tests/base/NetLoop.h"

namespace {

using net_test::AcceptingListener;
using net_test::QuietListener;

// Records what the socket reports, with the tick of each report.
struct SocketEvents : CYSocketNotify {
  struct Event {
    std::string what;
    int value;
    uint64_t at;
  };
  void OnConnect(int status) override { Add("connect", status); }
  void OnSend(int status) override { Add("send", status); }
  void OnReceive(int status, const char* data, int length) override {
    Add("receive", status);
    received.append(data, static_cast<size_t>(length));
  }
  void OnClose(int code) override { Add("close", code); }
  void OnIdle() override { Add("idle", 0); }
  void Add(const char* what, int value) { events.push_back({what, value, TimeGetTickCount()}); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : events) n += e.what == what;
    return n;
  }
  std::vector<Event> events;
  std::string received;
};

class SocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    socket = CYSocket::Create(0);
    ASSERT_NE(socket, nullptr);
    socket->AddRef();
    socket->SetNotify(&events);
  }
  void TearDown() override {
    socket->SetNotify(nullptr);
    socket->Close();
    loop.pump.RunFor(20);  // the polling chain lets go
    EXPECT_EQ(socket->GetRefCount(), 1);
    socket->Release();
  }

  net_test::VirtualNetLoop loop;
  SocketEvents events;
  CYSocket* socket = nullptr;
};

TEST_F(SocketTest, ADottedAddressConnectsAtTheFirstPollTenMillisecondsLater) {
  AcceptingListener listener;
  const uint64_t start = TimeGetTickCount();
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  EXPECT_EQ(socket->GetFlags() & CYSocket::kConnecting, CYSocket::kConnecting);
  EXPECT_EQ(socket->Send("x", 1), -1);                          // not connected yet
  EXPECT_EQ(socket->Connect("127.0.0.1", listener.port()), 0);  // already open
  ASSERT_GE(listener.Accept(), 0);
  loop.pump.RunFor(9);
  EXPECT_TRUE(events.events.empty());
  loop.pump.RunFor(1);
  ASSERT_GE(events.events.size(), 2u);
  EXPECT_EQ(events.events[0].what, "connect");
  EXPECT_EQ(events.events[0].value, 0);
  EXPECT_EQ(events.events[0].at, start + 10);
  EXPECT_EQ(events.events[1].what, "send");
  EXPECT_EQ(socket->GetFlags(), static_cast<unsigned>(CYSocket::kConnected));
  EXPECT_EQ(socket->GetRefCount(), 2);  // the owner's and the polling chain's
}

TEST_F(SocketTest, DataAndAPeerCloseArriveInOrder) {
  AcceptingListener listener;
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("send") == 1; }));
  ASSERT_EQ(socket->Send("ping", 4), 4);
  EXPECT_EQ(socket->GetFlags() & CYSocket::kWaitingToSend, CYSocket::kWaitingToSend);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("send") == 2; }));  // the data has gone
  char got[8] = {};
  ASSERT_EQ(::recv(peer, got, sizeof(got), 0), 4);
  EXPECT_STREQ(got, "ping");
  ASSERT_EQ(::send(peer, "pong", 4, 0), 4);
  listener.ClosePeer();
  ASSERT_TRUE(loop.Settle([&] { return events.Count("close") == 2; }));
  EXPECT_EQ(events.received, "pong");
  const auto& e = events.events;
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e[e.size() - 2].what + std::to_string(e[e.size() - 2].value), "close7");
  EXPECT_EQ(e.back().what + std::to_string(e.back().value), "close0");
  EXPECT_FALSE(socket->IsOpen());
}

TEST_F(SocketTest, IdleTicksComeAboutOnceASecond) {
  QuietListener listener;
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("connect") == 1; }));
  events.events.clear();
  loop.pump.RunFor(5000);
  std::vector<uint64_t> ticks;
  for (const auto& e : events.events) {
    ASSERT_EQ(e.what, "idle");
    ticks.push_back(e.at);
  }
  ASSERT_EQ(ticks.size(), 4u);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 1010u);
}

TEST_F(SocketTest, AConnectThatNeverCompletesIdlesFromTheFirstPoll) {
  QuietListener listener(true);
  const uint64_t start = TimeGetTickCount();
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  loop.pump.RunFor(10);
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_EQ(events.events[0].what, "idle");
  EXPECT_EQ(events.events[0].at, start + 10);
  loop.pump.RunFor(3000);
  EXPECT_EQ(events.Count("idle"), 3);
  EXPECT_EQ(events.Count("connect"), 0);
}

TEST_F(SocketTest, ARefusedConnectFailsAtOnce) {
  net_test::RefusingPort refusing;
  const int started = socket->Connect("127.0.0.1", refusing.port());
  if (started) {
    loop.pump.RunFor(10);
    ASSERT_EQ(events.Count("connect"), 1);
    EXPECT_EQ(events.events[0].value, 1);
    EXPECT_TRUE(socket->IsOpen());  // the owner closes it
  } else {
    EXPECT_FALSE(socket->IsOpen());
  }
  // Reported once, not at every poll.
  loop.pump.RunFor(500);
  EXPECT_LE(events.Count("connect"), 1);
}

TEST_F(SocketTest, ClosingWithAPollPendingEndsThePollingChain) {
  QuietListener listener;
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  EXPECT_EQ(socket->GetRefCount(), 2);
  socket->Close();
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_EQ(events.events[0].what, "close");
  EXPECT_EQ(events.events[0].value, 0);
  loop.pump.RunFor(10);
  EXPECT_EQ(socket->GetRefCount(), 1);
  loop.pump.RunFor(2000);
  EXPECT_EQ(events.events.size(), 1u);
}

TEST_F(SocketTest, ReconnectingToItsOwnHostAndPortWorks) {
  AcceptingListener listener;
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  ASSERT_GE(listener.Accept(), 0);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("connect") == 1; }));
  socket->Close();
  // The texts handed back are the socket's own copies, replaced by this very call.
  ASSERT_EQ(socket->Connect(socket->GetHost(), socket->GetPort()), 1);
  EXPECT_STREQ(socket->GetHost(), "127.0.0.1");
  EXPECT_EQ(socket->GetPort(), listener.port());
  ASSERT_GE(listener.Accept(), 0);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("connect") == 2; }));
  for (const auto& e : events.events) {
    if (e.what == "connect") {
      EXPECT_EQ(e.value, 0);
    }
  }
}

TEST_F(SocketTest, AFullSendBufferTakesNothingForNowInsteadOfFailing) {
  QuietListener listener;  // never reads
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("send") == 1; }));
  std::vector<char> block(1 << 16, 'x');
  long long total = 0;
  int last = 1;
  for (int i = 0; i < 4096 && last > 0; ++i) {
    last = socket->Send(block.data(), static_cast<int>(block.size()));
    if (last > 0) total += last;
  }
  EXPECT_EQ(last, 0);
  EXPECT_GT(total, 0);
  EXPECT_TRUE(socket->IsOpen());
}

TEST_F(SocketTest, AProxyTakesThePlaceOfTheTarget) {
  AcceptingListener proxy;
  std::string setting = "http://127.0.0.1:" + std::to_string(proxy.port()) + "/";
  SetProxySettingsProvider(net_test::ProxyText, setting.data());
  // The target's name is never looked up: the proxy's dotted address is connected at once.
  ASSERT_EQ(socket->Connect("songs.invalid", 80), 1);
  EXPECT_EQ(socket->GetFlags() & CYSocket::kResolving, 0u);
  EXPECT_STREQ(socket->GetHost(), "songs.invalid");
  EXPECT_EQ(socket->GetPort(), 80);
  EXPECT_STREQ(socket->GetProxyHost(), "127.0.0.1");
  EXPECT_EQ(socket->GetProxyPort(), proxy.port());
  EXPECT_GE(proxy.Accept(), 0);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("connect") == 1; }));
  EXPECT_EQ(events.events[0].value, 0);
}

TEST_F(SocketTest, DescriptorsPastTheSelectLimitArePolled) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_max < 1200) GTEST_SKIP() << "the descriptor limit is too low";
  const rlimit before = limit;
  if (limit.rlim_cur < 1200) {
    limit.rlim_cur = 1200;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  }
  // Every low descriptor taken, so the socket's lies above 1023.
  std::vector<int> fillers;
  for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0 && fd < 1030; fd = ::dup(fd)) {
    fillers.push_back(fd);
  }
  AcceptingListener listener;
  ASSERT_EQ(socket->Connect("127.0.0.1", listener.port()), 1);
  const int peer = listener.Accept();
  ASSERT_GE(peer, 1024);
  ASSERT_TRUE(loop.Settle([&] { return events.Count("send") == 1; }));
  ASSERT_TRUE(listener.Write("far"));
  ASSERT_TRUE(loop.Settle([&] { return events.received == "far"; }));
  for (int fd : fillers) ::close(fd);
  setrlimit(RLIMIT_NOFILE, &before);
}

TEST(ProxySettings, SettingsAreSplitIntoHostAndPort) {
  struct Case {
    const char* setting;
    const char* host;  // null: no proxy
    int port;
  };
  const std::string longHost(YPROXY_HOST_MAX + 1, 'h');
  const std::string longest(YPROXY_HOST_MAX, 'h');
  const Case cases[] = {
      {"proxy.lan:8080", "proxy.lan", 8080},
      {"http://Proxy.Lan:3128/", "Proxy.Lan", 3128},
      {"HTTP://10.1.2.3:81", "10.1.2.3", 81},
      {"proxy.lan", "proxy.lan", 80},
      {"http://proxy.lan/", "proxy.lan", 80},
      {"  proxy.lan:8080  ", "proxy.lan", 8080},
      {longest.c_str(), longest.c_str(), 80},
      {longHost.c_str(), nullptr, 0},
      {"user:secret@proxy.lan:8080", nullptr, 0},
      {"user@proxy.lan", nullptr, 0},
      {":8080", nullptr, 0},
      {"proxy.lan:", nullptr, 0},
      {"proxy.lan:0", nullptr, 0},
      {"proxy.lan:65536", nullptr, 0},
      {"proxy.lan:80x", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const Case& c : cases) {
    char host[YPROXY_HOST_MAX + 1] = "unchanged";
    int port = -1;
    const int used = ParseProxySetting(c.setting, host, sizeof(host), &port);
    EXPECT_EQ(used, c.host ? 1 : 0) << c.setting;
    if (c.host) {
      EXPECT_STREQ(host, c.host);
      EXPECT_EQ(port, c.port) << c.setting;
    } else {
      EXPECT_STREQ(host, "unchanged");
    }
  }
  char small[4];
  int port = 0;
  EXPECT_EQ(ParseProxySetting("abcd:1", small, sizeof(small), &port), 0);
  EXPECT_EQ(ParseProxySetting("abc:1", small, sizeof(small), &port), 1);

  // Through the provider, as the sockets ask for it.
  SetProxySettingsProvider(net_test::ProxyText, const_cast<char*>("127.0.0.1:3128"));
  char host[64];
  EXPECT_EQ(GetProxyFromRegistry(host, sizeof(host), &port), 1);
  EXPECT_STREQ(host, "127.0.0.1");
  EXPECT_EQ(port, 3128);
  SetProxySettingsProvider(net_test::NoProxy, nullptr);
  EXPECT_EQ(GetProxyFromRegistry(host, sizeof(host), &port), 0);
  SetProxySettingsProvider(nullptr, nullptr);
}

}  // namespace
