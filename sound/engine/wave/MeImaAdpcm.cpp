#include "sound/engine/wave/MeImaAdpcm.h"

#include <climits>

namespace {

const int16_t kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

const int8_t kIndexAdjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

constexpr int kMaxStepIndex = 88;

void PutSample(void* out, int32_t index, int16_t sample, int bits) {
  if (bits == 8) {
    static_cast<uint8_t*>(out)[index] = static_cast<uint8_t>((sample >> 8) + 128);
  } else {
    static_cast<int16_t*>(out)[index] = sample;
  }
}

// Decodes up to `frames` frames of one "imaW" block of which `available` bytes are present.
// Per channel a 4-byte header {predictor, step index, reserved}; then 4-byte groups per channel in
// turn, 8 samples each, low nibble first. A code that would lie past the nominal block (only in
// blocks whose size does not split into whole groups) repeats the channel's last sample, so no
// byte outside the block is ever read. Returns the frames written, fewer when the present bytes
// end first, or -1 when a header's step index is out of range.
int32_t DecodeWavBlock(const uint8_t* block, int32_t available, int32_t blockBytes, int channels, int32_t frames,
                       int bits, void* out, int32_t outIndex) {
  const int32_t headerBytes = 4 * channels;
  if (frames <= 0 || available < headerBytes) return 0;
  MeImaChannel state[ME_IMA_MAX_CHANNELS];
  int16_t last[ME_IMA_MAX_CHANNELS];
  for (int c = 0; c < channels; ++c) {
    const uint8_t* header = block + 4 * c;
    if (header[2] > kMaxStepIndex) return -1;
    last[c] = static_cast<int16_t>(header[0] | (header[1] << 8));
    state[c].predictor = last[c];
    state[c].stepIndex = header[2];
    PutSample(out, outIndex + c, last[c], bits);
  }
  for (int32_t k = 1; k < frames; ++k) {
    const int32_t j = k - 1;
    for (int c = 0; c < channels; ++c) {
      const int32_t byte = headerBytes + ((j / 8) * channels + c) * 4 + (j % 8) / 2;
      if (byte < blockBytes) {
        if (byte >= available) return k;
        const unsigned code = (j & 1) ? (block[byte] >> 4) : (block[byte] & 0x0F);
        last[c] = me_ima_step(&state[c], code);
      }
      PutSample(out, outIndex + k * channels + c, last[c], bits);
    }
  }
  return frames;
}

// Frames of an "ima4" unit (one 34-byte packet per channel) that `available` bytes hold whole.
int32_t Ima4FramesPresent(int32_t available, int channels) {
  const int32_t lastPacketData = available - ME_IMA4_PACKET * (channels - 1) - 2;
  if (lastPacketData <= 0) return 0;
  return lastPacketData * 2 < ME_IMA4_FRAMES ? lastPacketData * 2 : ME_IMA4_FRAMES;
}

// Decodes `frames` frames (all present) of one "ima4" unit. The packet's stored predictor is not
// used: each channel's predictor carries on from its previous packet.
void DecodeIma4Unit(MeImaState* state, const uint8_t* unit, int32_t frames, void* out, int32_t outIndex) {
  const int channels = state->channels;
  for (int c = 0; c < channels; ++c) {
    const uint8_t* packet = unit + ME_IMA4_PACKET * c;
    MeImaChannel* channel = &state->channel[c];
    const int32_t index = packet[1] & 0x7F;
    channel->stepIndex = index > kMaxStepIndex ? kMaxStepIndex : index;
    for (int32_t k = 0; k < frames; ++k) {
      const uint8_t byte = packet[2 + k / 2];
      const unsigned code = (k & 1) ? (byte >> 4) : (byte & 0x0F);
      PutSample(out, outIndex + k * channels + c, me_ima_step(channel, code), state->bits);
    }
  }
}

}  // namespace

int16_t me_ima_step(MeImaChannel* channel, unsigned nibble) {
  const int32_t step = kStepTable[channel->stepIndex];
  int32_t difference = step >> 3;
  if (nibble & 4) difference += step;
  if (nibble & 2) difference += step >> 1;
  if (nibble & 1) difference += step >> 2;
  int32_t predictor = channel->predictor + ((nibble & 8) ? -difference : difference);
  if (predictor > 32767) predictor = 32767;
  if (predictor < -32768) predictor = -32768;
  channel->predictor = predictor;
  int32_t index = channel->stepIndex + kIndexAdjust[nibble & 7];
  if (index < 0) index = 0;
  if (index > kMaxStepIndex) index = kMaxStepIndex;
  channel->stepIndex = index;
  return static_cast<int16_t>(predictor);
}

