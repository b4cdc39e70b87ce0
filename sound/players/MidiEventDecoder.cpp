// One decoder for the events of a track chunk, used by both the counting and the reading pass of
// the song loader, so that what is read always matches what was counted.
#include "sound/players/MidiFile.h"

namespace {

uint32_t ReadBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// How many data bytes of a meta event the event record keeps.
size_t MetaBytesKept(uint8_t type) {
  switch (type) {
    case 0x00:  // sequence number
    case 0x59:  // key signature
      return 2;
    case 0x51:  // tempo
    case 0x58:  // time signature
      return 3;
    default: return 0;
  }
}

}  // namespace

const uint8_t* MidiOpenTrack(const uint8_t* p, const uint8_t* dataEnd, YMidiTrackCursor* cursor) {
  if (!p || !dataEnd || p > dataEnd || dataEnd - p < 8) return nullptr;
  if (p[0] != 'M' || p[1] != 'T' || p[2] != 'r' || p[3] != 'k') return nullptr;
  uint32_t length = ReadBig32(p + 4);
  const uint8_t* body = p + 8;
  if (length > static_cast<size_t>(dataEnd - body)) return nullptr;
  cursor->pos = body;
  cursor->end = body + length;
  cursor->tick = 0;
  cursor->runningStatus = 0;
  return cursor->end;
}

int MidiDecodeEvent(YMidiTrackCursor* cursor, YMidiEvent* event, int* channel) {
  const uint8_t* p = cursor->pos;
  const uint8_t* end = cursor->end;
  uint32_t delta = 0;
  int used = MidiReadVarLen(p, end, &delta);
  if (used < 0) return 0;
  p += used;
  uint64_t tick = uint64_t{cursor->tick} + delta;
  if (tick > UINT32_MAX || p >= end) return 0;

  YMidiEvent decoded = {};
  decoded.tick = static_cast<uint32_t>(tick);
  uint8_t first = *p;
  if (first < 0xF0) {
    uint8_t status = first;
    if (first & 0x80) {
      ++p;
    } else if (cursor->runningStatus) {
      status = cursor->runningStatus;
    } else {
      return 0;  // a data byte with no channel status to run on
    }
    ptrdiff_t dataBytes = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
    if (end - p < dataBytes) return 0;
    decoded.status = status;
    decoded.data1 = p[0];
    if (dataBytes == 2) decoded.data2 = p[1];
    p += dataBytes;
    cursor->runningStatus = status;
    *channel = status & 0x0F;
  } else {
    ++p;
    bool meta = first == 0xFF;
    uint8_t status = first;
    if (meta) {
      if (p >= end) return 0;
      status = *p++;
    }
    const uint8_t* lengthField = p;
    uint32_t length = 0;
    used = MidiReadVarLen(p, end, &length);
    if (used < 0) return 0;
    p += used;
    if (length > static_cast<size_t>(end - p)) return 0;
    decoded.status = status;
    decoded.data = lengthField;
    if (meta) {
      size_t kept = MetaBytesKept(status);
      if (kept > length) kept = length;
      uint8_t* fields[3] = {&decoded.data1, &decoded.data2, &decoded.data3};
      for (size_t i = 0; i < kept; ++i) *fields[i] = p[i];
    }
    p += length;
    cursor->runningStatus = 0;
    *channel = kMidiNonChannel;
  }
  *event = decoded;
  cursor->pos = p;
  cursor->tick = decoded.tick;
  return 1;
}
