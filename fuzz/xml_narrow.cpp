// The narrow XML parser over arbitrary bytes. The first byte picks the trimming flags; the rest
// is parsed from a buffer of exactly its length, without a terminator, so that any read past
// the length shows up.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/xml/CYXmlParserA.h"
#include "base/core/Memory.h"

namespace {

class Toucher : public CYXmlDelegatorA {
 public:
  explicit Toucher(int flags) : flags_(flags) {}
  int OnStartElement(const char* name, const YXmlAttrA* attrs) override {
    sum_ += std::strlen(name);
    int count = 0;
    for (; attrs->name; ++attrs, ++count) {
      sum_ += std::strlen(attrs->name) + std::strlen(attrs->value);
    }
    if (count > YXML_MAX_ATTRS) __builtin_trap();
    return 1;
  }
  int OnEndElement(const char* name) override {
    sum_ += std::strlen(name);
    return 1;
  }
  int OnText(const char* name, const char* text, int length) override {
    if (name) sum_ += std::strlen(name);
    if (length <= 0 || text[length] != 0) __builtin_trap();
    return text[0] != '!';  // let some inputs stop the parse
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
  size_t length = size - 1;
  char* text = static_cast<char*>(MemAlloc(length ? length : 1));
  if (!text) return 0;
  if (length) std::memcpy(text, data + 1, length);
  CYXmlParserA parser(&toucher);
  parser.Parse(text, static_cast<int>(length));
  MemFree(text);
  return 0;
}