int32_t me_ima_wav_frames_per_block(int32_t blockBytes, int channels) {
  if (channels <= 0 || blockBytes < 4 * channels) return 0;
  return blockBytes / channels * 2 - 7;
}

void me_ima_state_init(MeImaState* state) {
  state->compression = ME_FOURCC_IMA4;
  state->channels = 1;
  state->blockBytes = ME_IMA4_PACKET;
  state->framesPerBlock = ME_IMA4_FRAMES;
  state->bits = 0;
  me_ima_state_reset(state);
}

int me_ima_state_configure(MeImaState* state) {
  if (state->compression == ME_FOURCC_IMAW) {
    if (state->blockBytes > ME_IMA_MAX_BLOCK) {
      state->framesPerBlock = 0;
      return ME_DEC_BAD_PARAM;
    }
    state->framesPerBlock = me_ima_wav_frames_per_block(state->blockBytes, state->channels);
    return 0;
  }
  if (state->compression == ME_FOURCC_IMA4) {
    state->framesPerBlock = ME_IMA4_FRAMES;
    return 0;
  }
  return ME_DEC_BAD_PARAM;
}

void me_ima_state_reset(MeImaState* state) {
  for (MeImaChannel& channel : state->channel) channel = MeImaChannel{0, 0};
}

int me_ima_decode(MeImaState* state, const uint8_t* in, int32_t* inBytes, void* out, int32_t* outFrames) {
  const int32_t inAvailable = *inBytes > 0 ? *inBytes : 0;
  const int32_t framesWanted = *outFrames > 0 ? *outFrames : 0;
  *inBytes = 0;
  *outFrames = 0;
  if (state->bits == 0 || state->blockBytes <= 0 || state->channels <= 0 || state->framesPerBlock <= 0) {
    return ME_DEC_NOT_READY;
  }
  const bool wav = state->compression == ME_FOURCC_IMAW;
  if (!wav && state->compression != ME_FOURCC_IMA4) return ME_DEC_UNKNOWN_COMPRESSION;
  if (state->channels > ME_IMA_MAX_CHANNELS || (state->bits != 8 && state->bits != 16)) {
    return ME_DEC_UNKNOWN_COMPRESSION;
  }
  const int32_t unitBytes = wav ? state->blockBytes : ME_IMA4_PACKET * state->channels;
  int32_t consumed = 0;
  int32_t done = 0;
  while (done < framesWanted) {
    const int32_t left = inAvailable - consumed;
    if (left <= 0) break;
    const int32_t wanted = framesWanted - done < state->framesPerBlock ? framesWanted - done : state->framesPerBlock;
    const bool whole = left >= unitBytes;
    // A short block can only be the last one: take it when it completes the request.
    if (!whole && wanted < framesWanted - done) break;
    const uint8_t* unit = in + consumed;
    const int32_t present = whole ? unitBytes : left;
    int32_t got;
    if (wav) {
      got = DecodeWavBlock(unit, present, state->blockBytes, state->channels, wanted, state->bits, out,
                           done * state->channels);
      if (got < 0) break;
    } else {
      got = Ima4FramesPresent(present, state->channels) >= wanted ? wanted : 0;
      if (got > 0) DecodeIma4Unit(state, unit, got, out, done * state->channels);
    }
    if (got < wanted) break;
    consumed += present;
    done += got;
  }
  *inBytes = consumed;
  *outFrames = done;
  return 0;
}

int32_t me_ima_input_bytes(const MeImaState* state, int32_t frames) {
  if (state->framesPerBlock <= 0 || frames <= 0) return 0;
  const int32_t unitBytes = state->compression == ME_FOURCC_IMAW ? state->blockBytes : ME_IMA4_PACKET * state->channels;
  const int64_t blocks = (static_cast<int64_t>(frames) + state->framesPerBlock - 1) / state->framesPerBlock;
  const int64_t bytes = blocks * unitBytes;
  return bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}
