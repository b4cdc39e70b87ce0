// Decodes arbitrary bytes as BMP and checks what is accepted (ImageDecodeCheck.h).
#include "fuzz/ImageDecodeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return CheckImageDecode(plat::DecodeBmp, data, size);
}
