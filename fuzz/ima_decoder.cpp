// Decodes arbitrary bytes as IMA ADPCM with set-up values taken from the input's first bytes, fed
// in pieces the way the wave loader feeds its read buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/engine/MeImaAdpcm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  MeImaState state;
  me_ima_state_init(&state);
  state.compression = (data[0] & 1) ? ME_FOURCC_IMAW : ME_FOURCC_IMA4;
  state.channels = 1 + (data[0] >> 1) % 3;
  state.bits = (data[0] & 0x10) ? 8 : 16;
  state.blockBytes = data[1] | (data[2] & 0x1F) << 8;
  me_ima_state_configure(&state);
  const int32_t frames = (data[3] | data[4] << 8) + 1;
  int32_t piece = 1 + data[5] * 17;
  const std::vector<uint8_t> input(data + 6, data + size);
  const int32_t total = static_cast<int32_t>(input.size());
  const int bytesPerSample = state.bits == 8 ? 1 : 2;
  std::vector<uint8_t> output(static_cast<size_t>(frames) * state.channels * bytesPerSample);
  int32_t offset = 0;
  int32_t done = 0;
  while (done < frames && offset < total) {
    const int32_t left = total - offset;
    int32_t inBytes = left < piece ? left : piece;
    // An exact-size copy, so that a read past the piece is caught.
    std::vector<uint8_t> chunk(input.begin() + offset, input.begin() + offset + inBytes);
    int32_t outFrames = frames - done;
    if (me_ima_decode(&state, chunk.data(), &inBytes,
                      output.data() + static_cast<size_t>(done) * state.channels * bytesPerSample,
                      &outFrames) != 0) {
      break;
    }
    if (inBytes < 0 || inBytes > static_cast<int32_t>(chunk.size()) || outFrames < 0 ||
        outFrames > frames - done) {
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
  me_ima_input_bytes(&state, frames);
  return 0;
}
