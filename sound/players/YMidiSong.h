// The program's in-memory form of a Standard MIDI File: sequences, tracks, per-channel event lists
// and decoded events, read once so that players and the game can walk each channel on its own,
// mute channels and find the next due event without parsing again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/core/YTypes.h"

// Channel of the list that holds a track's meta and system exclusive events.
constexpr int kMidiNonChannel = -1;
// Program of a channel list whose program changes name different programs.
constexpr int kMidiMixedPrograms = 129;
// Bit of YMidiEventList::flags: the data player skips the list.
constexpr uint32_t kMidiListMuted = 1;

struct YMidiEvent {
  uint32_t tick;  // absolute, from the start of its track
  // Channel events keep their status byte; meta events store their meta type; system exclusive
  // and the other 0xF0..0xFE events store that byte.
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
  uint8_t data3;
  // Meta and system exclusive events: the event's length field inside the song's data block,
  // followed by the data. Null for channel events.
  const uint8_t* data;
};

// The events of one channel of one track, or the track's non-channel events.
struct YMidiEventList {
  int32_t sequence;  // sequence index
  int32_t track;     // track index within the sequence
  int32_t channel;   // 0..15, or kMidiNonChannel
  // -1 while no program change was seen (always for the non-channel list); the one program the
  // list's program changes name; kMidiMixedPrograms when they name several; 0 for a channel list
  // without any program change.
  int32_t program;
  uint32_t eventCount;
  YMidiEvent* events;
  uint32_t flags;         // kMidiListMuted
  uint32_t playerCursor;  // next event the data player sends (the duration walk uses it too)
  uint32_t feedCursor;    // next event the game's feed takes
  // 0: the data player plays this list; other values leave it to the game's feed, which takes
  // events from lists marked 1 only.
  int32_t playMark;
};

struct YMidiTrack {
  uint32_t sequence;
  uint32_t endTick;  // tick of its last event
  uint32_t listCount;
  uint32_t eventCount;
  YMidiEventList* lists;
  YMidiEvent* events;
};

struct YMidiSequence {
  uint32_t trackCount;
  uint32_t listCount;
  uint32_t eventCount;
  YMidiTrack* tracks;
  YMidiEventList* lists;
  YMidiEvent* events;
  uint32_t tempo;  // microseconds per quarter note; 500000 after load, then the data player's
  uint32_t endTick;
  uint64_t duration;  // microseconds
  // Written by the data player.
  uint32_t playerUsPerTick;
  uint32_t playerTick;
  uint64_t playerTime;  // microseconds
  // Written by the game's feed.
  uint32_t feedUsPerTick;
  uint32_t feedTick;
  uint64_t feedTime;  // microseconds
};

// A plain record that its owner embeds. All tables live in one block, in the order sequences,
// tracks, lists, events; the events point into the song's own copy of the file's bytes.
struct YMidiSong {
  uint16_t format;         // low byte of the header's format word
  uint16_t division;       // ticks per quarter note (bit 15 of the header's division cleared)
  uint32_t endTick;        // largest end tick of all sequences
  uint64_t duration;       // microseconds; largest duration of all sequences
  uint32_t sequenceCount;  // the track count in format 2, else 1
  uint32_t trackCount;
  uint32_t listCount;
  uint32_t eventCount;
  YMidiSequence* sequences;
  YMidiTrack* tracks;
  YMidiEventList* lists;
  YMidiEvent* events;
  uint8_t* data;  // the file's bytes, descrambled; owned
  size_t dataLength;
  void* tables;  // owned

  YMidiSong() { Init(); }
  ~YMidiSong() { Clear(); }
  YMidiSong(const YMidiSong&) = delete;
  YMidiSong& operator=(const YMidiSong&) = delete;

  // Zeroes every field without freeing anything.
  void Init();
  // copy != 0: works on its own copy of the bytes. copy == 0: takes over the caller's block,
  // which must come from MemAlloc (it is freed by the song even when the load fails).
  // A scrambled song file is descrambled in the song's bytes. 1 when the song was read, else 0
  // with the song empty.
  int Load(void* bytes, size_t length, int copy);
  // Reads a file by the library's path rules and loads it. 0 when it can't be read or parsed.
  int LoadFile(const YWCHAR* path);
  // Frees both blocks and zeroes the record.
  void Clear();
  void ClearListFlags();
  // Sets (mute != 0) or clears the muted bit of every list but `keep`. 0 when there are no lists.
  int MuteAllExcept(const YMidiEventList* keep, int mute);
};
