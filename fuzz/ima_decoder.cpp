// Decodes arbitrary bytes with the IMA ADPCM decoder component, its parameters taken from the
// input's first bytes, fed in pieces the way the wave loader feeds its read buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/wave/MeImaAdpcm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  MeInterface* decoder = me_ima_decoder_new(nullptr);
  me_interface_addref(decoder);
  const uint32_t channels = 1 + (data[0] >> 1) % 3;
  const uint32_t bits = (data[0] & 0x10) ? 8 : 16;
  const uint32_t params[] = {ME_DECODER_CHANNELS,
                             channels,
                             ME_DECODER_OUTPUT_BITS,
                             bits,
                             ME_DECODER_BLOCK_SIZE,
                             static_cast<uint32_t>(data[1] | (data[2] & 0x1F) << 8),
                             ME_DECODER_COMPRESSION,
                             (data[0] & 1) ? ME_FOURCC_IMAW : ME_FOURCC_IMA4,
                             0,
                             0};
  me_decoder_set_params(decoder, params);
  const int32_t frames = (data[3] | data[4] << 8) + 1;
  int32_t piece = 1 + data[5] * 17;
  const std::vector<uint8_t> input(data + 6, data + size);
  const int32_t total = static_cast<int32_t>(input.size());
  const size_t frameBytes = channels * (bits / 8);
  std::vector<uint8_t> output(static_cast<size_t>(frames) * frameBytes);
  int32_t offset = 0;
  int32_t done = 0;
  while (done < frames && offset < total) {
    const int32_t left = total - offset;
    int32_t inBytes = left < piece ? left : piece;
    // An exact-size copy, so that a read past the piece is caught.
    std::vector<uint8_t> chunk(input.begin() + offset, input.begin() + offset + inBytes);
    int32_t outFrames = frames - done;
    if (me_decoder_decode(decoder, chunk.data(), &inBytes, output.data() + done * frameBytes, &outFrames) != 0) {
      break;
    }
    if (inBytes < 0 || inBytes > static_cast<int32_t>(chunk.size()) || outFrames < 0 || outFrames > frames - done) {
      __builtin_trap();
    }
    if (inBytes == 0) {
      if (piece >= left) break;
      piece *= 2;  // not a whole block yet
      continue;
    }
    offset += inBytes;
    done += outFrames;
  }
  me_decoder_input_bytes(decoder, frames);
  me_decoder_reset(decoder);
  me_interface_release(decoder);
  return 0;
}
