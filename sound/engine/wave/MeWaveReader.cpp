/*
 * Turns the chunks of a RIFF-style stream into one MeWaveFormat. Read opens the outermost chunk,
 * and WalkChunks hands each known chunk to its handler, which writes straight into the format and
 * marks in Walk which required chunks were seen. Only after the walk are the frame count derived,
 * the loop checked against it and a decoder made, since these need values from several chunks that
 * may come in varying order. A stream that breaks off ends the walk without an error, so the
 * checks after it decide whether enough was read. Any failure resets the whole description.
 */
#include "sound/engine/wave/MeWaveReader.h"

#include <climits>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/util/MeFixed.h"
#include "sound/engine/wave/MeG711.h"
#include "sound/engine/framework/MeChunkTags.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/wave/MeImaAdpcm.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/util/MeText.h"
#include "sound/engine/wave/MeWsmp.h"

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatAlaw = 6;
constexpr int kFormatUlaw = 7;
constexpr int kFormatImaAdpcm = 0x11;
constexpr int kFormatMpegLayer3 = 0x55;
constexpr int kFormatExtensible = 0xFFFE;

// The sample rate is kept as 16.16 Hz in 32 bits.
constexpr uint32_t kRateLimit = 65536;

// State shared by the handlers of one walk. The flags let Read tell a missing chunk from one whose
// values happen to be zero.
struct Walk {
  MeStream* stream;
  MeWaveFormat* format;
  int64_t levelEnd;  // end of the outermost chunk
  bool haveFmt;
  bool haveData;
  bool haveFact;
  uint32_t factFrames;
};

// Both statuses mean that the bytes ran out, which WalkChunks takes as the end of the walk rather
// than a failure.
bool IsStreamEnd(int status) { return status == ME_E_READ || status == ME_E_END; }

// Reads a record at byte `at` of the chunk's data; 12 when the chunk is too short to hold it.
int ReadRecord(MeStream* s, const MeChunkHeader& h, uint32_t at, void* record, const char* layout) {
  return me_iff_read_record(s, &h, at, record, layout);
}

// Bytes of the chunk's data that the stream really holds: counts and texts taken from a chunk are
// bounded by them, so a stated size alone never decides an allocation.
uint32_t BytesPresent(const Walk& w, const MeChunkHeader& h) {
  // Chunk data begins 8 bytes after the chunk's offset. For a chunk at 100 with a stated size of
  // 50 in a stream of 130 bytes, 130 - 108 leaves 22, and 22 is returned.
  const int64_t left = int64_t{me_stream_length(w.stream)} - (int64_t{h.offset} + 8);
  if (left <= 0) return 0;
  return left < h.size ? static_cast<uint32_t>(left) : h.size;
}

struct FmtRecord {
  uint16_t formatTag;
  uint16_t channels;
  uint32_t rate;
  uint32_t bytesPerSecond;
  uint16_t blockAlign;
  uint16_t bits;
  uint16_t extraSize;
};

// The 22 extra bytes of an extensible header: 2 + 4 + 16 for the identifier. They follow the 18
// bytes of the common header, hence the read at offset 18.
struct ExtensibleRecord {
  uint16_t validBits;
  uint32_t channelMask;
  uint32_t guid1;
  uint16_t guid2;
  uint16_t guid3;
  uint8_t guid4[8];
};

// The PCM sub-format {00000001-0000-0010-8000-00AA00389B71}; other codes of the same family name
// other formats carried in the extensible header.
bool IsFormatFamily(const ExtensibleRecord& e) {
  static const uint8_t kTail[8] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  return e.guid2 == 0 && e.guid3 == 0x10 && me_mem_compare(e.guid4, kTail, 8) == 0;
}

