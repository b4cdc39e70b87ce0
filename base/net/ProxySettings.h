// Where the sockets learn about the user's HTTP proxy. The setting is a text "host:port" (an
// "http://" in front and a "/" behind are allowed); by default it is the `http_proxy`
// environment variable, read once. Tests install a provider of their own.
#pragma once

// Returns the proxy setting, or null or "" for none. Called on the UI thread.
using YProxySettingsFn = const char* (*)(void* user);

// Installs the provider; null goes back to the environment.
void SetProxySettingsProvider(YProxySettingsFn provider, void* user);

// Longest proxy host name taken, in bytes without the terminator.
constexpr int YPROXY_HOST_MAX = 255;

// Reads the proxy setting into `host` (room for `hostSize` bytes with the terminator) and `port`.
// Returns 1 when a proxy is to be used, 0 when none is set or the setting cannot be read (then
// host and port are left alone). The name is kept from the system this library grew up on,
// where the setting lived in the registry.
int GetProxyFromRegistry(char* host, int hostSize, int* port);

// Splits a setting: an optional "http://" (any case), the host, an optional ":" and decimal port
// (80 when absent), an optional path that is ignored. A setting with user credentials, an empty
// host, a port outside 1..65535 or a host that does not fit gives 0.
int ParseProxySetting(const char* setting, char* host, int hostSize, int* port);
