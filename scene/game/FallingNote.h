// One falling note or lyric as the game layer hands it to the note pool, and the fixed tables
// that place a key on a lane and colour it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/scene2d/CCTypes.h"

// Key of a lyric or text record.
constexpr uint32_t kLyricKey = 255;
constexpr int kLaneCount = 5;

struct FallingNote {
  // A MIDI key; kLyricKey for a lyric record; after merging up to four keys, one per byte, the
  // first key in the lowest byte.
  uint32_t key = 0;
  uint32_t feedTime = 0;  // milliseconds
  uint8_t lane = 0;       // 1 to 5
  uint8_t channel = 0;
  uint8_t velocity = 0;
  uint8_t program = 0;    // the event list's program
  uint8_t status = 0;     // the status byte; for a lyric record the meta type (1 or 5)
  uint32_t beatFlag = 0;  // 1: the note starts within the first fifth of a beat
  // Lyric records: the meta event's data (its length field, then the 8-bit text).
  const uint8_t* text = nullptr;
  uint32_t tick = 0;

  // Records come from the library's allocator; a failed allocation gives null.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;
};

// Lane 1 to 5 of a key: key mod 12 of 0, 1, 11 lane 1; 2, 3 lane 2; 4, 5 lane 3; 6, 7, 8 lane 4;
// 9, 10 lane 5.
int LaneForKey(int key);
// The colour of a note by its first key: key / 12 - 1 into blue, red, magenta, green, cyan,
// yellow, white, white; white for any key outside that table.
cocos2d::ccColor3B NoteColorForKey(int key);
// Programs (General MIDI, from 0) whose notes sound until released: 16-23, 40-44, 48-54, 56-95,
// 109-111. The lane sends note-offs only for these.
bool IsSustainedProgram(int program);
