// Decodes arbitrary bytes as A-law or mu-law with set-up values taken from the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/engine/MeG711.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  MeG711State state;
  me_g711_state_init(&state);
  state.channels = data[0] % 4;
  me_g711_set_compression(&state, (data[0] & 0x10) ? ME_FOURCC_ALAW : ME_FOURCC_ULAW);
  const int32_t frames = data[1] | data[2] << 8;
  std::vector<uint8_t> input(data + 3, data + size);
  std::vector<int16_t> output(static_cast<size_t>(frames) * (state.channels ? state.channels : 1));
  int32_t inBytes = static_cast<int32_t>(input.size());
  int32_t outFrames = frames;
  if (me_g711_decode(&state, input.data(), &inBytes, output.data(), &outFrames) == 0 &&
      (inBytes != outFrames * state.channels || outFrames > frames)) {
    __builtin_trap();
  }
  me_g711_input_bytes(&state, frames);
  return 0;
}
