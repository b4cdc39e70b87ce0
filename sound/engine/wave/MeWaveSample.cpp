// Loading a wave's data: PCM is used in place when a memory source holds it in the engine's native
// form and copied otherwise; compressed data is decoded into a block of its own. Either way one
// guard frame follows the last frame.
#include "sound/engine/wave/MeWaveSample.h"

#include <cstddef>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/wave/MeDecoder.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Returns the sample to its empty state, whatever stage a load reached. It frees by the current
// field values, so these must be valid or null, and each is cleared so that a second call does no
// harm.
void Empty(MeWaveSample* s) {
  for (int32_t i = 0; i < s->cueCount; ++i) me_free(s->cues[i].label);
  me_free(s->cues);
  s->cues = nullptr;
  s->cueCount = 0;
  me_interface_release(s->decoder);
  s->decoder = nullptr;
  // Only a copied block belongs to the sample. Mapped data belongs to the source stream, whose
  // reference is dropped next; storage must therefore still hold its old value here.
  if (s->storage == ME_WAVE_STORAGE_COPY) me_free(s->data);
  me_stream_release(s->source);
  s->source = nullptr;
  s->data = nullptr;
  s->storage = ME_WAVE_STORAGE_NONE;
  me_identity_clear(&s->identity);
  me_sample_params_init(&s->params);
  s->format = MeSampleFormat{0, 0, 0, 0};
  s->compression = ME_FOURCC_UNSET;
  s->frameCount = 0;
  s->byteCount = 0;
}

void Destroy(MeWaveSample* s) {
  Empty(s);
  me_free(s);
}

int GetFrames(MeWaveSample* s, int32_t first, int32_t last, const uint8_t** out, int32_t* count) {
  // In this case neither out nor count is written.
  if (s->compression != ME_FOURCC_NONE || !s->data) return ME_E_WAVE_LAST_FRAMES;
  const int32_t n = s->frameCount;
  if (first < 0 || first >= n) return ME_E_WAVE_NO_FRAMES;
  *out = s->data + static_cast<ptrdiff_t>(first) * me_sample_bytes_per_frame(&s->format);
  // With 100 frames, asking for 90 to 95 gives a count of 6 and ME_OK. Asking for 90 to 99 or
  // beyond gives 100 - 90 + 1 = 11, the guard frame included.
  if (last < n - 1) {
    *count = last - first + 1;
    return ME_OK;
  }
  // Reaching the last frame, the caller also gets the guard frame to interpolate towards, and
  // learns that the data ends here.
  *count = n - first + 1;
  return ME_E_WAVE_LAST_FRAMES;
}

const MeWaveSampleOps kOps = {.destroy = Destroy, .get_frames = GetFrames};

bool IsNative(const MeSampleFormat& f) {
  return (f.bits == 8 && f.encoding == ME_ENCODING_UNSIGNED) || (f.bits == 16 && f.encoding == ME_ENCODING_SIGNED);
}

// PCM in place: only from memory, in the host's byte order and native form, with a loop that
// leaves the last frame free to serve as the guard frame.
bool MapInPlace(MeWaveSample* s, MeStream* window, int32_t length, int32_t frameBytes) {
  const int32_t frames = length / frameBytes;
  if (!window->isMemory || me_stream_needs_swap(window) || !IsNative(s->format) || frames < 2) return false;
  // The last frame is about to become the guard, so a loop may reach at most the frame before it.
  if (s->params.loopKind != ME_LOOP_NONE && s->params.loopEnd >= frames - 1) return false;
  int status = ME_OK;
  const uint8_t* p = me_stream_map(window, length, &status);
  // 16-bit samples are read in place, so an odd address is refused and the data is copied instead.
  if (!p || (s->format.bits == 16 && (reinterpret_cast<uintptr_t>(p) & 1))) return false;
  // LoadData drops its own reference to the window; this one keeps the mapped bytes alive until
  // Empty.
  me_stream_addref(window);
  s->source = window;
  s->data = const_cast<uint8_t*>(p);
  s->storage = ME_WAVE_STORAGE_MAPPED;
  // Gives up the last frame as the guard: 200 bytes of 16-bit mono become 198 bytes and 99 frames.
  s->byteCount = length - frameBytes;
  s->frameCount = s->byteCount / frameBytes;
  return true;
}