int ReadFmt(Walk& w, const MeChunkHeader& h) {
  // Zeroed first, so extraSize reads as 0 when the short 16-byte form is used and the extensible
  // and MPEG cases then refuse it.
  FmtRecord fmt{};
  // A plain PCM header has no extra-size field.
  int status = h.size >= 18 ? ReadRecord(w.stream, h, 0, &fmt, "2s2i3s") : ReadRecord(w.stream, h, 0, &fmt, "2s2i2s");
  if (status != ME_OK) return status;
  // The rate must survive the shift by 16 below: 44100 << 16 is 2890137600 and fits in 32 bits,
  // while 65536 << 16 would wrap to 0. Channels are stored in 8 bits and later used as a divisor,
  // so 0 and 256 are both refused.
  if (fmt.rate == 0 || fmt.rate >= kRateLimit || fmt.channels == 0 || fmt.channels >= 256) {
    return ME_E_MALFORMED;
  }
  int tag = fmt.formatTag;
  if (tag == kFormatExtensible) {
    if (fmt.extraSize != 22) return ME_E_UNSUPPORTED_DATA;
    ExtensibleRecord ext{};
    status = ReadRecord(w.stream, h, 18, &ext, "sii2s8c");
    if (status != ME_OK) return status;
    if (!IsFormatFamily(ext)) return ME_E_MALFORMED;
    if (ext.guid1 != kFormatPcm) return ME_E_UNSUPPORTED_SUBFORMAT;
    // From here on the extensible form is handled as plain PCM, with the sample width still taken
    // from the common header.
    tag = kFormatPcm;
  }
  MeWaveFormat* f = w.format;
  switch (tag) {
    case kFormatPcm: {
      // Rounds the width up to whole bytes: 12 bits give 19 & ~7 = 16, and 8 stays 8.
      const int bits = (fmt.bits + 7) & ~7;
      // The sample record holds up to 32 bits; wider or zero widths cannot be played.
      if (bits == 0 || bits > 32) return ME_E_MALFORMED;
      f->format.bits = static_cast<uint8_t>(bits);
      f->format.encoding = bits == 8 ? ME_ENCODING_UNSIGNED : ME_ENCODING_SIGNED;
      f->compression = ME_FOURCC_NONE;
      break;
    }
    // These values describe the decoded output; in the stream each sample takes one byte, which is
    // how CountFrames counts it.
    case kFormatAlaw:
    case kFormatUlaw:
      f->format.bits = 16;
      f->format.encoding = ME_ENCODING_SIGNED;
      f->compression = tag == kFormatAlaw ? ME_FOURCC_ALAW : ME_FOURCC_ULAW;
      break;
    // CountFrames later divides by blockAlign and multiplies by the same frames-per-block result,
    // so a block size that yields no frames has to stop here.
    case kFormatImaAdpcm:
      // A block must fit the loader's read buffer whole and hold its channel headers.
      if (fmt.blockAlign > ME_IMA_MAX_BLOCK || me_ima_wav_frames_per_block(fmt.blockAlign, fmt.channels) <= 0) {
        return ME_E_MALFORMED;
      }
      f->format.bits = 16;
      f->format.encoding = ME_ENCODING_SIGNED;
      f->compression = ME_FOURCC_IMAW;
      break;
    case kFormatMpegLayer3: {
      if (fmt.extraSize != 12) return ME_E_MALFORMED;
      struct {
        uint16_t id;
        uint32_t flags;
        uint16_t blockSize, framesPerBlock, codecDelay;
      } mpeg{};
      status = ReadRecord(w.stream, h, 18, &mpeg, "si3s");
      if (status != ME_OK) return status;
      f->compression = ME_FOURCC_MPEG;
      break;
    }
    default: return ME_E_UNSUPPORTED_COMPRESSION;
  }
  f->format.channels = static_cast<uint8_t>(fmt.channels);
  f->format.rate = fmt.rate << 16;
  f->blockAlign = fmt.blockAlign;
  // Set only after every check has passed, so a header that was cut short still counts as missing.
  w.haveFmt = true;
  return ME_OK;
}

// The frame count stated here is used for IMA ADPCM only, but Read demands the chunk for every
// compressed format.
int ReadFact(Walk& w, const MeChunkHeader& h) {
  int status = ReadRecord(w.stream, h, 0, &w.factFrames, "i");
  if (status == ME_OK) w.haveFact = true;
  return status;
}

