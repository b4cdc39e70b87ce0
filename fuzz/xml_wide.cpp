// The wide XML parser over arbitrary UTF-16 units. The first byte picks the trimming flags; the
// rest, as little-endian units, is parsed from a buffer of exactly that many units.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/xml/CYXmlParserW.h"
#include "base/core/Memory.h"

namespace {

size_t Length(const YWCHAR* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

class Toucher : public CYXmlDelegatorW {
 public:
  explicit Toucher(int flags) : flags_(flags) {}
  int OnStartElement(const YWCHAR* name, const YXmlAttrW* attrs) override {
    sum_ += Length(name);
    int count = 0;
    for (; attrs->name; ++attrs, ++count) sum_ += Length(attrs->name) + Length(attrs->value);
    if (count > YXML_MAX_ATTRS) __builtin_trap();
    return 1;
  }
  int OnEndElement(const YWCHAR* name) override {
    sum_ += Length(name);
    return 1;
  }
  int OnText(const YWCHAR* name, const YWCHAR* text, int length) override {
    if (name) sum_ += Length(name);
    if (length <= 0 || text[length] != 0) __builtin_trap();
    return text[0] != u'!';
  }
  int GetFlags() override { return flags_; }

 private:
  int flags_;
  size_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Toucher toucher(data[0] & 3);
  size_t count = (size - 1) / 2;
  auto* text = static_cast<YWCHAR*>(MemAlloc((count ? count : 1) * sizeof(YWCHAR)));
  if (!text) return 0;
  for (size_t i = 0; i < count; ++i) {
    text[i] = static_cast<YWCHAR>(data[1 + 2 * i] | data[2 + 2 * i] << 8);
  }
  CYXmlParserW parser(&toucher);
  parser.Parse(text, static_cast<int>(count));
  MemFree(text);
  return 0;
}