int Copy(MeWaveSample* s, MeStream* window, int32_t length, int32_t frameBytes) {
  auto* block = static_cast<uint8_t*>(me_alloc(static_cast<size_t>(length) + frameBytes, 4));
  if (!block) return ME_E_NO_MEMORY;
  // Stored before anything can fail, so that Empty frees the block if the read does not succeed.
  s->data = block;
  s->storage = ME_WAVE_STORAGE_COPY;
  int32_t got = me_stream_read(window, block, length);
  if (got <= 0) return ME_E_READ;
  s->byteCount = got;
  // Counts what was really read, which may be less than the description claims; an incomplete last
  // frame is not counted.
  s->frameCount = got / frameBytes;
  if (s->format.bits == 8 && s->format.encoding != ME_ENCODING_UNSIGNED) {
    // Shifts signed samples to unsigned ones modulo 256: 0 becomes 128 and -1, stored as 0xFF,
    // becomes 127.
    for (int32_t i = 0; i < got; ++i) block[i] = static_cast<uint8_t>(block[i] - 128);
    s->format.encoding = ME_ENCODING_UNSIGNED;
  } else if (s->format.bits == 16 && me_stream_needs_swap(window)) {
    for (int32_t i = 0; i + 1 < got; i += 2) {
      uint8_t t = block[i];
      block[i] = block[i + 1];
      block[i + 1] = t;
    }
  }
  // The guard frame is silence, which is 0x80 for unsigned 8-bit samples and 0 otherwise. The
  // block was allocated one frame longer to hold it.
  me_mem_fill(block + static_cast<ptrdiff_t>(s->frameCount) * frameBytes, s->format.bits == 8 ? 0x80 : 0,
              static_cast<size_t>(frameBytes));
  return ME_OK;
}

constexpr int32_t kReadBuffer = 4096;

// Reads the window through a small buffer, the decoder taking whole blocks from its start.
int32_t DecodeStream(MeWaveSample* s, MeStream* window, uint8_t* out, int32_t frames, int32_t frameBytes) {
  auto* buffer = static_cast<uint8_t*>(me_alloc(kReadBuffer, 4));
  // -1 tells a failed allocation from 0, which means that nothing was decoded.
  if (!buffer) return -1;
  int32_t done = 0, filled = 0;
  bool ended = false;
  while (done < frames) {
    if (!ended && filled < kReadBuffer) {
      int32_t got = me_stream_read(window, buffer + filled, kReadBuffer - filled);
      if (got <= 0) ended = true;
      else filled += got;
    }
    if (filled == 0) break;
    int32_t used = filled;
    int32_t made = frames - done;
    int status = me_decoder_decode(s->decoder, buffer, &used, out + static_cast<ptrdiff_t>(done) * frameBytes, &made);
    // The decoder's counts are checked before use, since they move both the output position and
    // the buffer's contents. Frames from earlier rounds are kept.
    if (status != ME_OK || used < 0 || used > filled || made < 0 || made > frames - done) break;
    done += made;
    if (used == 0 && (ended || filled == kReadBuffer)) break;  // no whole block will ever come
    // Moves the unused tail to the front for the next read to complete: if 4000 of 4096 bytes were
    // used, 96 remain and up to 4000 more are read.
    me_mem_move(buffer, buffer + used, static_cast<size_t>(filled - used));
    filled -= used;
  }
  me_free(buffer);
  return done;
}

