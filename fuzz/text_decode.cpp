// UTF-8 text and legacy code-page text (song lyrics) from outside: decoding never fails or
// overruns, measuring agrees with writing, and what decodes re-encodes to text that decodes the
// same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/text/TextConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  int n = static_cast<int>(size);

  int need = Utf8ToWide(text, n, nullptr, 0);
  std::vector<YWCHAR> wide(static_cast<size_t>(need) + 1);
  if (Utf8ToWide(text, n, wide.data(), need) != need) std::abort();
  // One unit short is too small (a size of 0 would mean measuring).
  if (need > 1 && Utf8ToWide(text, n, wide.data(), need - 1) != 0) std::abort();
  int bytes = WideToUtf8(wide.data(), need, nullptr, 0);
  std::vector<char> again(static_cast<size_t>(bytes) + 1);
  if (WideToUtf8(wide.data(), need, again.data(), bytes) != bytes) std::abort();
  std::vector<YWCHAR> twice(static_cast<size_t>(need) + 1);
  if (Utf8ToWide(again.data(), bytes, twice.data(), need) != need) std::abort();
  for (int i = 0; i < need; ++i) {
    if (twice[i] != wide[i]) std::abort();
  }

  SetCodePageForLanguage(YLANG_ZH_CN);
  need = LegacyToWide(text, n, nullptr, 0);
  std::vector<YWCHAR> legacy(static_cast<size_t>(need) + 1);
  if (LegacyToWide(text, n, legacy.data(), need) != need) std::abort();
  return 0;
}
