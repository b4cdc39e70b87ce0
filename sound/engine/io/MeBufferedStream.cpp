// Buffered streams: a window with a 256-byte read buffer in front, for resources that are read
// in many small pieces from files. Reads larger than the buffer bypass it.
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/io/MeSubStream.h"

namespace {

MeBufferedStream* AsBuffered(MeStream* s) { return reinterpret_cast<MeBufferedStream*>(s); }

// With valid at 0 no position passes the range test in BufferedSeek, so a stale bufferStart does
// no harm.
void Empty(MeBufferedStream* b) {
  b->readIndex = 0;
  b->valid = 0;
}

// Refills the buffer from the absolute position: 1 when bytes came, 0 at the end (ME_STREAM_END),
// -1 on failure (ME_STREAM_FAILED).
int Refill(MeBufferedStream* b) {
  // For a window of 1000 bytes read up to 900, left is 100 and only those 100 are requested. The
  // absolute position does not move; it advances as bytes are handed out.
  MeStream* s = &b->window.base;
  int64_t left = int64_t{b->window.length} - b->absolute;
  Empty(b);
  if (left <= 0) {
    s->state = ME_STREAM_END;
    return 0;
  }
  int32_t n = left < ME_BUFFER_SIZE ? static_cast<int32_t>(left) : ME_BUFFER_SIZE;
  uint8_t parentState = ME_STREAM_OK;
  int32_t got = me_substream_read_at(&b->window, b->absolute, b->buffer, n, &parentState);
  if (got < 0) {
    s->state = ME_STREAM_FAILED;
    return -1;
  }
  if (got == 0) {
    s->state = ME_STREAM_END;
    return 0;
  }
  b->bufferStart = b->absolute;
  b->valid = static_cast<uint16_t>(got);
  return 1;
}

// Frees the read buffer and the name and gives back the window's reference to its parent.
void BufferedDestroy(MeObject* object) {
  auto* b = reinterpret_cast<MeBufferedStream*>(object);
  me_free(b->buffer);
  me_stream_release(b->window.parent);
  me_free(b->window.base.url);
  me_free(b);
}

// Drains the buffer first, then picks a path by what is still wanted. With 40 bytes held, a read
// of 300 copies 40 and fetches the other 260 directly; with 100 held, the remaining 200 go through
// a refill. A short count is returned with the reason in the state.
int32_t BufferedRead(MeStream* s, void* buffer, int32_t count) {
  MeBufferedStream* b = AsBuffered(s);
  if (!buffer || count < 0) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  auto* out = static_cast<uint8_t*>(buffer);
  int32_t delivered = 0;
  bool servedFromBuffer = false;
  s->state = ME_STREAM_OK;
  while (delivered < count) {
    int32_t held = b->valid - b->readIndex;
    if (held > 0) {
      int32_t n = held < count - delivered ? held : count - delivered;
      me_mem_copy(out + delivered, b->buffer + b->readIndex, static_cast<size_t>(n));
      b->readIndex = static_cast<uint16_t>(b->readIndex + n);
      // The absolute position and readIndex move together, so that the position stays equal to
      // bufferStart plus readIndex while the buffer is in use.
      b->absolute += n;
      delivered += n;
      servedFromBuffer = true;
      continue;
    }
    int32_t wanted = count - delivered;
    if (wanted > ME_BUFFER_SIZE) {
      // The direct read moves the position beyond what the buffer covers, so its contents are
      // dropped first.
      Empty(b);
      uint8_t parentState = ME_STREAM_OK;
      int64_t left = int64_t{b->window.length} - b->absolute;
      int32_t n = left <= 0 ? 0 : left < wanted ? static_cast<int32_t>(left) : wanted;
      int32_t got = n > 0 ? me_substream_read_at(&b->window, b->absolute, out + delivered, n, &parentState) : 0;
      if (got == 0) {
        s->state = ME_STREAM_END;
        break;
      }
      if (got < 0) {
        s->state = ME_STREAM_FAILED;
        break;
      }
      b->absolute += got;
      delivered += got;
      servedFromBuffer = false;
      continue;
    }
    // Refill has already set the state to end or failed; the bytes delivered before that still
    // count.
    if (Refill(b) <= 0) break;
  }
  // A request that emptied the buffer exactly refills it, so the next small read is served
  // from memory.
  if (delivered == count && servedFromBuffer && b->valid > 0 && b->readIndex == b->valid &&
      b->absolute < b->window.length) {
    Refill(b);
    // The caller's read was complete, so an end or failure met while reading ahead is not reported
    // now. The next read finds the buffer empty and meets it itself.
    s->state = ME_STREAM_OK;
  }
  return delivered;
}

int32_t BufferedSeek(MeStream* s, int32_t position) {
  MeBufferedStream* b = AsBuffered(s);
  // Inside the buffered range only the index moves. With bufferStart 512 and 256 valid bytes,
  // position 600 sets readIndex to 88, while 768 lies just outside and goes to the window.
  if (position >= b->bufferStart && position - b->bufferStart < b->valid) {
    b->readIndex = static_cast<uint16_t>(position - b->bufferStart);
    b->absolute = position;
    s->state = ME_STREAM_OK;
    return position;
  }
  int32_t answer = me_substream_seek(s, position);
  if (answer < 0) return -1;
  if (answer != b->absolute) Empty(b);
  // The window's answer, not the requested position, is what later reads start from.
  b->absolute = answer;
  return answer;
}

int32_t BufferedSkip(MeStream* s, int32_t count) {
  // Summed in 64 bits, since a position of 2000000000 plus a skip of 200000000 would overflow 32.
  int64_t target = int64_t{AsBuffered(s)->absolute} + count;
  if (target < 0 || target > INT32_MAX) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  return BufferedSeek(s, static_cast<int32_t>(target));
}

int32_t BufferedTell(MeStream* s) { return AsBuffered(s)->absolute; }

const uint8_t* BufferedMap(MeStream* s, int32_t count, int* status) {
  MeBufferedStream* b = AsBuffered(s);
  // Reads here track their place in absolute, so the window is brought to that position before it
  // maps.
  me_substream_seek(s, b->absolute);
  Empty(b);
  return me_substream_map(s, count, status);
}

uint8_t BufferedByteOrder(MeStream* s) { return s->byteOrder; }
int BufferedNeedsSwap(MeStream* s) { return s->byteOrder != 0 ? 1 : 0; }

const MeStreamOps kBufferedOps = {
    .object = {.destroy = BufferedDestroy},
    .read = BufferedRead,
    .seek = BufferedSeek,
    .skip = BufferedSkip,
    .tell = BufferedTell,
    .byte_order = BufferedByteOrder,
    .map = BufferedMap,
    .needs_swap = BufferedNeedsSwap,
    .length = me_substream_length,
    .url = me_substream_url,
    .open_sub = me_substream_open_sub,
    .close = me_substream_close,
    .open = nullptr,  // file streams only
};

}  // namespace

// Both allocations come before the window is set up, so a failure leaves the parent untouched. The
// stream starts at position 0 with an empty buffer and reads nothing until asked.
MeStream* me_bufstream_new(MeStream* parent, int32_t offset, int32_t length, uint8_t byteOrder) {
  if (!parent) return nullptr;
  auto* b = static_cast<MeBufferedStream*>(me_alloc(sizeof(MeBufferedStream), 1));
  if (!b) return nullptr;
  b->buffer = static_cast<uint8_t*>(me_alloc(ME_BUFFER_SIZE, 1));
  if (!b->buffer) {
    me_free(b);
    return nullptr;
  }
  me_substream_init(&b->window, &kBufferedOps, parent, offset, length, byteOrder);
  b->absolute = 0;
  b->bufferStart = 0;
  Empty(b);
  return &b->window.base;
}
