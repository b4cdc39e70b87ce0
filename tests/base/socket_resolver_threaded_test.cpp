// Name look-ups on their worker thread, with the result posted back to the UI thread.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/net/CYHttpClient.h"
#include "base/net/CYSocket.h"
#include "base/net/CYSocketThread.h"
#include "tests/base/NetLoop.h"

namespace {

struct Reports : CYSocketNotify {
  void OnConnect(int status) override { connects.push_back(status); }
  void OnSend(int) override { ++sends; }
  void OnReceive(int, const char*, int) override {}
  void OnClose(int code) override { closes.push_back(code); }
  void OnIdle() override {}
  std::vector<int> connects;
  std::vector<int> closes;
  int sends = 0;
};

// An installed look-up that the test holds back and watches.
struct HeldLookUp {
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  std::vector<std::string> names;
  std::atomic<int> inside{0};
  std::atomic<int> mostInside{0};
};
HeldLookUp* g_held = nullptr;

uint32_t HoldingLookUp(const char* host) {
  HeldLookUp& h = *g_held;
  const int now = ++h.inside;
  int most = h.mostInside.load();
  while (now > most && !h.mostInside.compare_exchange_weak(most, now)) {
  }
  std::unique_lock<std::mutex> lock(h.mutex);
  h.names.push_back(host);  // the resolver's own copy, read after its socket moved on
  h.cv.wait(lock, [&] { return h.open; });
  --h.inside;
  return std::string(host) == "nowhere.test" ? 0 : htonl(INADDR_LOOPBACK);
}

class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    socket = CYSocket::Create(0);
    socket->AddRef();
    socket->SetNotify(&reports);
  }
  void TearDown() override {
    CYSocketThread::SetLookUpFunction(nullptr);
    socket->SetNotify(nullptr);
    socket->Close();
    EXPECT_TRUE(loop.RunUntil([&] { return socket->GetRefCount() == 1 && CYSocketThread::GetLiveCount() == 0; }));
    socket->Release();
  }

  net_test::RealNetLoop loop;
  Reports reports;
  CYSocket* socket = nullptr;
};

TEST_F(ResolverTest, LocalhostGoesThroughTheResolver) {
  net_test::QuietListener listener;
  ASSERT_EQ(socket->Connect("localhost", listener.port()), 1);
  EXPECT_EQ(socket->GetFlags(), static_cast<unsigned>(CYSocket::kResolving));
  EXPECT_EQ(socket->GetRefCount(), 2);  // the resolver's reference
  ASSERT_TRUE(loop.RunUntil([&] { return !reports.connects.empty(); }));
  EXPECT_EQ(reports.connects, std::vector<int>{0});
  EXPECT_EQ(socket->GetFlags(), static_cast<unsigned>(CYSocket::kConnected));
}

TEST_F(ResolverTest, ANameThatCannotBeResolvedReportsAFailedConnectOnly) {
  HeldLookUp held;
  held.open = true;
  g_held = &held;
  CYSocketThread::SetLookUpFunction(HoldingLookUp);
  ASSERT_EQ(socket->Connect("nowhere.test", 80), 1);
  ASSERT_TRUE(loop.RunUntil([&] { return !reports.connects.empty(); }));
  EXPECT_TRUE(loop.RunUntil([&] { return socket->GetRefCount() == 1; }));
  EXPECT_EQ(reports.connects, std::vector<int>{1});
  EXPECT_TRUE(reports.closes.empty());
  EXPECT_EQ(reports.sends, 0);
}

TEST_F(ResolverTest, AStaleResultIsRecognisedAndLookUpsNeverOverlap) {
  net_test::QuietListener listener;
  HeldLookUp held;
  g_held = &held;
  CYSocketThread::SetLookUpFunction(HoldingLookUp);
  ASSERT_EQ(socket->Connect("first.test", listener.port()), 1);
  socket->Close();  // its look-up goes on and comes back stale
  ASSERT_EQ(socket->Connect("second.test", listener.port()), 1);
  EXPECT_EQ(socket->GetRefCount(), 3);  // the owner and two resolvers
  {
    std::lock_guard<std::mutex> lock(held.mutex);
    held.open = true;
  }
  held.cv.notify_all();
  ASSERT_TRUE(loop.RunUntil([&] { return !reports.connects.empty(); }));
  ASSERT_TRUE(loop.RunUntil([&] { return socket->GetRefCount() == 2; }));  // owner + polling
  EXPECT_EQ(reports.connects, std::vector<int>{0});
  EXPECT_EQ(held.mostInside.load(), 1);
  std::lock_guard<std::mutex> lock(held.mutex);
  EXPECT_EQ(held.names.size(), 2u);
}

TEST_F(ResolverTest, CleanupWaitsForALookUpInProgress) {
  HeldLookUp held;
  g_held = &held;
  CYSocketThread::SetLookUpFunction(HoldingLookUp);
  ASSERT_EQ(socket->Connect("nowhere.test", 80), 1);
  while (held.inside.load() == 0) std::this_thread::yield();
  std::atomic<bool> opened{false};
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    opened = true;
    {
      std::lock_guard<std::mutex> lock(held.mutex);
      held.open = true;
    }
    held.cv.notify_all();
  });
  SocketCleanup();  // returns only once the look-up has let go of the network mutex
  EXPECT_TRUE(opened.load());
  opener.join();
  SocketStartup();
  ASSERT_TRUE(loop.RunUntil([&] { return !reports.connects.empty(); }));
  EXPECT_EQ(reports.connects, std::vector<int>{1});
}

TEST(ResolverClient, AClientConnectsToANameAndGetsItsAnswer) {
  net_test::RealNetLoop loop;
  net_test::ScriptServer server;
  ASSERT_TRUE(server.Start());
  CYHttpClient* client = CYHttpClient::Create(0);
  client->AddRef();
  net_test::Recorder recorder;
  client->SetNotify(&recorder);
  CYHttpPkg request;
  request.SetRequestLine("/length/100", YHTTP_GET, YHTTP_1_1);
  request.AddHeader(YHTTP_HOST, "localhost");
  ASSERT_EQ(client->Connect("localhost", server.port()), 1);
  ASSERT_EQ(client->SendRequest(&request, nullptr, 0), 1);
  ASSERT_TRUE(loop.RunUntil([&] { return recorder.Ended(); }));
  EXPECT_EQ(recorder.completes, std::vector<int>{0});
  EXPECT_EQ(recorder.body, net_test::ScriptBody(100));
  client->Release();
  loop.RunUntil([] { return CYSocketThread::GetLiveCount() == 0; });
  loop.RunUntil([] { return false; }, std::chrono::milliseconds(net_test::kLetGoMs));
}

}  // namespace
