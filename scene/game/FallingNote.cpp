/*
 * Picks a key's lane by its pitch class and its colour by its octave, both from constant tables,
 * and allocates note records through the library's allocator.
 */
#include "scene/game/FallingNote.h"

#include "base/core/Memory.h"

namespace {

// Indexed by key % 12: key 67 gives 7, lane 4.
constexpr uint8_t kLaneOfPitchClass[12] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 1};

constexpr cocos2d::ccColor3B kNoteColors[8] = {
    {0, 0, 255},   {255, 0, 0},   {255, 0, 255},   {0, 255, 0},
    {0, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
};

}  // namespace

void* FallingNote::operator new(size_t size) noexcept { return MemAlloc(size); }

void FallingNote::operator delete(void* block) noexcept { MemFree(block); }

int LaneForKey(int key) {
  if (key < 0) return 1;
  return kLaneOfPitchClass[key % 12];
}

cocos2d::ccColor3B NoteColorForKey(int key) {
  // Key 60 gives 60 / 12 - 1 = 4, cyan; keys 0 to 11 give -1 and so white.
  int index = key / 12 - 1;
  if (key < 0 || index < 0 || index >= 8) return cocos2d::ccWHITE;
  return kNoteColors[index];
}

bool IsSustainedProgram(int program) {
  return (program >= 16 && program <= 23) || (program >= 40 && program <= 44) ||
         (program >= 48 && program <= 54) || (program >= 56 && program <= 95) ||
         (program >= 109 && program <= 111);
}
