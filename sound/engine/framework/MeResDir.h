// Resource directories: the index a file-kind handler builds for a source, by kind, of the
// sub-resources it holds (id, size and byte offset). Entries are kept as small variable-length
// records and packed into one block per kind once the directory is complete.
#pragma once

#include <cstdint>

struct MeKeyedList;

struct MeResDir {
  MeKeyedList* building;  // kind -> MeList of entries, in insertion order
  MeKeyedList* packed;    // kind -> group {count, block}
};

struct MeResDirInfo {
  uint32_t kind;
  int32_t id;
  int32_t index;
  uint32_t size;
  uint32_t offset;
};

MeResDir* me_resdir_new();
// 5 when out of memory (also when the entry would exceed 252 bytes).
int me_resdir_add(MeResDir* dir, uint32_t kind, int32_t id, uint32_t size, uint32_t offset);
int me_resdir_pack(MeResDir* dir);
// 0, or 13 when there is no such entry.
int me_resdir_find_id(const MeResDir* dir, MeResDirInfo* info, uint32_t kind, int32_t id);
int me_resdir_find_index(const MeResDir* dir, MeResDirInfo* info, uint32_t kind, int32_t index);
int32_t me_resdir_count(const MeResDir* dir, uint32_t kind);
void me_resdir_free(MeResDir* dir);

// Variable-length numbers (most significant group first, bit 7 on all bytes but the last).
int me_varnum_size(uint32_t value);
uint8_t* me_varnum_write(uint8_t* out, uint32_t value);
