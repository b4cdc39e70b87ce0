// What a WAVE description says about one sample: format, loop, cue points, where its data lies
// and which decoder turns it into PCM. The wave reader fills it; the wave loader takes it over.
#pragma once

#include <cstdint>

struct MeInterface;

// Loop kinds (the low 4 bits of the flags byte); bit 4 marks a loop left at note release.
enum MeLoopKind : uint8_t {
  ME_LOOP_NONE = 0xA,
  ME_LOOP_FORWARD = 0xB,
  ME_LOOP_BACKWARD = 0xC,
  ME_LOOP_ALTERNATING = 0xD,
};
constexpr uint8_t ME_LOOP_KIND_MASK = 0x0F;
constexpr uint8_t ME_LOOP_RELEASE = 0x10;

// Sample encodings.
enum MeSampleEncoding : uint8_t { ME_ENCODING_UNSIGNED = 1, ME_ENCODING_SIGNED = 2 };

// Compression codes, most significant byte first.
constexpr uint32_t ME_FOURCC_UNSET = 0x3F3F3F3F;  // '????'
constexpr uint32_t ME_FOURCC_NONE = 0x6E6F6E65;   // 'none'
constexpr uint32_t ME_FOURCC_MPEG = 0x6D706567;   // 'mpeg'

struct MeSampleFormat {
  uint8_t encoding;  // MeSampleEncoding
  uint8_t bits;
  uint8_t channels;
  uint32_t rate;  // 16.16 Hz
};

struct MeCuePoint {
  uint32_t id;
  uint32_t sampleOffset;
  char* label;  // owned (me_alloc), null when the cue has none
};

struct MeWaveFormat {
  int16_t fineTune;
  uint8_t unityNote;
  uint8_t flags;     // loop kind | ME_LOOP_RELEASE
  uint32_t gain;     // 16.16 linear
  MeCuePoint* cues;  // owned array
  int32_t cueCount;
  MeSampleFormat format;
  uint32_t compression;  // ME_FOURCC_NONE, 'alaw', 'ulaw', 'imaW', 'mpeg', or ME_FOURCC_UNSET
  MeInterface* decoder;  // an 'ADEC' decoder interface (one reference held), or null
  int32_t frameCount;    // -1 until read
  int32_t loopStart;
  int32_t loopEnd;  // inclusive
  int32_t loopPlayCount;
  int32_t dataOffset;   // in the stream
  int32_t dataLength;   // bytes, -1 until read
  uint16_t blockAlign;  // the data's block size, kept for the decoder
};

// Defaults: no loop, unity note 60, gain 1.0, no cues, unset compression and counts.
void me_wave_format_init(MeWaveFormat* format);
// Frees the cue points and releases the decoder, then back to the defaults.
void me_wave_format_reset(MeWaveFormat* format);
