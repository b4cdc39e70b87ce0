// The HTTP client against real peers on 127.0.0.1, each started and stopped here: a scripted
// Python server, nginx serving a file (compared with what curl fetches), and tinyproxy standing
// in for the target.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/net/CYHttpClient.h"
#include "tests/base/NetLoop.h"
#include "tests/support/RunProgram.h"

namespace {

using net_test::Child;
using net_test::Recorder;
using testing_support::TempDir;

// nginx with a throw-away prefix, serving one folder.
class Nginx {
 public:
  // The configuration contains the port, so it is written inside the callback, once
  // StartOnFreePort has chosen one.
  bool Start(const TempDir& dir) {
    const std::string& d = dir.path();
    // Writing a dummy file creates the folder that the temporary paths in the configuration point
    // to.
    dir.Write("tmp/.keep", "");
    return net_test::StartOnFreePort(m_child, &m_port, [&](int port) {
      // Without a daemon or master process nginx stays the very process that was started, so
      // m_child can still stop it.
      dir.Write("nginx.conf",
                "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                "pid " +
                    d + "/nginx.pid;\nerror_log " + d +
                    "/error.log;\n"
                    "events { worker_connections 16; }\n"
                    "http {\n  access_log off;\n"
                    "  client_body_temp_path " +
                    d + "/tmp;\n  proxy_temp_path " + d +
                    "/tmp;\n"
                    "  fastcgi_temp_path " +
                    d + "/tmp;\n  uwsgi_temp_path " + d +
                    "/tmp;\n"
                    "  scgi_temp_path " +
                    d +
                    "/tmp;\n"
                    "  server { listen 127.0.0.1:" +
                    std::to_string(port) + "; root " + d + "/www; }\n}\n");
      // Naming the error log on the command line too keeps messages from before the configuration
      // is read in the test's folder.
      return m_child.Start({"/usr/sbin/nginx", "-p", d, "-c", d + "/nginx.conf", "-e", d + "/error.log"}, false);
    });
  }
  int port() const { return m_port; }

 private:
  Child m_child;
  int m_port = 0;
};

class TinyProxy {
 public:
  bool Start(const TempDir& dir) {
    return net_test::StartOnFreePort(m_child, &m_port, [&](int port) {
      dir.Write("tinyproxy.conf", "Port " + std::to_string(port) +
                                      "\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\n"
                                      "MaxClients 8\nLogLevel Critical\n");
      // The -d option keeps the proxy in the foreground, for the same reason as nginx above.
      return m_child.Start({"/usr/bin/tinyproxy", "-d", "-c", dir.File("tinyproxy.conf")}, false);
    });
  }
  int port() const { return m_port; }