// The data's size never reaches past its enclosing chunk nor past the end of the stream.
void ReadData(Walk& w, const MeChunkHeader& h) {
  // With a chunk at 36 stating 1000 bytes, data starts at 44 and would end at 1044; in a stream of
  // 800 bytes the end becomes 800 and the length 756. The 64-bit sums keep a huge stated size from
  // wrapping.
  const int64_t start = int64_t{h.offset} + 8;
  int64_t end = start + h.size;
  if (end > w.levelEnd) end = w.levelEnd;
  const int64_t streamEnd = me_stream_length(w.stream);
  if (end > streamEnd) end = streamEnd;
  // A parent or stream that ends before the data starts gives length 0 instead of a negative one.
  if (end < start) end = start;
  w.format->dataOffset = static_cast<int32_t>(start);
  w.format->dataLength = static_cast<int32_t>(end - start);
  w.haveData = true;
}

void SetLoop(MeWaveFormat* f, uint8_t kind, uint32_t start, uint32_t end, bool release) {
  f->flags = static_cast<uint8_t>(kind | (release ? ME_LOOP_RELEASE : 0));
  f->loopStart = static_cast<int32_t>(start);
  f->loopEnd = static_cast<int32_t>(end);
}

void ClearLoop(MeWaveFormat* f) {
  f->flags = ME_LOOP_NONE;
  f->loopStart = 0;
  f->loopEnd = 0;
}

int ReadWsmp(Walk& w, const MeChunkHeader& h) {
  MeWsmp wsmp;
  int status = me_wsmp_read(w.stream, &h, &wsmp);
  if (status != ME_OK) return status;
  MeWaveFormat* f = w.format;
  f->unityNote = static_cast<uint8_t>(wsmp.unityNote);
  f->fineTune = wsmp.fineTune;
  f->gain = wsmp.gain;
  // Drops a loop set by an earlier chunk, so the last wsmp read decides even when it has no loop.
  ClearLoop(f);
  if (wsmp.loopKind != ME_LOOP_NONE) SetLoop(f, wsmp.loopKind, wsmp.loopStart, wsmp.loopEnd, wsmp.releaseLoop);
  return ME_OK;
}

int ReadSmpl(Walk& w, const MeChunkHeader& h) {
  uint32_t smpl[9] = {};
  int status = ReadRecord(w.stream, h, 0, smpl, "9i");
  if (status != ME_OK) return status;
  MeWaveFormat* f = w.format;
  f->unityNote = static_cast<uint8_t>(smpl[3]);
  // No loops listed: a loop from an earlier chunk stays as it is.
  if (smpl[7] == 0) return ME_OK;
  uint32_t loop[6] = {};  // cue id, type, start, end, fraction, play count
  // The first loop record follows the nine 4-byte header fields, at byte 36. Further loops are not
  // read.
  status = ReadRecord(w.stream, h, 36, loop, "6i");
  if (status != ME_OK) return status;
  static const uint8_t kKinds[3] = {ME_LOOP_FORWARD, ME_LOOP_ALTERNATING, ME_LOOP_BACKWARD};
  // Types 0, 1 and 2 index the table; any other type gives no loop, and CheckLoop then ignores the
  // stored bounds.
  SetLoop(f, loop[1] < 3 ? kKinds[loop[1]] : static_cast<uint8_t>(ME_LOOP_NONE), loop[2], loop[3], false);
  f->loopPlayCount = static_cast<int32_t>(loop[5]);
  return ME_OK;
}

int ReadInst(Walk& w, const MeChunkHeader& h) {
  int8_t inst[7] = {};
  int status = ReadRecord(w.stream, h, 0, inst, "7c");
  if (status != ME_OK) return status;
  w.format->fineTune = inst[1];
  // Decibels to a 16.16 amplitude factor, 10^(dB/20), with the exponent in 16.16 too: -20 dB gives
  // -65536, which is -1.0, and so a factor of 0.1.
  w.format->gain = me_fx_pow10(inst[2] * 65536 / 20);  // the byte is in dB
  return ME_OK;
}

