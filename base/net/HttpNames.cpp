/*
 * Turns a YHttpName into its text. The public functions share one look-up and differ only in the
 * table they give it. The header's constants, such as YHTTP_HOST = 27, are positions in these
 * tables, so an entry's place is part of the interface.
 */
#include "base/net/HttpNames.h"

#include <cstddef>

namespace {

constexpr const char* kMethods[] = {"GET", "HEAD", "POST", "PUT", "DELETE"};
constexpr const char* kVersions[] = {"HTTP/1.0", "HTTP/1.1"};
constexpr const char* kFields[] = {
    "Headers",
    "Accept",
    "Accept-Charset",
    "Accept-Encoding",
    "Accept-Language",
    "Accept-Ranges",
    "Age",
    "Allow",
    "Authorization",
    "Cache_Control",
    "Connection",
    "Cookie",
    "Content-Base",
    "Content-Encoding",
    "Content-ID",
    "Content-Language",
    "Content-Length",
    "Content-Location",
    "Content-MD5",
    "Content-Range",
    "Content-Transfer-Encoding",
    "Content-Type",
    "Date",
    "ETag",
    "Expect",
    "Expires",
    "From",
    "Host",
    "If-Match",
    "If-Modified-Since",
    "If-None-Match",
    "If-Range",
    "If-Unmodified-Since",
    "Last-Modified",
    "Location",
    "Max",
    "Max-Forwards",
    "Pragma",
    "Proxy-Authenticate",
    "Proxy-Authorization",
    "Proxy-Connection",
    "Public",
    "Range",
    "Referer",
    "Retry-After",
    "Server",
    "Set-Cookie",
    "Status-Code",
    "Status-Text",
    "TE",
    "Trailer",
    "Transfer-Encoding",
    "Upgrade",
    "User-Agent",
    "Vary",
    "Via",
    "Warning",
    "WWW-Authenticate",
};
// Catches an entry added or dropped, which would shift the numbers behind it; two entries swapped
// would still pass.
static_assert(sizeof(kFields) / sizeof(kFields[0]) == 58);

// N comes from the array itself, so the range check follows the size of the table given. In
// kFields 21 gives "Content-Type"; in kMethods 5 is already past the end and gives null.
template <size_t N>
const char* Lookup(const char* const (&table)[N], YHttpName name) {
  if (name.value >= YHttpName::kFirstText) return reinterpret_cast<const char*>(name.value);
  return name.value < N ? table[name.value] : nullptr;
}

}  // namespace

const char* HttpMethodName(YHttpName method) { return Lookup(kMethods, method); }
const char* HttpVersionName(YHttpName version) { return Lookup(kVersions, version); }
const char* HttpFieldName(YHttpName field) { return Lookup(kFields, field); }