 private:
  Child m_child;
  int m_port = 0;
};

// Starts the three peers once for the whole suite and shares them through static members; each
// test brings its own loop, recorder and client.
class HttpPeersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new TempDir;
    s_script = new net_test::ScriptServer;
    s_nginx = new Nginx;
    s_proxy = new TinyProxy;
    // A file of bytes in no particular pattern, odd-sized so no piece lines up.
    std::string file(123457, '\0');
    // A linear congruential generator with a fixed seed, so each run serves the same bytes.
    // Unsigned arithmetic wraps around by definition, and the top byte is taken because the low
    // bits of such a generator repeat quickly.
    uint32_t x = 12345;
    for (char& c : file) {
      x = x * 1103515245u + 12345u;
      c = static_cast<char>(x >> 24);
    }
    // Writing the file also creates the www folder that nginx serves.
    s_dir->Write("www/song.bin", file);
    // Stops at the first peer that fails; SetUp then fails every test of the suite instead of
    // letting it run against a missing peer.
    s_started = s_script->Start() && s_nginx->Start(*s_dir) && s_proxy->Start(*s_dir);
  }
  static void TearDownTestSuite() {
    // The peers go before the folder that holds their configuration and files.
    delete s_proxy;
    delete s_nginx;
    delete s_script;
    delete s_dir;
  }
  void SetUp() override { ASSERT_TRUE(s_started) << "a peer did not start"; }

  // GETs `url` from host:port and runs the loop until the client reports the end.
  void Fetch(net_test::RealNetLoop& loop, Recorder& recorder, const char* host, int port, const std::string& url,
             const std::string& hostHeader) {
    CYHttpClient* client = CYHttpClient::Create(0);
    ASSERT_NE(client, nullptr);
    client->AddRef();
    client->SetNotify(&recorder);
    CYHttpPkg request;
    ASSERT_EQ(request.SetRequestLine(url.c_str(), YHTTP_GET, YHTTP_1_1), 1);
    request.AddHeader(YHTTP_HOST, hostHeader.c_str());
    request.AddHeader(YHTTP_ACCEPT, "*/*");
    request.AddHeader(YHTTP_CONNECTION, "keep-alive");
    // The length is read at the response event because the client is gone by the time Fetch
    // returns.
    recorder.hook = [&](const char* what, int) {
      if (std::string(what) == "response") contentLength = client->GetContentLength();
    };
    EXPECT_EQ(client->Connect(host, port), 1);
    EXPECT_EQ(client->SendRequest(&request, nullptr, 0), 1);
    EXPECT_TRUE(loop.RunUntil([&] { return recorder.Ended(); }));
    // Detached before the loop runs on, because the hook refers to the local client pointer.
    client->SetNotify(nullptr);
    client->Release();
    // The closed socket's polling chain lets go at its next poll.
    loop.RunUntil([] { return false; }, std::chrono::milliseconds(net_test::kLetGoMs));
  }
  void FetchScript(net_test::RealNetLoop& loop, Recorder& recorder, const std::string& path) {
    const int port = s_script->port();
    Fetch(loop, recorder, "127.0.0.1", port, path, "127.0.0.1:" + std::to_string(port));
  }

  // Filled by Fetch. It stays 0 when no response is announced, which differs from the -1 of a
  // response without a length.
  int contentLength = 0;

  static TempDir* s_dir;
  static net_test::ScriptServer* s_script;
  static Nginx* s_nginx;
  static TinyProxy* s_proxy;
  static bool s_started;
};

TempDir* HttpPeersTest::s_dir = nullptr;
net_test::ScriptServer* HttpPeersTest::s_script = nullptr;
Nginx* HttpPeersTest::s_nginx = nullptr;
TinyProxy* HttpPeersTest::s_proxy = nullptr;
bool HttpPeersTest::s_started = false;

TEST_F(HttpPeersTest, BodiesByLengthInChunksAndUpToTheCloseArriveWhole) {
  struct Case {
    const char* path;
    // The length as the client reports it: -1 for a chunked body and for one that ends with the
    // close, although 20000 bytes arrive in all three cases.
    int contentLength;
  };
  const Case cases[] = {{"/length/20000", 20000}, {"/chunked/20000", -1}, {"/close/20000", -1}};
  for (const Case& c : cases) {
    net_test::RealNetLoop loop;
    Recorder recorder;
    FetchScript(loop, recorder, c.path);
    EXPECT_EQ(recorder.status, 200) << c.path;
    EXPECT_EQ(recorder.completes, std::vector<int>{0}) << c.path;
    // Compared inside EXPECT_TRUE, so a mismatch does not print 20000 bytes twice.
    EXPECT_TRUE(recorder.body == net_test::ScriptBody(20000)) << c.path;
    EXPECT_EQ(contentLength, c.contentLength) << c.path;
  }
}

TEST_F(HttpPeersTest, EarlyClosesStatusesAndHeadSizes) {
  struct Case {
    const char* path;
    // A status of -1 means that no response was announced, as with the head of 8192, one past the
    // longest accepted one.
    int status;
    // The result of the transfer, not of the request: 404 completes with 0, while a body cut off
    // after 500 bytes gives kErrorReceive.
    int code;
    std::string body;
  };
  const Case cases[] = {
      {"/early/1000", 200, CYHttpClient::kErrorReceive, net_test::ScriptBody(500)},
      {"/status/204", 204, 0, ""},
      {"/status/404", 404, 0, ""},
      {"/longhead/8191", 200, 0, "ok"},
      {"/longhead/8192", -1, CYHttpClient::kErrorReceive, ""},
  };
  for (const Case& c : cases) {
    net_test::RealNetLoop loop;
    Recorder recorder;
    FetchScript(loop, recorder, c.path);
    EXPECT_EQ(recorder.status, c.status) << c.path;
    EXPECT_EQ(recorder.completes, std::vector<int>{c.code}) << c.path;
    EXPECT_TRUE(recorder.body == c.body) << c.path;
  }
}

