// The MIDI file feeder. Every read is bounded by the end of its track: a length or number that
// runs past it is malformed data, never a read outside the file.
#include "sound/engine/midi/MeSmfFeeder.h"

#include <cstddef>

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Parses a Standard MIDI File held whole in memory and hands out its events track by track. `Open`
// holds the source, reads the header and sets one cursor per track on its first event; `NextEvent`
// then decodes at a cursor and moves it past the following delta time, so a cursor's time is that
// of its next event. Tracks advance independently, and merging them by time is left to the caller.
// System exclusive and meta events point straight into the held bytes, so they are valid only
// until the feeder is opened again or destroyed. `object` must stay first, because `Destroy` casts
// from it.
struct Feeder {
  MeObject object;
  MeInterface feeder;
  MeStream* source;     // held
  const uint8_t* data;  // the whole file, mapped from the source
  MeTrackCursor* cursors;
  uint16_t format;
  uint16_t trackCount;
  uint16_t division;
  // Nonzero shortens an overlong wait before the end of a track; see `NextEvent`.
  uint8_t endClamp;
};

// Callers hold a pointer to the `feeder` member, not to the start of the record, so its offset is
// subtracted.
Feeder* Self(MeInterface* i) {
  return reinterpret_cast<Feeder*>(reinterpret_cast<uint8_t*>(i) - offsetof(Feeder, feeder));
}

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool Printable(const uint8_t* id) {
  for (int i = 0; i < 4; ++i) {
    if (id[i] < 0x20 || id[i] > 0x7E) return false;
  }
  return true;
}

// Leaves the feeder empty but reusable. With a track count of 0, `NextEvent` refuses every track
// and never touches the freed cursors.
void Close(Feeder* f) {
  me_free(f->cursors);
  f->cursors = nullptr;
  f->trackCount = 0;
  me_stream_release(f->source);
  f->source = nullptr;
  f->data = nullptr;
}

// Puts a cursor on its first event; false when the first delta time is malformed.
bool RewindCursor(MeTrackCursor* c) {
  // The first delta time counts from 0, so it is itself the time of the first event.
  uint32_t delta = 0;
  const uint8_t* p = me_smf_read_varnum(c->start, c->start + c->length, &delta);
  if (!p) return false;
  c->position = p;
  c->runningStatus = 0;
  c->time = delta;
  return true;
}

int Query(MeInterface* self, uint32_t iid, MeInterface** out) {
  return me_interface_answer(self, iid, ME_IID_FEEDER, out);
}

// Holds the whole source in memory: mapped when it lives in memory, else copied into a block
// that an owned memory stream keeps.
int HoldSource(Feeder* f, MeStream* source) {
  int32_t length = me_stream_length(source);
  if (length < 0) return ME_E_MALFORMED;
  if (me_stream_seek(source, 0) != 0) return me_stream_error(source);
  int status = ME_OK;
  if (source->isMemory) {
    const uint8_t* data = me_stream_map(source, length, &status);
    if (data) {
      // This reference keeps the mapped bytes alive for as long as `data` points at them.
      me_stream_addref(source);
      f->source = source;
      f->data = data;
      return ME_OK;
    }
  }
  // Also reached when a memory source could not be mapped. An empty source still asks for one
  // byte, so a null block can only mean failure.
  auto* block = static_cast<uint8_t*>(me_alloc(length > 0 ? static_cast<size_t>(length) : 1, 1));
  if (!block) return ME_E_NO_MEMORY;
  if (me_stream_read(source, block, length) != length) {
    status = me_stream_error(source);
    me_free(block);
    // A short read must not pass as success, even if the stream reports no error.
    return status != ME_OK ? status : ME_E_END;
  }
  // From here the stream owns the block and frees it at close; only when no stream was made must
  // it be freed by hand.
  MeStream* copy = me_stream_open_memory(block, length, ME_BIG_ENDIAN, 1, &status);
  if (!copy) {
    me_free(block);
    return status;
  }
  // New streams start with a count of 0, so the feeder takes the first reference itself.
  me_stream_addref(copy);
  f->source = copy;
  f->data = block;
  return ME_OK;
}

