// The bank maker's SoundFont reader and converter on arbitrary bytes, writing both bank forms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkbank/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mkbank::SoundFont font;
  mkbank::DlsBank bank;
  std::string error;
  std::vector<std::string> warnings;
  if (mkbank::ReadSoundFont(data, size, font, error) && mkbank::ConvertSoundFont(font, bank, error, warnings)) {
    mkbank::WriteDls(bank, mkbank::DlsFlavour::Engine);
    mkbank::WriteDls(bank, mkbank::DlsFlavour::Standard);
  }
  return 0;
}