int Decode(MeWaveSample* s, MeStream* window, int32_t length, int32_t frameBytes) {
  // No codec makes more than two frames of a byte, whatever frame count the description claims.
  int64_t frames = s->frameCount;
  if (frames < 0 || frames > int64_t{length} * 2) frames = int64_t{length} * 2;
  // Ensures that the block with its guard frame, (frames + 1) * frameBytes, stays within 32 signed
  // bits.
  if (frames * frameBytes > INT32_MAX - frameBytes) return ME_E_NO_MEMORY;
  auto* block = static_cast<uint8_t*>(me_alloc(static_cast<size_t>((frames + 1) * frameBytes), 4));
  if (!block) return ME_E_NO_MEMORY;
  s->data = block;
  s->storage = ME_WAVE_STORAGE_COPY;
  // The decoder may have been used before, so it starts afresh with the first block.
  me_decoder_reset(s->decoder);
  int32_t done = 0;
  int status = ME_OK;
  const uint8_t* mapped = window->isMemory ? me_stream_map(window, length, &status) : nullptr;
  // A memory source is decoded in one call straight from its bytes; otherwise the window goes
  // through the read buffer.
  if (mapped) {
    int32_t used = length;
    int32_t made = static_cast<int32_t>(frames);
    if (me_decoder_decode(s->decoder, mapped, &used, block, &made) == ME_OK && made > 0 && made <= frames) done = made;
  } else {
    done = DecodeStream(s, window, block, static_cast<int32_t>(frames), frameBytes);
    if (done < 0) return ME_E_NO_MEMORY;
  }
  if (done == 0) return ME_E_WAVE_UNDECODABLE;
  s->frameCount = done;
  s->byteCount = done * frameBytes;
  // The sample now counts as PCM, which GetFrames requires, and the decoder is no longer needed.
  s->compression = ME_FOURCC_NONE;
  me_interface_release(s->decoder);
  s->decoder = nullptr;
  me_mem_fill(block + static_cast<ptrdiff_t>(done) * frameBytes, s->format.bits == 8 ? 0x80 : 0,
              static_cast<size_t>(frameBytes));
  return ME_OK;
}

int LoadData(MeWaveSample* s, MeWaveFormat* w, MeStream* source) {
  const int32_t frameBytes = me_sample_bytes_per_frame(&s->format);
  if (frameBytes <= 0) return ME_E_MALFORMED;
  // The data must lie inside the source.
  int32_t sourceLength = me_stream_length(source);
  // Summed in 64 bits, so that a large offset and length cannot wrap and pass the test.
  if (w->dataOffset < 0 || sourceLength < 0 || int64_t{w->dataOffset} + w->dataLength > sourceLength) {
    return ME_E_MALFORMED;
  }
  MeStream* window = me_stream_open_sub(source, w->dataOffset, w->dataLength, me_stream_byte_order(source));
  // A null window alone does not tell why; the state of the source separates a bad stream from
  // lack of memory.
  if (!window) return source->state != ME_STREAM_OK ? ME_E_MALFORMED : ME_E_NO_MEMORY;
  // Held while loading and released below. Data mapped in place adds a reference of its own, so
  // the window outlives this function only in that case.
  me_stream_addref(window);
  int status = ME_OK;
  if (s->compression != ME_FOURCC_NONE) {
    status = Decode(s, window, w->dataLength, frameBytes);
  } else if (!MapInPlace(s, window, w->dataLength, frameBytes)) {
    status = Copy(s, window, w->dataLength, frameBytes);
  }
  me_stream_release(window);
  // Checked again because fewer frames may have been read or decoded than the description stated.
  if (status == ME_OK && !me_sample_loop_fits(&s->params, s->frameCount)) s->params.loopKind = ME_LOOP_NONE;
  return status;
}

}  // namespace

void me_sample_params_init(MeSampleParams* p) {
  p->loopKind = ME_LOOP_NONE;
  p->releaseLoop = 0;
  p->fineTune = 0;
  // Neutral defaults: middle C as unity note and a gain of 1.0 in 16.16.
  p->unityNote = 60;
  p->gain = 0x10000;
  p->loopStart = 0;
  p->loopEnd = 0;
  p->loopPlayCount = 0;
}