int Open(MeInterface* self, MeStream* source) {
  Feeder* f = Self(self);
  if (!source) return ME_E_NULL;
  // The previous file is dropped first, so a failed open leaves the feeder empty rather than on
  // the old file.
  Close(f);
  int status = HoldSource(f, source);
  if (status != ME_OK) return status;
  auto length = static_cast<uint32_t>(me_stream_length(f->source));
  MeSmfHeader header;
  status = me_smf_read_header(f->data, length, &header);
  if (status == ME_OK) {
    f->cursors = static_cast<MeTrackCursor*>(me_alloc(sizeof(MeTrackCursor) * header.tracks, 5));
    if (!f->cursors) status = ME_E_NO_MEMORY;
  }
  uint32_t offset = header.end;
  for (uint16_t t = 0; status == ME_OK && t < header.tracks; ++t) {
    uint32_t start = 0, trackLength = 0;
    // `offset` moves past each track found, so the next search starts behind it. Fewer tracks than
    // the header promises is malformed.
    status = me_smf_find_track(f->data, length, &offset, &start, &trackLength);
    if (status != ME_OK) break;
    MeTrackCursor& c = f->cursors[t];
    c.index = t;
    c.length = trackLength;
    c.start = f->data + start;
    if (!RewindCursor(&c)) status = ME_E_MALFORMED;
  }
  if (status != ME_OK) {
    Close(f);
    return status;
  }
  f->format = header.format;
  // Set only after every cursor is ready, since the other calls use this count as their bound.
  f->trackCount = header.tracks;
  f->division = header.division;
  return ME_OK;
}

uint16_t TrackCount(MeInterface* self) { return Self(self)->trackCount; }
uint16_t Division(MeInterface* self) { return Self(self)->division; }

// Program change and channel pressure (0xC0 to 0xDF) carry one data byte, the other channel
// messages two.
bool HasSecondDataByte(uint8_t status) { return status < 0xC0 || (status >= 0xE0 && status < 0xF0); }