int ReadCues(Walk& w, const MeChunkHeader& h) {
  uint32_t count = 0;
  int status = ReadRecord(w.stream, h, 0, &count, "i");
  if (status != ME_OK) return status;
  // Never more points than the chunk holds.
  const uint32_t fits = (BytesPresent(w, h) - 4) / 24;
  // The 4-byte count was read, so at least 4 bytes are present and the subtraction cannot wrap.
  // With 100 bytes present, 96 / 24 allows 4 points, whatever count the chunk states.
  if (count > fits) count = fits;
  if (count == 0) return ME_OK;
  MeWaveFormat* f = w.format;
  // Points of an earlier cue chunk are kept and the new ones are appended, so the block is sized
  // for both.
  const int64_t total = int64_t{f->cueCount} + count;
  if (total > INT32_MAX / static_cast<int64_t>(sizeof(MeCuePoint))) return ME_E_NO_MEMORY;
  auto* cues = static_cast<MeCuePoint*>(me_alloc(static_cast<size_t>(total) * sizeof(MeCuePoint), 1));
  if (!cues) return ME_E_NO_MEMORY;
  if (f->cueCount > 0) me_mem_copy(cues, f->cues, static_cast<size_t>(f->cueCount) * sizeof(MeCuePoint));
  me_free(f->cues);
  f->cues = cues;
  for (uint32_t i = 0; i < count; ++i) {
    struct {
      uint32_t id, position, chunkId, chunkStart, blockStart, sampleOffset;
    } point{};
    status = ReadRecord(w.stream, h, 4 + i * 24, &point, "2it3i");
    if (status != ME_OK) return status;
    // cueCount grows one point at a time, so if a later record cannot be read it covers only
    // filled entries, each with a valid or null label.
    f->cues[f->cueCount++] = MeCuePoint{point.id, point.sampleOffset, nullptr};
  }
  return ME_OK;
}

MeCuePoint* FindCue(MeWaveFormat* f, uint32_t id) {
  for (int32_t i = 0; i < f->cueCount; ++i) {
    if (f->cues[i].id == id) return &f->cues[i];
  }
  return nullptr;
}

// Appends a label text (up to its first 0 byte, within the chunk) to its cue's label, with every
// byte that is not printable ASCII shown as '.'.
int ReadLabel(Walk& w, const MeChunkHeader& h) {
  uint32_t id = 0;
  // A label is optional: one that is too short, unreadable or for an unknown cue is skipped
  // without failing the wave. Cues must therefore have been read before their labels.
  if (h.size < 4 || ReadRecord(w.stream, h, 0, &id, "i") != ME_OK) return ME_OK;
  MeCuePoint* cue = FindCue(w.format, id);
  if (!cue) return ME_OK;
  const uint32_t present = BytesPresent(w, h);
  if (present <= 4) return ME_OK;
  const uint32_t length = present - 4;
  auto* text = static_cast<char*>(me_alloc(length, 1));
  if (!text) return ME_E_NO_MEMORY;
  // Goes on from where ReadRecord left the stream, just after the cue id. The length fits in 32
  // signed bits because BytesPresent limits it to the stream's length.
  const int32_t got = me_stream_read(w.stream, text, static_cast<int32_t>(length));
  uint32_t used = 0;
  while (got > 0 && used < static_cast<uint32_t>(got) && text[used] != 0) ++used;
  // A cue may get several labl and note texts; each is joined to the end of the earlier ones with
  // no separator.
  const size_t old = cue->label ? me_str_length(cue->label) : 0;
  int status = ME_OK;
  if (used > 0) {
    auto* label = static_cast<char*>(me_alloc(old + used + 1, 1));
    if (!label) {
      status = ME_E_NO_MEMORY;
    } else {
      if (old > 0) me_mem_copy(label, cue->label, old);
      for (uint32_t i = 0; i < used; ++i) {
        // Signed, so bytes from 0x80 up turn negative and fall under the test for c < 32: 0xE9
        // becomes -23 and is shown as a dot.
        const signed char c = static_cast<signed char>(text[i]);
        label[old + i] = (c < 32 || c > 126) ? '.' : c;
      }
      label[old + used] = 0;
      me_free(cue->label);
      cue->label = label;
    }
  }
  me_free(text);
  return status;
}

int ReadAssociatedData(Walk& w, MeIffReader* reader) {
  int status = me_iff_descend(reader);
  if (status != ME_OK) return status;
  MeChunkHeader h;
  for (;;) {
    status = me_iff_next(reader, &h);
    if (status != ME_OK) break;
    if (h.id == ME_TAG_LABL || h.id == ME_TAG_NOTE) {
      status = ReadLabel(w, h);
      if (status != ME_OK) break;
    }
  }
  // Ascends even after an error, so the reader leaves the level it entered. An earlier error is
  // kept; only the normal end of the level is replaced by the result of ascending.
  const int ascended = me_iff_ascend(reader);
  if (status == ME_E_LEVEL_END) status = ascended;
  return status;
}