int me_sample_loop_fits(const MeSampleParams* p, int32_t frames) {
  if (p->loopKind == ME_LOOP_NONE) return 1;
  // The end is inclusive: with 100 frames, 0 to 99 fits and 0 to 100 does not.
  return p->loopStart >= 0 && p->loopStart < p->loopEnd && p->loopEnd <= frames - 1;
}

int32_t me_sample_bytes_per_frame(const MeSampleFormat* f) {
  if (f->bits <= 8) return f->channels;
  if (f->bits > 16) return 4 * f->channels;
  return 2 * f->channels;
}

MeWaveSample* me_wave_sample_new() {
  auto* s = static_cast<MeWaveSample*>(me_alloc(sizeof(MeWaveSample), 4));
  if (!s) return nullptr;
  s->ops = &kOps;
  // Empty frees by these fields, so they have to be set before it runs on the new block.
  s->cues = nullptr;
  s->cueCount = 0;
  s->decoder = nullptr;
  s->storage = ME_WAVE_STORAGE_NONE;
  s->source = nullptr;
  s->data = nullptr;
  Empty(s);
  return s;
}

void me_wave_sample_free(MeWaveSample* s) {
  if (s) s->ops->destroy(s);
}

int me_wave_load(MeWaveSample* s, MeWaveFormat* w, MeStream* source, const MeIdentity* identity) {
  if (!s || !w || !source) return ME_E_NULL;
  // Up to this point and the next check nothing has been touched: the old sample stays loaded and
  // the caller keeps its cues and decoder.
  if (w->dataLength <= 0 || w->frameCount == 0) return ME_E_WAVE_NO_FRAMES;
  if (w->frameCount == -1) return ME_E_UNSUPPORTED_DATA;
  Empty(s);
  if (identity) me_identity_copy(&s->identity, identity);
  s->params.fineTune = w->fineTune;
  s->params.unityNote = w->unityNote;
  s->params.loopKind = w->flags & ME_LOOP_KIND_MASK;
  s->params.releaseLoop = (w->flags & ME_LOOP_RELEASE) ? 1 : 0;
  s->params.gain = w->gain;
  s->params.loopStart = w->loopStart;
  s->params.loopEnd = w->loopEnd;
  s->params.loopPlayCount = w->loopPlayCount;
  // Ownership moves: the pointers in the description are cleared so that cues and decoder are not
  // released twice. They are not handed back if loading fails.
  s->cues = w->cues;
  s->cueCount = w->cueCount;
  w->cues = nullptr;
  w->cueCount = 0;
  s->decoder = w->decoder;
  w->decoder = nullptr;
  s->format = w->format;
  s->compression = w->compression;
  s->frameCount = w->frameCount;
  s->byteCount = w->dataLength;
  int status = ME_OK;
  // A decoder has to be there exactly when the data is compressed; either mismatch is refused
  // before any data is read.
  if (s->compression == ME_FOURCC_UNSET || (s->decoder && s->compression == ME_FOURCC_NONE) ||
      (!s->decoder && s->compression != ME_FOURCC_NONE)) {
    status = ME_E_WAVE_UNDECODABLE;
  } else {
    status = LoadData(s, w, source);
  }
  // Frees the moved cues and decoder along with any block, leaving a sample that can be loaded
  // again.
  if (status != ME_OK) Empty(s);
  return status;
}

int me_wave_get_frames(MeWaveSample* s, int32_t first, int32_t last, const uint8_t** out, int32_t* count) {
  if (!s || !out || !count) return ME_E_NULL;
  return s->ops->get_frames(s, first, last, out, count);
}

// The same function that kOps holds, so a table entry equal to it uses this implementation.
MeGetFramesFn me_wave_sample_get_frames_entry() { return GetFrames; }