int NextEvent(MeInterface* self, uint16_t track, uint32_t limit, MeMidiEvent* out) {
  Feeder* f = Self(self);
  if (!out) return ME_E_NULL;
  if (track >= f->trackCount) return ME_E_BAD_ARG;
  // After an error the stored cursor is unchanged, so the same call fails the same way again.
  // `out` may already be partly filled by then.
  MeTrackCursor c = f->cursors[track];  // committed only when the event decodes
  const uint8_t* end = c.start + c.length;
  const uint8_t* p = c.position;
  // An event later than `limit` stays in place for a later call; the end of the track gives the
  // same answer, so the two are not told apart here.
  if (p >= end || c.time > limit) return ME_E_NO_EVENT;
  out->time = c.time;
  out->track = c.index;
  bool endOfTrack = false;
  uint8_t b = *p;
  if (b < 0xF0) {
    // Channel messages, with running status for a leading data byte.
    uint8_t status = b;
    if (b < 0x80) {
      // After 90 3C 40, a following event may be just 3E 40 and reuses 0x90. A data byte with no
      // earlier channel status has no meaning.
      if (!c.runningStatus) return ME_E_MALFORMED;
      status = c.runningStatus;
    } else {
      c.runningStatus = b;
      if (++p >= end) return ME_E_MALFORMED;
    }
    out->status = status;
    out->bytes.data1 = static_cast<uint8_t>(*p++ & 0x7F);
    out->bytes.data2 = 0;
    if (HasSecondDataByte(status)) {
      if (p >= end) return ME_E_MALFORMED;
      out->bytes.data2 = static_cast<uint8_t>(*p++ & 0x7F);
    }
  } else if (b == 0xF0) {
    uint32_t length = 0;
    const uint8_t* q = me_smf_read_varnum(p + 1, end, &length);
    // The length includes the closing 0xF7: F0 05 7E 7F 09 01 F7 has length 5 and `q` on 7E. The
    // length is tested before `q[length - 1]` is read.
    if (!q || length < 1 || length > static_cast<uint64_t>(end - q) || q[length - 1] != 0xF7) {
      return ME_E_MALFORMED;
    }
    out->status = 0xF0;
    out->data = q;
    p = q + length;
  } else if (b == 0xF8 || b == 0xFA || b == 0xFB || b == 0xFC || b == 0xFE) {
    out->status = b;
    out->bytes.data1 = out->bytes.data2 = 0;
    ++p;
  } else if (b == 0xFF) {
    const uint8_t* type = p + 1;
    if (type >= end) return ME_E_MALFORMED;
    uint32_t length = 0;
    const uint8_t* q = me_smf_read_varnum(type + 1, end, &length);
    if (!q || length > static_cast<uint64_t>(end - q)) return ME_E_MALFORMED;
    out->status = 0xFF;
    // Points at the type, not at the contents: for FF 51 03 07 A1 20 it points at 51, and the
    // reader must decode the length again.
    out->data = type;
    p = q + length;
    if (*type == 0x2F) {
      // The cursor now stands at its end, so the next call reports no event. Rewinding keeps the
      // shortened length, and bytes behind the end-of-track event stay ignored.
      c.length = static_cast<uint32_t>(p - c.start);  // the track ends right after it
      endOfTrack = true;
    }
  } else {
    return ME_E_UNSUPPORTED_DATA;
  }
  if (!endOfTrack) {
    if (p >= end) return ME_E_MALFORMED;  // an event must be followed by a delta time
    uint32_t delta = 0;
    const uint8_t* q = me_smf_read_varnum(p, end, &delta);
    // A delta time must in turn be followed by an event, so a track without an end-of-track event
    // fails on its last event.
    if (!q || q >= end) return ME_E_MALFORMED;
    int16_t division = static_cast<int16_t>(f->division);
    // Eight quarter notes: a division of 480 gives 3840 ticks. A negative division counts in
    // time-code frames, so no limit applies to it.
    uint64_t clamp = uint64_t{8} * static_cast<uint64_t>(division > 0 ? division : 0);
    if (f->endClamp && division > 0 && delta > clamp && end - q >= 3 && q[0] == 0xFF && q[1] == 0x2F && q[2] == 0x00) {
      delta = static_cast<uint32_t>(clamp);  // a trailing end of track far behind the last event
    }
    // Added in 64 bits and held at the largest value, so a long track cannot wrap round to an
    // early time.
    uint64_t time = uint64_t{c.time} + delta;
    c.time = time > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(time);
    p = q;
  }
  c.position = p;
  f->cursors[track] = c;
  return ME_OK;
}

int Rewind(MeInterface* self) {
  Feeder* f = Self(self);
  // Stops at the first bad track, leaving the earlier ones already rewound.
  for (uint16_t t = 0; t < f->trackCount; ++t) {
    if (!RewindCursor(&f->cursors[t])) return ME_E_MALFORMED;
  }
  return ME_OK;
}

uint32_t TrackTime(MeInterface* self, uint16_t track) {
  Feeder* f = Self(self);
  return track < f->trackCount ? f->cursors[track].time : 0;
}

const MeFeederOps kOps = {
    .base = {.query_interface = Query},
    .open = Open,
    .track_count = TrackCount,
    .division = Division,
    .next_event = NextEvent,
    .rewind = Rewind,
    .track_time = TrackTime,
};

void Destroy(MeObject* object) {
  auto* f = reinterpret_cast<Feeder*>(object);
  Close(f);
  me_free(f);
}
const MeObjectOps kObjectOps = {Destroy};

