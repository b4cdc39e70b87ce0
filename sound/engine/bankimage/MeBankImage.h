// Bank images: a snapshot of a loaded instrument collection (the collection record with its
// instrument nodes, instruments, regions, articulations and wave samples), laid out as the
// engine's records are in memory, every pointer stored as an offset from the image's start and
// listed in a relocation table. Two kinds exist: read-only ('BROI', a bare header) and
// relocatable ('BRWI').
//
// Header (little-endian; the first 92 bytes unpack with ME_BBI_HEADER_FORMAT):
//   0 "BBI_", 4 kind, 8 version major (1), 10 minor ('BROI' 0 or 1, 'BRWI' 0), 12 image length,
//   16 'BROI': the word 1; 'BRWI': the relocation base, pointer-sized (bytes 16 to 23): 0 in a
//   fresh image, the image's own address once relocated,
//   24 fourteen record sizes (this build's sizeof of each record, me_bbi_record_sizes),
//   80 platform descriptor size (12), 84 the bytes 2, 1, 1 ('BROI' only), 1, 88 build flags,
//   'BRWI' only: 92 offset of the collection record, 96 offset of the index table, 100 the word 1,
//   104 offset of the wave-sample operations table, 108 offset of the relocation table,
//   length - 20: SHA-1 of bytes 0 to length - 21.
// Relocation table: a 32-bit count, then per entry the 32-bit offset of a pointer field; the
// field holds a pointer-sized offset from the image's start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/engine/framework/MeComponent.h"

struct MeStream;

constexpr uint32_t ME_TYPE_BBI = me_fourcc("BBI_");
constexpr uint32_t ME_TYPE_BROI = me_fourcc("BROI");
constexpr uint32_t ME_TYPE_BRWI = me_fourcc("BRWI");

constexpr const char* ME_BBI_HEADER_FORMAT = "4c4c2s3i14ii4ci";
constexpr int32_t ME_BBI_HEADER_UNPACKED = 92;
constexpr int32_t ME_BBI_HEADER_BYTES = 112;  // the whole 'BRWI' header
constexpr int32_t ME_BBI_ROI_LENGTH = 100;
constexpr int32_t ME_BBI_MIN_LENGTH = 132;  // header and digest
constexpr int32_t ME_BBI_DIGEST_BYTES = 20;
constexpr int ME_BBI_RECORD_COUNT = 14;
constexpr uint32_t ME_BBI_PLATFORM_SIZE = 12;

// Offsets of the 'BRWI' header words.
constexpr int32_t ME_BBI_AT_LENGTH = 12;
constexpr int32_t ME_BBI_AT_BASE = 16;
constexpr int32_t ME_BBI_AT_COLLECTION = 92;
constexpr int32_t ME_BBI_AT_TABLE = 96;
constexpr int32_t ME_BBI_AT_ONE = 100;
constexpr int32_t ME_BBI_AT_OPS = 104;
constexpr int32_t ME_BBI_AT_RELOCATIONS = 108;

// Build flags: bits 4, 5, 6, 9, 10, 11, 12, 13, 15 and 31 set, bits 0 to 3, 7, 8, 14 and 16 clear.
constexpr uint32_t ME_BBI_FLAGS_SET = 0x8000BE70u;
constexpr uint32_t ME_BBI_FLAGS_CLEAR = 0x0001418Fu;

// The header's first 92 bytes as the unpacker lays them out.
struct MeBankImageHeader {
  char magic[4];
  char kind[4];
  uint16_t major;
  uint16_t minor;
  uint32_t length;
  uint32_t word16;  // 'BROI': 1; 'BRWI': the low half of the relocation base
  uint32_t word20;  // 'BRWI': the high half of the relocation base
  uint32_t recordSizes[ME_BBI_RECORD_COUNT];
  uint32_t platformSize;
  uint8_t platform[4];
  uint32_t buildFlags;
};
static_assert(sizeof(MeBankImageHeader) == ME_BBI_HEADER_UNPACKED);

// The image's index table: per entry two arrays of 32-bit words.
struct MeBankImageArray {
  uint32_t count;
  uint32_t* items;
};
struct MeBankImageEntry {
  MeBankImageArray first;
  MeBankImageArray second;
};
struct MeBankImageTable {
  uint32_t count;
  MeBankImageEntry* entries;
};

// A 'BRWI' image being loaded: a writable block of its own (never the source's memory).
struct MeBankImage {
  uint8_t* bytes;  // owned
  int32_t length;
};

// The sizes the header must list, in order: collection, instrument node, instrument, region,
// sample parameters, articulation, envelope times, connection, wave sample, wave-sample
// operations, sample format, identity, index table, index entry.
const uint32_t* me_bbi_record_sizes();

// The header checks of a 'BROI' or 'BRWI' source (at position 0, left at 0): 0 or 12. A 'BROI'
// image must then map its 100 bytes, a 'BRWI' image its whole length (only a memory source can);
// *mapped and *length give the mapping (may be null).
int me_bbi_check_header(MeStream* source, uint32_t kind, const uint8_t** mapped, int32_t* length);
// Copies `length` mapped bytes into a new block of `image`. 0 or 5.
int me_bbi_image_copy(MeBankImage* image, const uint8_t* bytes, int32_t length);
void me_bbi_image_free(MeBankImage* image);
// Loads a 'BRWI' image in place: the length and base checks; for a fresh image (base 0) the
// digest, the operations table's frame entry and the relocation, after which the base is the
// image's own address; a base already equal to it skips those steps. Then the structure check.
// 0; 9 for a base of another address; 12 for any fault of the format.
int me_bbi_load(MeBankImage* image);
// The structure check of a relocated image: every pointer reachable from the collection record
// lies in the image's body, and fields that only exist at run time are empty. 0 or 12.
int me_bbi_check_structure(const uint8_t* bytes, int32_t length);
// What the bank image handler does with a source of type 'BROI' or 'BRWI': the header checks and,
// for 'BRWI', a load of a writable copy (freed again). 0, 5 or 12.
int me_bbi_validate(MeStream* source, uint32_t type);
