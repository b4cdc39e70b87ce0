// The chunk reader: walks the nested chunks of a chunk file level by level over a stream, and
// the struct unpacker that reads fixed records in the stream's byte order.
#pragma once

#include <cstdint>

#include "sound/engine/io/MeStream.h"

struct MeChunkHeader {
  uint32_t id;        // most significant byte first
  uint32_t size;      // bytes after the 8-byte header, as stored
  uint32_t formType;  // group chunks only, else 0
  int32_t offset;     // stream position of the chunk's first byte
};

struct MeIffLevel {
  MeChunkHeader header;
  MeIffLevel* next;
};

struct MeIffReader {
  MeStream* stream;  // one reference held
  MeIffLevel* top;
  MeIffLevel* freeLevels;
  MeChunkHeader current;
};

// 'FORM', 'aiff', 'LIST' and 'CAT ' carry a form type and children.
int me_iff_is_group(uint32_t id);

MeIffReader* me_iff_reader_new(MeStream* stream);
void me_iff_reader_free(MeIffReader* reader);
int me_iff_open(MeIffReader* reader, MeStream* stream);
int me_iff_next(MeIffReader* reader, MeChunkHeader* out);
int me_iff_descend(MeIffReader* reader);
int me_iff_ascend(MeIffReader* reader);
int me_iff_rewind(MeIffReader* reader);
int me_iff_current(MeIffReader* reader, MeChunkHeader* out);
int me_iff_find_group(MeIffReader* reader, uint32_t formType);
int me_iff_find(MeIffReader* reader, uint32_t id, uint32_t* size);
int me_iff_read_struct(MeIffReader* reader, uint32_t id, void* record, const char* format);
int me_iff_read(MeIffReader* reader, void* buffer, int32_t count);

// The chunk helpers every reader shares. Positions are computed in 64 bits: one that no stream
// can address gives 12 (the file's sizes are wrong), a seek that fails 24.
int me_iff_seek(MeStream* stream, int64_t position);
// To byte `at` of the chunk's data.
int me_iff_seek_data(MeStream* stream, const MeChunkHeader* chunk, uint32_t at);
// Reads a record at byte `at` of the chunk's data: 12 when the chunk is too short to hold it,
// 28 for a format error.
int me_iff_read_record(MeStream* stream, const MeChunkHeader* chunk, uint32_t at, void* record, const char* format);

// Reads a record described by `format` (repeat counts and the letters c, s, i, a, t) into
// `record`, laid out with the platform's field alignment. 28 for an unknown letter (nothing read).
int me_stream_unpack(MeStream* stream, void* record, const char* format);
// The stream bytes the format reads, or -1 for a format error.
int32_t me_unpack_size(const char* format);