MeInterface* MakeFeeder(MeEngine*) {
  auto* f = static_cast<Feeder*>(me_alloc(sizeof(Feeder), 1));
  if (!f) return nullptr;
  // Zeroed so that `Close` finds no cursors, source or tracks in a feeder that was never opened.
  me_mem_fill(f, 0, sizeof(*f));
  me_obj_init(&f->object, &kObjectOps);
  f->feeder = MeInterface{&kOps.base, &f->object};
  f->endClamp = 1;
  return &f->feeder;
}

}  // namespace

// Takes seven bits per byte, highest first, while the top bit is set: 81 48 gives 1 * 128 + 72 =
// 200. Four bytes reach at most 0x0FFFFFFF. Returns the position after the number, or null with
// the value 0 when it runs past `end` or is too long.
const uint8_t* me_smf_read_varnum(const uint8_t* position, const uint8_t* end, uint32_t* value) {
  uint32_t v = 0;
  *value = 0;
  for (int i = 0; i < 4; ++i) {
    if (!position || position >= end) return nullptr;
    uint8_t b = *position++;
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) {
      *value = v;
      return position;
    }
  }
  return nullptr;  // a fifth byte
}

int me_smf_read_header(const uint8_t* data, uint32_t length, MeSmfHeader* header) {
  if (!data || length < 14 || Be32(data) != me_fourcc("MThd")) return ME_E_MALFORMED;
  uint32_t size = Be32(data + 4);
  if (size < 6) return ME_E_MALFORMED;  // the three fields must be there
  // Widened to 64 bits so a huge size cannot wrap and pass the test below. The usual size of 6
  // gives 14; a larger header is skipped as a whole.
  uint64_t end = uint64_t{8} + size;
  if (end > length) return ME_E_MALFORMED;
  header->format = Be16(data + 8);
  header->tracks = Be16(data + 10);
  header->division = Be16(data + 12);
  header->end = static_cast<uint32_t>(end);
  switch (header->format) {
    // Format 0 has exactly one track; format 1 needs at least one, so `Open` never allocates an
    // empty cursor array.
    case 0: return header->tracks == 1 ? ME_OK : ME_E_MALFORMED;
    case 1: return header->tracks >= 1 ? ME_OK : ME_E_MALFORMED;
    case 2: return ME_E_UNSUPPORTED_DATA;
    default: return ME_E_MALFORMED;
  }
}

// With `offset` at 14 and a track of 100 bytes, `start` becomes 22 and `offset` 122. `offset` is
// left alone on failure.
int me_smf_find_track(const uint8_t* data, uint32_t length, uint32_t* offset, uint32_t* start, uint32_t* trackLength) {
  uint64_t at = *offset;
  for (;;) {
    if (at + 8 > length) return ME_E_MALFORMED;
    const uint8_t* chunk = data + at;
    uint32_t size = Be32(chunk + 4);
    // An unprintable tag means the position is not on a chunk, so the search stops instead of
    // following a meaningless size.
    if (!Printable(chunk) || size == 0 || at + 8 + size > length) return ME_E_MALFORMED;
    if (Be32(chunk) == me_fourcc("MTrk")) {
      *start = static_cast<uint32_t>(at + 8);
      *trackLength = size;
      *offset = static_cast<uint32_t>(at + 8 + size);
      return ME_OK;
    }
    // Chunks with other tags are skipped by their size.
    at += 8 + uint64_t{size};
  }
}

int me_register_smf_feeder(MeEngine*, MeRegistry* registry, MeResTree*) {
  int status = me_registry_add_factory(registry, ME_IID_FEED, me_fourcc("SMFF"), MakeFeeder);
  // Ties files that begin with "MThd" to the factory, once it has been registered under the same
  // two keys.
  if (status == ME_OK) status = me_registry_map_type(registry, me_fourcc("MThd"), ME_IID_FEED, me_fourcc("SMFF"));
  return status;
}
