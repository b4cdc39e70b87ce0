// Internals shared by the sub-stream and the buffered stream, which is a sub-stream with a buffer.
#pragma once

#include "sound/engine/io/MeStream.h"

// Reads `count` bytes of the window at window position `position` without moving the parent's
// position. Returns the bytes read or -1; *parentState is the parent's state right after its read.
int32_t me_substream_read_at(MeSubStream* sub, int32_t position, void* buffer, int32_t count, uint8_t* parentState);
// Fills the window part of a new sub-stream or buffered stream (takes a reference on the parent).
void me_substream_init(MeSubStream* sub, const MeStreamOps* ops, MeStream* parent, int32_t offset, int32_t length,
                       uint8_t byteOrder);
int32_t me_substream_seek(MeStream* s, int32_t position);
const uint8_t* me_substream_map(MeStream* s, int32_t count, int* status);
int32_t me_substream_length(MeStream* s);
const char* me_substream_url(MeStream* s);
MeStream* me_substream_open_sub(MeStream* s, int32_t offset, int32_t length, uint8_t byteOrder);
int me_substream_close(MeStream* s);
