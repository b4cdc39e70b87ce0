// HTTP responses from the network: any bytes, cut into pieces of any sizes, are read without
// fault; a response ends at most once and nothing is delivered after its end; how the bytes
// were cut changes neither the body nor the outcome.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/net/HttpResponseReader.h"

namespace {

struct Outcome : CYHttpResponseReader::Receiver {
  void OnHead(int status) override {
    if (ended || heads) std::abort();
    ++heads;
    this->status = status;
  }
  void OnBody(const char* data, int length) override {
    if (ended || length <= 0 || !heads) std::abort();
    body.append(data, static_cast<size_t>(length));
  }
  void OnEnd(int code) override {
    if (ended) std::abort();
    ended = true;
    this->code = code;
  }
  int heads = 0;
  int status = -1;
  std::string body;
  bool ended = false;
  int code = -1;
};

void Read(CYHttpResponseReader& reader, const uint8_t* data, size_t size, const std::vector<size_t>& cuts,
          bool orderlyClose, Outcome* out) {
  reader.Reset();
  reader.Begin();
  size_t at = 0;
  for (size_t cut : cuts) {
    reader.Feed(reinterpret_cast<const char*>(data + at), static_cast<int>(cut - at), out);
    at = cut;
  }
  reader.Feed(reinterpret_cast<const char*>(data + at), static_cast<int>(size - at), out);
  reader.ConnectionEnded(orderlyClose, out);
  if (!out->ended) std::abort();  // the close ends every response
  if (reader.GetBodyMode() == CYHttpResponseReader::kLengthBody &&
      out->body.size() > static_cast<size_t>(reader.GetContentLength())) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 1 << 16) return 0;
  // The first two bytes steer the cuts and the close; the rest is the response.
  uint32_t seed = data[0] | (static_cast<uint32_t>(data[1]) << 8);
  const bool orderly = seed & 1;
  data += 2;
  size -= 2;
  std::vector<size_t> cuts;
  for (size_t at = 0;;) {
    seed = seed * 1103515245u + 12345u;
    at += 1 + (seed >> 16) % 97;
    if (at >= size) break;
    cuts.push_back(at);
  }

  static CYHttpResponseReader reader;
  Outcome whole;
  Read(reader, data, size, {}, orderly, &whole);
  Outcome pieces;
  Read(reader, data, size, cuts, orderly, &pieces);
  if (whole.status != pieces.status || whole.body != pieces.body || whole.code != pieces.code) {
    std::abort();
  }
  return 0;
}
