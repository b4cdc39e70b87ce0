// Decodes arbitrary bytes with the G.711 decoder component, its parameters taken from the input's
// first bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/wave/MeG711.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  MeInterface* decoder = me_g711_decoder_new(nullptr);
  me_interface_addref(decoder);
  // Gives 0 to 3 channels, so a count of zero is tried as well. A first byte of 0x12 means two
  // channels and A-law.
  const uint32_t channels = data[0] % 4;
  const uint32_t params[] = {
      ME_DECODER_CHANNELS, channels, ME_DECODER_COMPRESSION, (data[0] & 0x10) ? ME_FOURCC_ALAW : ME_FOURCC_ULAW, 0, 0};
  me_decoder_set_params(decoder, params);
  // Low byte first: 0x34, 0x12 gives 0x1234, or 4660 frames.
  const int32_t frames = data[1] | data[2] << 8;
  const std::vector<uint8_t> input(data + 3, data + size);
  // Zero channels still get one sample per frame.
  std::vector<int16_t> output(static_cast<size_t>(frames) * (channels ? channels : 1));
  int32_t inBytes = static_cast<int32_t>(input.size());
  int32_t outFrames = frames;
  // G.711 uses one byte per sample, so 100 stereo frames must consume exactly 200 bytes.
  if (me_decoder_decode(decoder, input.data(), &inBytes, output.data(), &outFrames) == 0 &&
      (inBytes != outFrames * static_cast<int32_t>(channels) || outFrames > frames)) {
    __builtin_trap();
  }
  me_decoder_input_bytes(decoder, frames);
  me_interface_release(decoder);
  return 0;
}
