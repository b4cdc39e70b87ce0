#include "base/net/ProxySettings.h"

#include <cstdlib>
#include <mutex>

#include "base/text/StrFunctionsA.h"

namespace {

YProxySettingsFn g_provider = nullptr;
void* g_providerUser = nullptr;

// The environment is read once, into a copy of our own: a later change of the variable neither
// moves sockets nor leaves a pointer into the old environment.
const char* EnvironmentProxy(void*) {
  static std::once_flag once;
  static char value[1024];
  std::call_once(once, [] {
    const char* text = std::getenv("http_proxy");
    // A setting too long for the copy cannot be a usable host and port: none.
    if (text && StrLenA(text) < static_cast<int>(sizeof(value))) StrCopyA(value, text);
  });
  return value;
}

}  // namespace

void SetProxySettingsProvider(YProxySettingsFn provider, void* user) {
  g_provider = provider;
  g_providerUser = user;
}

int ParseProxySetting(const char* setting, char* host, int hostSize, int* port) {
  if (!setting || !host || hostSize <= 0 || !port) return 0;
  const char* p = StrSkipSpaceA(setting);
  if (StrCompareNoCaseNA(p, "http://", 7) == 0) p += 7;
  const char* hostStart = p;
  while (*p && *p != ':' && *p != '/' && *p != '@' && *p != ' ' && *p != '\t') ++p;
  const int hostLength = static_cast<int>(p - hostStart);
  int number = 80;
  if (*p == ':') {
    ++p;
    if (*p < '0' || *p > '9') return 0;
    number = 0;
    while (*p >= '0' && *p <= '9') {
      number = number * 10 + (*p - '0');
      if (number > 65535) return 0;
      ++p;
    }
  }
  // Only a path or trailing blanks may follow; anything else (credentials among them) is a form
  // this client does not speak.
  if (*p && *p != '/' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return 0;
  if (hostLength == 0 || hostLength >= hostSize || number < 1) return 0;
  for (int i = 0; i < hostLength; ++i) host[i] = hostStart[i];
  host[hostLength] = '\0';
  *port = number;
  return 1;
}

int GetProxyFromRegistry(char* host, int hostSize, int* port) {
  const char* setting = g_provider ? g_provider(g_providerUser) : EnvironmentProxy(nullptr);
  if (!setting || !*setting) return 0;
  return ParseProxySetting(setting, host, hostSize, port);
}
