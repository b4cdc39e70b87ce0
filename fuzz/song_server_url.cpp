// Server addresses and song file names from outside (a setting, the downloaded song list): a
// URL made from them holds only visible ASCII, never a space, and the authority only host
// characters.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/SongServerAddress.h"

namespace {

void CheckVisible(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (static_cast<unsigned char>(*p) <= 0x20 || static_cast<unsigned char>(*p) >= 0x7F) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 600) return 0;
  // The first byte splits the input: an address, then a name as UTF-16 units.
  const size_t split = size ? data[0] % (size + 1) : 0;
  char address[300] = {};
  const size_t addressLength = split > 1 ? (split - 1 < 299 ? split - 1 : 299) : 0;
  if (addressLength) std::memcpy(address, data + 1, addressLength);
  SetSongServerAddress(address);
  const char* authority = GetSongServerAuthority();
  CheckVisible(authority);
  if (std::strpbrk(authority, "/@?#%")) std::abort();

  char16_t name[300] = {};
  size_t units = 0;
  for (size_t at = split + 1; at + 1 < size && units < 299; at += 2) {
    name[units++] = static_cast<char16_t>(data[at] | data[at + 1] << 8);
  }
  char url[kSongServerUrlSize];
  const int made = MakeSongServerUrl(3, data[0] & 1, url, sizeof(url));
  if (!made) return 0;
  const int before = static_cast<int>(std::strlen(url));
  const int after = AppendSongFileToUrl(name, url, sizeof(url));
  if (after == 0 && static_cast<int>(std::strlen(url)) != before) std::abort();
  if (after && static_cast<int>(std::strlen(url)) != after) std::abort();
  CheckVisible(url);
  return 0;
}
