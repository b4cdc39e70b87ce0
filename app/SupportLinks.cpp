/*
 * Holds the support address and web page, derives their domains, finds a domain in a text and
 * opens either link through the desktop.
 */
#include "app/SupportLinks.h"

#include <cstring>
#include <string>

#include "platform/shell/Shell.h"

namespace {

constexpr char kSupportAddress[] = "help@support.tinkla.example.org";
constexpr char kWebPage[] = "https://www.tinkla.example.org/";

char Lower(unsigned ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch); }

}  // namespace

const char* GetSupportAddress() { return kSupportAddress; }
const char* GetWebPage() { return kWebPage; }

const char* SupportAddressDomain() {
  const char* at = std::strrchr(kSupportAddress, '@');
  return at ? at + 1 : "";
}

const char* WebPageDomain() {
  // Worked out at the first call and kept in a static string, so the returned pointer stays valid
  // afterwards.
  static const std::string host = [] {
    std::string url = kWebPage;
    const size_t scheme = url.find("://");
    std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
    // The host ends at a path, port, query or fragment; when none follows, the whole rest is
    // taken.
    return rest.substr(0, rest.find_first_of("/:?#"));
  }();
  return host.c_str();
}

// Looks for the domain at every position, so it is also found inside a longer name.
bool TextNamesDomain(const YWCHAR* text, int length, const char* domain) {
  if (!text || !domain || !*domain) return false;
  if (length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  const int n = static_cast<int>(std::strlen(domain));
  for (int start = 0; start + n <= length; ++start) {
    int i = 0;
    // Units from 0x80 up must be turned away before Lower narrows them to a char: 0x0161 would
    // otherwise become 0x61 and pass for 'a'.
    while (i < n && text[start + i] < 0x80 &&
           Lower(text[start + i]) == Lower(static_cast<unsigned char>(domain[i])))
      ++i;
    if (i == n) return true;
  }
  return false;
}

bool OpenSupportMail() {
  return plat::ShellOpen(plat::MakeMailLink(kSupportAddress, nullptr, nullptr).c_str());
}

bool OpenWebPage() { return plat::ShellOpen(kWebPage); }
