// The default proxy setting comes from the environment's http_proxy, read once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/net/ProxySettings.h"

namespace {

TEST(ProxyEnvironment, HttpProxyIsReadOnceFromTheEnvironment) {
  ASSERT_EQ(setenv("http_proxy", "http://127.0.0.1:3128/", 1), 0);
  SetProxySettingsProvider(nullptr, nullptr);
  char host[64] = "";
  int port = 0;
  ASSERT_EQ(GetProxyFromRegistry(host, sizeof(host), &port), 1);
  EXPECT_STREQ(host, "127.0.0.1");
  EXPECT_EQ(port, 3128);
  // A later change does not move sockets already configured.
  ASSERT_EQ(unsetenv("http_proxy"), 0);
  EXPECT_EQ(GetProxyFromRegistry(host, sizeof(host), &port), 1);
  EXPECT_EQ(port, 3128);
}

}  // namespace