TEST_F(HttpPeersTest, ASilentServerTimesOutOnTheVirtualClock) {
  // The peer is real but the clock is not, so the seventeen seconds of silence need not be waited
  // out.
  net_test::VirtualNetLoop loop;
  CYHttpClient* client = CYHttpClient::Create(0);
  client->AddRef();
  Recorder recorder;
  client->SetNotify(&recorder);
  CYHttpPkg request;
  request.SetRequestLine("/silent", YHTTP_GET, YHTTP_1_1);
  ASSERT_EQ(client->Connect("127.0.0.1", s_script->port()), 1);
  ASSERT_EQ(client->SendRequest(&request, nullptr, 0), 1);
  ASSERT_TRUE(loop.Settle([&] { return recorder.requestsSent == 1; }));
  // 16 x 1010 = 16160 ms is still short of the seventeenth tick at 17170; the next 1100 ms bring
  // the total to 17260.
  loop.pump.RunFor(16 * 1010);
  EXPECT_TRUE(recorder.completes.empty());
  loop.pump.RunFor(1100);
  EXPECT_EQ(recorder.completes, std::vector<int>{CYHttpClient::kErrorResponseTimeout});
  client->Release();
  loop.pump.RunFor(20);
}

TEST_F(HttpPeersTest, AFileFromNginxMatchesWhatCurlFetches) {
  const std::string url = "http://127.0.0.1:" + std::to_string(s_nginx->port()) + "/song.bin";
  const std::string curled = s_dir->File("curl.bin");
  // The --noproxy option stops curl from following proxy settings in the environment, which could
  // lead it away from the local server.
  ASSERT_TRUE(testing_support::RunOk({"curl", "-s", "--noproxy", "*", "-o", curled, url}));
  const std::string expected = testing_support::ReadFileBytes(curled);
  // curl also exits with success after saving an error page, so the size is checked before the
  // file serves as the reference.
  ASSERT_EQ(expected.size(), 123457u);

  net_test::RealNetLoop loop;
  Recorder recorder;
  Fetch(loop, recorder, "127.0.0.1", s_nginx->port(), "/song.bin", "127.0.0.1");
  EXPECT_EQ(recorder.status, 200);
  EXPECT_EQ(recorder.completes, std::vector<int>{0});
  EXPECT_EQ(contentLength, 123457);
  EXPECT_TRUE(recorder.body == expected);
}

TEST_F(HttpPeersTest, TheRequestReachesTheServerThroughTheProxy) {
  // The provider is handed a pointer into this string, so the string has to live until the fetch
  // is over.
  const std::string setting = "http://127.0.0.1:" + std::to_string(s_proxy->port()) + "/";
  net_test::RealNetLoop loop;
  SetProxySettingsProvider(net_test::ProxyText, const_cast<char*>(setting.c_str()));
  Recorder recorder;
  const std::string target = "127.0.0.1:" + std::to_string(s_script->port());
  // The target's own name is never looked up or connected: the proxy is.
  Fetch(loop, recorder, "songs.invalid", 80, "http://" + target + "/echo", target);
  EXPECT_EQ(recorder.status, 200);
  EXPECT_EQ(recorder.completes, std::vector<int>{0});
  // The request was sent with a full URL but arrives with a bare path, so something in between
  // rewrote it. The minor version is left open because the proxy may use its own.
  EXPECT_EQ(recorder.body.rfind("GET /echo HTTP/1.", 0), 0u) << recorder.body;
  // The proxy adds its name to the headers it passes on, and the server echoes them back.
  EXPECT_NE(recorder.body.find("tinyproxy"), std::string::npos) << recorder.body;
}

}  // namespace
