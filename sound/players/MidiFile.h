// Free functions over Standard MIDI File bytes and the song model, shared by the song reader and
// the MIDI players. Song bytes come from the song server over plain HTTP, so every length read
// from them is checked against the end of the data before it is used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/players/YMidiSong.h"

// Smallest header chunk: "MThd", length, format, track count, division.
constexpr size_t kMidiHeaderSize = 14;

// Reads the header chunk at the start of `data`. Returns the chunk's size (length + 8), or -1
// when the data is shorter than 14 bytes, does not start with "MThd", the chunk length is below 6
// or runs past the data, or a plain format word (high byte 0) is above 2. Gives the whole format
// word (its high byte is the scrambling kind), the track count and the division with bit 15
// cleared. Any out pointer may be null.
int64_t MidiReadHeader(const uint8_t* data, size_t length, uint16_t* formatWord,
                       uint16_t* trackCount, uint16_t* division);

// A variable-length number at p (7 bits a byte, most significant first, continued while bit 7
// is set; at most 4 bytes, none at or past end). Returns the bytes used, or -1.
int MidiReadVarLen(const uint8_t* p, const uint8_t* end, uint32_t* value);

// Song files of kind 1 and 2 (the high byte of the format word) turned back into plain files in
// place; both clear that byte. Kind 1 returns the new length (length - 16), kind 2 the length;
// -1 when the header or the kind is wrong or the data too short, and then nothing is changed.
int64_t MidiUnscrambleV1(uint8_t* data, size_t length);
int64_t MidiUnscrambleV2(uint8_t* data, size_t length);
// Either of the above by the kind in the header; plain data is left as it is. Returns the plain
// length, or -1 when the header is wrong, the kind unknown or the unscrambling fails.
int64_t MidiUnscramble(uint8_t* data, size_t length);

// Where the event decoder stands inside one track chunk.
struct YMidiTrackCursor {
  const uint8_t* pos;
  const uint8_t* end;     // end of the chunk, never past the end of the data
  uint32_t tick;          // absolute tick of the last decoded event
  uint8_t runningStatus;  // last channel status; 0 at the start and after meta or sysex
};

// Starts a cursor on the track chunk at p: "MTrk" and a length that fits before dataEnd.
// Returns the start of the next chunk, or null.
const uint8_t* MidiOpenTrack(const uint8_t* p, const uint8_t* dataEnd, YMidiTrackCursor* cursor);

// Decodes the event at the cursor and moves past it. Fills the event (tick, status, data bytes,
// data pointer) and its channel (0..15, or kMidiNonChannel). Returns 1, or 0 when the event is
// malformed: it runs past the chunk, a number is too long, a data byte has no status to run on,
// or the tick passes 32 bits.
int MidiDecodeEvent(YMidiTrackCursor* cursor, YMidiEvent* event, int* channel);

// The list whose next event the data player sends next: among the lists that are unmuted (or
// non-channel), have play mark 0 and events left, the one whose next event has the smallest tick,
// the first in list order on equal ticks. Null when none.
YMidiEventList* MidiNextDueList(YMidiSequence* sequence);

// Walks every event of the sequence in due order (mute flags and play marks ignored), starting at
// the default tempo and following its tempo events, and gives its length in microseconds. Leaves
// every list's player cursor at its end. 0 when the division is 0 or scratch memory runs out.
int MidiSongDuration(YMidiSequence* sequence, uint32_t division, uint64_t* duration);
