/*
 * Keeps the song server's address in three file-wide values, host, port and authority, and makes
 * URLs from them. SetSongServerAddress checks the text and fills all three together; the getters
 * and MakeSongServerUrl read what it left, so it has to run first. AppendSongFileToUrl does not
 * touch that state: it extends whatever terminated URL the caller passes, such as the song prefix
 * of entry 3.
 */
#include "app/SongServerAddress.h"

#include "base/core/Memory.h"
#include "base/text/StrFormat.h"
#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/TextConvert.h"
#include "songs/SongFiles.h"

namespace {

char g_host[kSongServerHostMax + 1] = "";
int g_port = 80;
// Host plus ":65535" at most.
char g_authority[kSongServerHostMax + 7] = "";

constexpr int kDefaultPort = 80;

// The paths start with '/', as they are joined straight to the authority.
struct UrlSet {
  const char* version;
  const char* list;
  const char* songs;
};
const UrlSet kReleaseSet = {"/vexlo133/tn.php?v1=%d&v2=%d", "/vexlo133/tnsl.dat",
                            "/vexlo133/song/"};
const UrlSet kTestSet = {"/vexlotest/tn.php?v1=%d&v2=%d", "/vexlotest/tnsl.dat",
                         "/vexlotest/song/"};

// Keeps '/', '@', '?' and the like out of the host, so an address cannot bring a path or user part
// into the URLs.
bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

void ClearAddress() {
  g_host[0] = 0;
  g_authority[0] = 0;
  g_port = kDefaultPort;
}

// Appends text to a terminated buffer; false (buffer unchanged) when it does not fit.
bool Append(char* buffer, int bufferSize, int* length, const char* text) {
  const int n = StrLenA(text);
  if (*length + n >= bufferSize) return false;
  MemCopy(buffer + *length, text, static_cast<size_t>(n) + 1);
  *length += n;
  return true;
}

}  // namespace

int SetSongServerAddress(const char* address) {
  // Cleared before any check, so each early return leaves no server behind. The address must
  // therefore not be the string that GetSongServerHost returns, which this empties.
  ClearAddress();
  if (!address || !*address) return 1;
  int hostLength = 0;
  while (address[hostLength] && address[hostLength] != ':') {
    // A host of 253 characters passes and the next character is refused, which leaves g_host its
    // last place for the terminator.
    if (!IsHostChar(address[hostLength]) || hostLength >= kSongServerHostMax) return 0;
    ++hostLength;
  }
  if (hostLength == 0) return 0;
  int port = kDefaultPort;
  if (address[hostLength] == ':') {
    const char* digits = address + hostLength + 1;
    if (!*digits) return 0;
    port = 0;
    for (const char* p = digits; *p; ++p) {
      if (*p < '0' || *p > '9') return 0;
      port = port * 10 + (*p - '0');
      // Tested after every digit, so a long run of digits cannot overflow the int: the largest
      // value reached is 655359.
      if (port > 65535) return 0;
    }
    if (port < 1) return 0;
  }
  MemCopy(g_host, address, static_cast<size_t>(hostLength));
  g_host[hostLength] = 0;
  g_port = port;
  if (port == kDefaultPort) {
    StrCopyA(g_authority, g_host);
  } else {
    // The format call gets no size; the authority buffer has 7 places beyond the longest host, for
    // ':', five digits and the terminator.
    StrFormatA(g_authority, "%s:%d", g_host, port);
  }
  return 1;
}

const char* GetSongServerHost() { return g_host; }
int GetSongServerPort() { return g_port; }
const char* GetSongServerAuthority() { return g_authority; }

int MakeSongServerUrl(int entry, bool testSet, char* buffer, int bufferSize) {
  if (!buffer || bufferSize < 1) return 0;
  buffer[0] = 0;
  const UrlSet& set = testSet ? kTestSet : kReleaseSet;
  const char* path = nullptr;
  switch (entry) {
    case 0: break;
    case 1: path = set.version; break;
    case 2: path = set.list; break;
    case 3: path = set.songs; break;
    default: return 0;
  }
  int length = 0;
  // Entry 0 has no path and so gets no scheme either, just the bare authority.
  if (path && !Append(buffer, bufferSize, &length, "http://")) return 0;
  if (!Append(buffer, bufferSize, &length, g_authority) ||
      (path && !Append(buffer, bufferSize, &length, path))) {
    buffer[0] = 0;
    return 0;
  }
  return length;
}

int AppendSongFileToUrl(const YWCHAR* fileName, char* url, int bufferSize) {
  if (!fileName || !url || !IsBareFileName(fileName)) return 0;
  for (const YWCHAR* p = fileName; *p; ++p) {
    if (*p <= 0x20 || *p == 0x7F) return 0;
  }
  char utf8[kSongServerUrlSize];
  const int units = WideToUtf8(fileName, -1, utf8, static_cast<int>(sizeof(utf8)));
  if (units <= 1) return 0;
  static const char kHex[] = "0123456789ABCDEF";
  const int start = StrLenA(url);
  int length = start;
  // Goes through the bytes as unsigned, since a negative char would index outside kHex. A byte of
  // 0xC3 gives 12 and 3, written as "%C3".
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
    const int need = IsUnreserved(*p) ? 1 : 3;
    // The whole escape must fit before any of it is written. The first write replaces the URL's
    // old terminator, so giving up has to put it back at the start position.
    if (length + need >= bufferSize) {
      url[start] = 0;
      return 0;
    }
    if (need == 1) {
      url[length++] = static_cast<char>(*p);
    } else {
      url[length++] = '%';
      url[length++] = kHex[*p >> 4];
      url[length++] = kHex[*p & 15];
    }
  }
  url[length] = 0;
  return length;
}
