// Numbers read from outside files (XML attributes, INI values, skins): the parsers stop at the
// first unit they do not accept and always give a finite value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text/StrNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);  // terminated copy
  float f = StrToFloatA(text.c_str());
  if (!std::isfinite(f)) std::abort();
  std::u16string wide(text.begin(), text.end());
  float w = StrToFloatW(wide.c_str());
  if (!std::isfinite(w)) std::abort();
  (void)StrToIntA(text.c_str());
  (void)StrHexToIntA(text.c_str());
  (void)StrToIntW(wide.c_str());
  return 0;
}
