// The MIDI file event feeder ('SMFF', interface 'IMDP'): holds a whole Standard MIDI File in
// memory and hands out, track by track, the next event that is due, decoded in place.
#pragma once

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/midi/MeMidiEvent.h"
#include "sound/engine/io/MeStream.h"

constexpr uint32_t ME_IID_FEEDER = me_fourcc("IMDP");
constexpr uint32_t ME_IID_FEED = me_fourcc("FEED");

struct MeFeederOps {
  MeInterfaceOps base;  // answers 'IMDP' and 'icmp'
  int (*open)(MeInterface* self, MeStream* source);
  uint16_t (*track_count)(MeInterface* self);
  uint16_t (*division)(MeInterface* self);
  // 0 with the event when it is due at or before `limit`; 74 when it is later or the track has
  // ended; 12 for malformed data; 22 for an event kind that is not read.
  int (*next_event)(MeInterface* self, uint16_t track, uint32_t limit, MeMidiEvent* out);
  int (*rewind)(MeInterface* self);
  uint32_t (*track_time)(MeInterface* self, uint16_t track);
};

inline const MeFeederOps* me_feeder_ops(MeInterface* feeder) {
  return reinterpret_cast<const MeFeederOps*>(feeder->ops);
}

struct MeTrackCursor {
  uint16_t index;
  uint8_t runningStatus;  // 0 = none
  uint32_t length;        // shortened to end after the end-of-track event
  const uint8_t* start;
  const uint8_t* position;
  uint32_t time;  // of the next event
};

struct MeSmfHeader {
  uint16_t format;
  uint16_t tracks;
  uint16_t division;
  uint32_t end;  // offset of the first byte after the header chunk
};

// A variable-length number of at most 4 bytes that ends before `end`. Returns the position after
// it, or null (value 0) when it is longer or runs past the end.
const uint8_t* me_smf_read_varnum(const uint8_t* position, const uint8_t* end, uint32_t* value);
// The header at the start of `data`: 0, 12 when malformed, 22 for format 2.
int me_smf_read_header(const uint8_t* data, uint32_t length, MeSmfHeader* header);
// The next "MTrk" chunk from `*offset`, skipping chunks of other printable ids. On success
// *start and *length give its data and *offset moves past it.
int me_smf_find_track(const uint8_t* data, uint32_t length, uint32_t* offset, uint32_t* start, uint32_t* trackLength);

struct MeEngine;
struct MeRegistry;
struct MeResTree;

int me_register_smf_feeder(MeEngine* engine, MeRegistry* registry, MeResTree* tree);