int WalkChunks(Walk& w, MeIffReader* reader, int headersOnly) {
  for (;;) {
    MeChunkHeader h;
    int status = me_iff_next(reader, &h);
    // Running out of bytes between chunks counts as a normal end; Read then checks that the format
    // and data chunks were found.
    if (status == ME_E_LEVEL_END || IsStreamEnd(status)) return ME_OK;
    if (status == ME_E_MALFORMED) {
      // A data chunk that claims more than its parent holds is cut to the parent.
      me_iff_current(reader, &h);
      if (h.id != ME_TAG_DATA) return status;
      status = ME_OK;
    }
    if (status != ME_OK) return status;
    switch (h.id) {
      case ME_TAG_FMT: status = ReadFmt(w, h); break;
      case ME_TAG_FACT: status = ReadFact(w, h); break;
      case ME_TAG_DATA:
        ReadData(w, h);
        // Loops, cues and labels placed after the data are not seen in this mode, and a compressed
        // wave whose fact chunk comes later is refused by Read.
        if (headersOnly) return ME_OK;
        break;
      case ME_TAG_WSMP: status = ReadWsmp(w, h); break;
      case ME_TAG_SMPL: status = ReadSmpl(w, h); break;
      case ME_TAG_INST: status = ReadInst(w, h); break;
      case ME_TAG_CUE: status = ReadCues(w, h); break;
      case ME_TAG_LIST:
        // Only the associated data list is entered; the reader steps over other lists as whole
        // chunks.
        if (h.formType == ME_TAG_ADTL) status = ReadAssociatedData(w, reader);
        break;
      default: break;
    }
    // A handler that hit the end of the stream also ends the walk quietly, keeping what was stored
    // so far.
    if (IsStreamEnd(status)) return ME_OK;
    if (status != ME_OK) return status;
  }
}

// Needs a format accepted by ReadFmt, which rules out the zero divisors. 1000 bytes of 16-bit
// stereo PCM give 8000 / 32 = 250 frames.
int32_t CountFrames(const Walk& w, int* status) {
  const MeWaveFormat* f = w.format;
  const int64_t bytes = f->dataLength;
  const int64_t channels = f->format.channels;
  int64_t frames = 0;
  *status = ME_OK;
  if (f->compression == ME_FOURCC_NONE) {
    frames = bytes * 8 / (f->format.bits * channels);
  } else if (f->compression == ME_FOURCC_ALAW || f->compression == ME_FOURCC_ULAW) {
    frames = bytes / channels;
  } else if (f->compression == ME_FOURCC_IMAW) {
    // The stated count, but never more than the blocks present can hold.
    const int64_t perBlock = me_ima_wav_frames_per_block(f->blockAlign, f->format.channels);
    // Rounds up so that a partial last block counts: 1000 bytes in blocks of 256 make 4 blocks. At
    // 505 frames per block the limit is 2020, so a stated 1900 is kept and 5000 is cut.
    const int64_t blocks = (bytes + f->blockAlign - 1) / f->blockAlign;
    frames = w.factFrames;
    if (frames > blocks * perBlock) frames = blocks * perBlock;
  } else {
    *status = ME_E_UNSUPPORTED_COMPRESSION;
  }
  return frames > INT32_MAX ? INT32_MAX : static_cast<int32_t>(frames);
}

// A loop must lie inside the sample: start before end, end at most the last frame.
void CheckLoop(MeWaveFormat* f) {
  if ((f->flags & ME_LOOP_KIND_MASK) == ME_LOOP_NONE) return;
  const uint32_t start = static_cast<uint32_t>(f->loopStart);
  const uint32_t end = static_cast<uint32_t>(f->loopEnd);
  const uint32_t frames = static_cast<uint32_t>(f->frameCount);
  // The unsigned values make a negative bound huge, so it fails here. With no frames the first
  // test already holds, before frames - 1 could wrap. For 100 frames an end of 99 is kept and 100
  // clears the loop.
  if (start >= frames || start >= end || end > frames - 1) ClearLoop(f);
}

