// Reads arbitrary bytes as a WAVE description, whole and headers only; a description that is
// accepted must keep its data inside the input, and its decoder must decode it within bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveReader.h"

namespace {

MeRegistry* Registry() {
  static MeRegistry* registry = [] {
    int status = 0;
    MeRegistry* r = me_registry_new(nullptr, &status);
    me_register_ima_decoder(nullptr, r, nullptr);
    me_register_g711_decoder(nullptr, r, nullptr);
    return r;
  }();
  return registry;
}

void ReadOnce(const std::vector<uint8_t>& input, int headersOnly) {
  int status = 0;
  MeStream* stream =
      me_stream_open_memory(input.data(), static_cast<int32_t>(input.size()), ME_LITTLE_ENDIAN, 0, &status);
  if (!stream) return;
  me_stream_addref(stream);
  MeWaveFormat format;
  me_wave_format_init(&format);
  if (me_wave_read(Registry(), stream, &format, headersOnly) == ME_OK) {
    if (format.dataOffset < 0 || format.dataLength < 0 || format.frameCount < 0 ||
        int64_t{format.dataOffset} + format.dataLength > static_cast<int64_t>(input.size())) {
      __builtin_trap();
    }
    if (format.decoder && format.frameCount <= 0x40000) {
      std::vector<uint8_t> data(input.begin() + format.dataOffset,
                                input.begin() + format.dataOffset + format.dataLength);
      std::vector<int16_t> out(static_cast<size_t>(format.frameCount) * format.format.channels);
      int32_t inBytes = format.dataLength;
      int32_t frames = format.frameCount;
      me_decoder_decode(format.decoder, data.data(), &inBytes, out.data(), &frames);
      if (frames > format.frameCount || inBytes > format.dataLength) __builtin_trap();
    }
  }
  me_wave_format_reset(&format);
  me_stream_release(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that a read past the input is caught.
  const std::vector<uint8_t> input(data, data + size);
  ReadOnce(input, 0);
  ReadOnce(input, 1);
  return 0;
}
