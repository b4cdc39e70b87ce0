// IMA/DVI ADPCM decoding: the nibble step, "imaW" blocks (the block layout of ADPCM WAVE files)
// and "ima4" packets (34-byte packets per channel). Pure functions over caller-owned buffers; the
// decoder component wraps them.
#pragma once

#include <cstdint>

#include "sound/engine/wave/MeCodecStatus.h"

// Compression codes, most significant byte first.
constexpr uint32_t ME_FOURCC_IMAW = 0x696D6157;  // 'imaW'
constexpr uint32_t ME_FOURCC_IMA4 = 0x696D6134;  // 'ima4'

// Largest block the wave loader's read buffer holds whole; larger blocks are refused so that a
// block is never split between two reads.
constexpr int32_t ME_IMA_MAX_BLOCK = 4096;
constexpr int32_t ME_IMA4_PACKET = 34;
constexpr int32_t ME_IMA4_FRAMES = 64;
constexpr int ME_IMA_MAX_CHANNELS = 2;

struct MeImaChannel {
  int32_t predictor;
  int32_t stepIndex;
};

// Decodes one 4-bit code, updating the channel; returns the new sample.
int16_t me_ima_step(MeImaChannel* channel, unsigned nibble);

// Frames in one "imaW" block: each channel has a header sample, then two samples per data byte.
// 0 when the block cannot hold the channel headers.
int32_t me_ima_wav_frames_per_block(int32_t blockBytes, int channels);

// Decoding state of one IMA stream.
struct MeImaState {
  uint32_t compression;  // ME_FOURCC_IMAW or ME_FOURCC_IMA4
  int channels;
  int32_t blockBytes;      // "imaW": the block align; "ima4": 34 per channel
  int32_t framesPerBlock;  // 0 until set up
  int bits;                // output bits, 8 or 16 (0 while unset)
  MeImaChannel channel[ME_IMA_MAX_CHANNELS];
};

// Defaults: mono "ima4", 34-byte packets, 64 frames each, no output bits.
void me_ima_state_init(MeImaState* state);
// Recomputes the frames per block from compression, channels and block size; 4 for a compression
// that is not one of the two or a block the loader could not hold whole.
int me_ima_state_configure(MeImaState* state);
// Clears the predictors (an "ima4" stream carries them from packet to packet).
void me_ima_state_reset(MeImaState* state);

// Decodes from `in` (*inBytes available) into `out` (room for *outFrames frames of `bits`-bit
// interleaved samples; 8-bit output is unsigned). Whole blocks are decoded while at least a block's
// frames are asked for. A request that ends inside a block is the end of the data: the block's
// leading frames are decoded and the block consumed whole; a short final block (fewer bytes than a
// block) is decoded when it holds every frame still asked for. Both counts are updated to what was
// done. A block header with a step index above 88 ends the decode before that block.
// Returns 0, 6 when not set up, 17 for an unknown compression or layout.
int me_ima_decode(MeImaState* state, const uint8_t* in, int32_t* inBytes, void* out, int32_t* outFrames);

// Input bytes that hold `frames` frames (whole blocks).
int32_t me_ima_input_bytes(const MeImaState* state, int32_t frames);