int MakeDecoder(MeRegistry* registry, MeWaveFormat* f) {
  if (!registry) return ME_E_UNSUPPORTED_COMPRESSION;
  MeInterface* decoder = nullptr;
  int status = me_registry_create_for_type(registry, &decoder, ME_IID_DECODER_KIND, f->compression, ME_IID_DECODER);
  // A registry with no decoder for this type is reported as unsupported compression; other
  // failures keep their own status.
  if (status == ME_E_NO_TYPE_MAP || status == ME_E_NO_INTERFACE) return ME_E_UNSUPPORTED_COMPRESSION;
  if (status != ME_OK) return status;
  const uint32_t channels = f->format.channels;
  const uint32_t bits = f->format.bits;
  if (f->compression == ME_FOURCC_IMAW) {
    // Parameters are pairs of key and value, closed by a pair of zeros. The block size is passed
    // for IMA ADPCM only.
    const uint32_t params[] = {ME_DECODER_CHANNELS,
                               channels,
                               ME_DECODER_BLOCK_SIZE,
                               f->blockAlign,
                               ME_DECODER_OUTPUT_BITS,
                               bits,
                               ME_DECODER_COMPRESSION,
                               f->compression,
                               0,
                               0};
    status = me_decoder_set_params(decoder, params);
  } else {
    const uint32_t params[] = {
        ME_DECODER_CHANNELS, channels, ME_DECODER_COMPRESSION, f->compression, ME_DECODER_OUTPUT_BITS, bits, 0, 0};
    status = me_decoder_set_params(decoder, params);
  }
  // The format does not own the decoder yet, so a reset would not reach it and it has to be
  // released here.
  if (status != ME_OK) {
    me_interface_release(decoder);
    return status;
  }
  f->decoder = decoder;
  return ME_OK;
}

int Read(MeRegistry* registry, MeStream* stream, MeWaveFormat* format, int headersOnly) {
  if (me_stream_seek(stream, 0) != 0) return me_stream_error(stream);
  MeIffReader* reader = me_iff_reader_new(stream);
  if (!reader) return ME_E_NO_MEMORY;
  int status = me_iff_open(reader, stream);
  MeChunkHeader outer{};
  me_iff_current(reader, &outer);
  if (status == ME_OK && !((outer.id == ME_TAG_AIFF && outer.formType == ME_TAG_WAVE_FILE) ||
                           (outer.id == ME_TAG_LIST && outer.formType == ME_TAG_WAVE_ENTRY))) {
    status = ME_E_UNKNOWN_TYPE;
  }
  // The outermost chunk's end, summed in 64 bits, is the outer limit that ReadData cuts to.
  Walk w{stream, format, int64_t{outer.offset} + 8 + outer.size, false, false, false, 0};
  if (status == ME_OK) status = WalkChunks(w, reader, headersOnly);
  // Freed before the status is looked at, so each way out from here on has let go of the reader.
  me_iff_reader_free(reader);
  if (status != ME_OK) return status;

  if (!w.haveFmt || !w.haveData) return ME_E_MALFORMED;
  if (format->compression == ME_FOURCC_UNSET) return ME_E_UNSUPPORTED_COMPRESSION;
  if (format->compression != ME_FOURCC_NONE && !w.haveFact) return ME_E_MALFORMED;
  format->frameCount = CountFrames(w, &status);
  if (status != ME_OK) return status;
  // Comes after the frame count is set, because the chunk holding the loop may precede the data
  // and cannot be checked on its own.
  CheckLoop(format);
  if (format->compression != ME_FOURCC_NONE) return MakeDecoder(registry, format);
  return ME_OK;
}

}  // namespace

int me_wave_read(MeRegistry* registry, MeStream* stream, MeWaveFormat* format, int headersOnly) {
  if (!stream || !format) return ME_E_NULL;
  me_wave_format_reset(format);
  const int status = Read(registry, stream, format, headersOnly);
  // Cue points and labels gathered before the failure go with this reset, so the caller never gets
  // a half-filled description.
  if (status != ME_OK) me_wave_format_reset(format);
  return status;
}
